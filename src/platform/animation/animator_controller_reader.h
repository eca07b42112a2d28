#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/animation/animation_data_reader.h"
#include "platform/animation/animator_controller.h"

namespace mc {

// Builds an AnimatorController from the JSON of a controller file, checking every name it
// refers to (parameters, states, hook classes and their fields).
class AnimatorControllerReader : public AnimationDataReader {
 public:
  AnimatorControllerReader(World& world, std::string file)
      : AnimationDataReader(world, std::move(file)) {}

  // Null when the description is malformed; errors() then says where and what was expected.
  std::unique_ptr<AnimatorController> read(const nlohmann::json& description, std::string name);

 private:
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
  bool readClip(const nlohmann::json& j, const std::string& path, ClipUse& out);
  void readBlend(const nlohmann::json& j, const std::string& path, StateMotion& out);
  void readAvatar(const nlohmann::json& j, const std::string& path);
  void readHook(const nlohmann::json& j, const std::string& path, StateDef& state);

  std::unique_ptr<AnimatorController> controller_;
};

}  // namespace mc
