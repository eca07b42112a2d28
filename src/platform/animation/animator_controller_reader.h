#pragma once

#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/animation/animator_controller.h"
#include "platform/core/load_context.h"

namespace mc {

// Builds an AnimatorController from the JSON of a controller file, checking every name it
// refers to (parameters, states, hook classes and their fields).
class AnimatorControllerReader : public LoadContext {
 public:
  AnimatorControllerReader(World& world, std::string file) : LoadContext(world, std::move(file)) {}

  // Null when the description is malformed; errors() then says where and what was expected.
  std::unique_ptr<AnimatorController> read(const nlohmann::json& description, std::string name);

  // Controller files hold no scene objects.
  Object* object(const std::string&) override { return nullptr; }

 private:
  bool isObject(const nlohmann::json& j, const std::string& path, const char* what);
  void allowKeys(const nlohmann::json& j, const std::string& path,
                 std::initializer_list<const char*> keys);
  const nlohmann::json* array(const nlohmann::json& j, const char* key, const std::string& path);
  std::string text(const nlohmann::json& j, const char* key, const std::string& path);
  float number(const nlohmann::json& j, const char* key, const std::string& path, float fallback);
  bool flag(const nlohmann::json& j, const char* key, const std::string& path, bool fallback);
  int parameterRef(const nlohmann::json& j, const std::string& path);

  void readParameter(const nlohmann::json& j, const std::string& path);
  void readLayer(const nlohmann::json& j, const std::string& path);
  void readState(const nlohmann::json& j, const std::string& path, LayerDef& layer, size_t self);
  void readTransitions(const nlohmann::json& j, const char* key, const std::string& path,
                       const LayerDef& layer, bool anyState, std::vector<TransitionDef>& out);
  void readCondition(const nlohmann::json& j, const std::string& path, ConditionDef& out);
  void readCurve(const nlohmann::json& j, const std::string& path,
                 std::vector<std::pair<float, float>>& out);
  void readRootMotion(const nlohmann::json& j, const std::string& path, RootMotionDef& out);
  void readDriven(const nlohmann::json& j, const std::string& path, DrivenValue& out);
  void readEvent(const nlohmann::json& j, const std::string& path, ClipEvent& out);
  void readHook(const nlohmann::json& j, const std::string& path, StateDef& state);

  std::unique_ptr<AnimatorController> controller_;
};

}  // namespace mc
