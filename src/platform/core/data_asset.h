#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/record.h"
#include "platform/core/world_system.h"

namespace mc {

class World;

namespace data_asset {
// Reads ASSETS/FOLDER/NAME.json into `load`; problems go to `errors` (or the log when null).
bool read(World& world, const std::string& folder, const std::string& name,
          const std::function<void(const nlohmann::json&, LoadContext&)>& load,
          LoadContext* errors);
}  // namespace data_asset

// The shared data assets of a world: each record is read once from ASSETS/FOLDER/NAME.json
// (FOLDER is the record type's kAssetFolder) and shared, read-only, by every field naming it.
// A file that fails to read is not kept, so each reference reports it.
class DataAssets : public WorldSystem {
 public:
  explicit DataAssets(World& world) : world_(world) {}
  static DataAssets& of(World& world);

  template <ReflectedRecord R>
  std::shared_ptr<const R> load(const std::string& name, LoadContext* errors);

 private:
  World& world_;
  std::map<std::string, std::shared_ptr<const void>, std::less<>> loaded_;
};

// A field naming a shared data asset: `"ability": "Punch"` reads ASSETS/abilities/Punch.json
// for a record whose kAssetFolder is "abilities". Copies share the record.
template <ReflectedRecord R>
class DataAsset {
 public:
  DataAsset() = default;
  DataAsset(std::string name, std::shared_ptr<const R> record)
      : name_(std::move(name)), record_(std::move(record)) {}

  const R* get() const { return record_.get(); }
  const R* operator->() const { return record_.get(); }
  const R& operator*() const { return *record_; }
  explicit operator bool() const { return record_ != nullptr; }
  const std::string& name() const { return name_; }
  bool operator==(const DataAsset& o) const { return record_ == o.record_; }

 private:
  std::string name_;
  std::shared_ptr<const R> record_;
};

template <ReflectedRecord R>
std::shared_ptr<const R> DataAssets::load(const std::string& name, LoadContext* errors) {
  const std::string key = std::string(R::kAssetFolder) + "/" + name;
  if (auto it = loaded_.find(key); it != loaded_.end())
    return std::static_pointer_cast<const R>(it->second);
  auto record = std::make_shared<R>();
  const bool ok = data_asset::read(
      world_, R::kAssetFolder, name,
      [&](const nlohmann::json& j, LoadContext& ctx) {
        FieldCodec<R>::load(j, *record, ctx, "(root)");
      },
      errors);
  if (!ok) return nullptr;
  loaded_.emplace(key, record);
  return record;
}

// Written as the asset's name; null (or "null" in text) leaves it unset.
template <ReflectedRecord R>
struct FieldCodec<DataAsset<R>, void> {
  static void load(const nlohmann::json& j, DataAsset<R>& out, LoadContext& ctx,
                   const std::string& path) {
    if (codec::isNull(j)) return void(out = {});
    const std::string expected =
        std::string("expected the name of a data asset under assets/") + R::kAssetFolder;
    if (!codec::isText(j)) return ctx.error(path, expected + ", found " + codec::describe(j));
    auto record = DataAssets::of(ctx.world()).load<R>(codec::asText(j), &ctx);
    if (!record) return ctx.error(path, expected + ", found " + codec::describe(j));
    out = DataAsset<R>(codec::asText(j), std::move(record));
  }
  static std::string format(const DataAsset<R>& v) { return v ? v.name() : "null"; }
  static bool parse(const std::string& text, DataAsset<R>& out, World& world) {
    if (text == "null") return out = {}, true;
    auto record = DataAssets::of(world).load<R>(text, nullptr);
    if (!record) return false;
    out = DataAsset<R>(text, std::move(record));
    return true;
  }
  static bool equals(const DataAsset<R>& v, const std::string& text, World&) {
    return format(v) == text;
  }
  static void copy(const DataAsset<R>& from, DataAsset<R>& to, const CopyMap&) { to = from; }
};

}  // namespace mc
