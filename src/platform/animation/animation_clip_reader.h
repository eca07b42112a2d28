#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_data_reader.h"

namespace mc {

// Builds an AnimationClip from the JSON of a clip file:
// {"length": 1.1, "loop": true, "events": [{"time": 0.5, "method": "Step"}],
//  "rootMotion": {"keys": [[0, [0, 0, 0]], [1.1, [0, 0, 7.7]]]},
//  "tracks": [{"part": "Model/LeftHip", "rotation": {"interpolation": "cubic",
//              "keys": [[0, [20, 0, 0]], [0.55, [-20, 0, 0]]]}}]}
// Times are clip seconds; a rotation key is a quaternion [x, y, z, w] or Euler degrees [x, y, z].
class AnimationClipReader : public AnimationDataReader {
 public:
  AnimationClipReader(World& world, std::string file)
      : AnimationDataReader(world, std::move(file)) {}

  // Null when the description is malformed; errors() then says where and what was expected.
  std::unique_ptr<AnimationClip> read(const nlohmann::json& description, std::string name);

 private:
  void readTrack(const nlohmann::json& j, const std::string& path, ClipTrack& out);
  template <class T, class Value>
  void readChannel(const nlohmann::json& j, const std::string& path, ClipChannel<T>& out,
                   Value&& value);
  void readVectors(const nlohmann::json& j, const char* key, const std::string& path,
                   ClipChannel<Vector3>& out);
  void readRotations(const nlohmann::json& j, const std::string& path, RotationChannel& out);
  void readEvent(const nlohmann::json& j, const std::string& path, ClipEvent& out);

  std::unique_ptr<AnimationClip> clip_;
};

}  // namespace mc
