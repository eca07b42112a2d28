#pragma once

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/arg.h"
#include "platform/core/load_context.h"

namespace mc {

// What the readers of controller and clip files share: checked keys, texts, numbers and flags,
// each error reported as `file: json.path: what was expected`. These files hold no scene
// objects.
class AnimationDataReader : public LoadContext {
 public:
  AnimationDataReader(World& world, std::string file) : LoadContext(world, std::move(file)) {}
  Object* object(const std::string&) override { return nullptr; }

  static std::string at(const std::string& path, const char* key);
  static std::string index(const std::string& path, size_t i);

 protected:
  bool isObject(const nlohmann::json& j, const std::string& path, const char* what);
  void allowKeys(const nlohmann::json& j, const std::string& path,
                 std::initializer_list<const char*> keys);
  const nlohmann::json* array(const nlohmann::json& j, const char* key, const std::string& path);
  std::string text(const nlohmann::json& j, const char* key, const std::string& path);
  float number(const nlohmann::json& j, const char* key, const std::string& path, float fallback);
  bool flag(const nlohmann::json& j, const char* key, const std::string& path, bool fallback);
  // A clip event's argument: true, false, a number or a text.
  void eventArg(const nlohmann::json& j, const std::string& path, Arg& out);
};

}  // namespace mc
