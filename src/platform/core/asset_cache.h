#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/asset_file.h"

namespace mc {

class World;
class LoadContext;

// The named assets of one kind that a world has read from ASSETS/FOLDER/NAME.json: each kept
// for the life of the world once read, and each failure kept with its errors, so that every
// later use reports them again without reading the file twice.
template <class T>
class AssetCache {
 public:
  AssetCache(World& world, const char* folder, const char* what)
      : world_(world), folder_(folder), what_(what) {}

  // The kept asset; null when there is none, after reporting a kept failure into `errors`.
  // `known` tells whether the name was read before (as either).
  T* find(const std::string& name, LoadContext* errors, bool& known) {
    known = true;
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
    if (auto it = failed_.find(name); it != failed_.end()) {
      reportAssetErrors(world_, errors, it->second);
      return nullptr;
    }
    known = false;
    return nullptr;
  }
  // Reads the asset's file; a failure is kept and reported.
  bool readFile(const std::string& name, nlohmann::json& out, std::string& file,
                LoadContext* errors) {
    std::vector<std::string> problems;
    if (readAssetFile(world_, folder_, name, what_, out, file, problems)) return true;
    fail(name, std::move(problems), errors);
    return false;
  }
  T* keep(const std::string& name, std::unique_ptr<T> asset) {
    return (loaded_[name] = std::move(asset)).get();
  }
  void fail(const std::string& name, std::vector<std::string> problems, LoadContext* errors) {
    reportAssetErrors(world_, errors, problems);
    failed_[name] = std::move(problems);
  }
  // Forgets a kept asset, so that it is read again when next asked for.
  void drop(const std::string& name) { loaded_.erase(name); }

 private:
  World& world_;
  const char* folder_;
  const char* what_;
  std::map<std::string, std::unique_ptr<T>> loaded_;
  std::map<std::string, std::vector<std::string>> failed_;
};

}  // namespace mc
