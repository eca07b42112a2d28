#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

class Animator;
class AnimatorLayer;
class Object;
class Transform;
class World;
struct AnimatorController;
struct ClipUse;
struct IkGoals;

// Where the main camera looks this frame, for telling shown models from culled ones. The cone
// is as wide as the widest screen the game runs on, so the answer does not depend on the
// window: a run with or without a display samples the same poses.
struct ViewCone {
  bool any = false;  // no main camera: every model counts as shown
  Vector3 position, forward;
  float tanHalf = 0, cosHalf = 1, farPlane = 0;

  bool sees(Vector3 centre, float radius) const;
};

// The model side of an animator: its controller's parts bound to child objects of the model,
// their rest pose, and the buffers that layers and crossfades blend in (made when the
// controller is bound, so a frame allocates nothing).
class AnimatorPose {
 public:
  // Finds the controller's parts under `model`; the names not found come back for one warning.
  std::vector<std::string> bind(Object& model, const AnimatorController& controller);
  bool bound() const { return !parts_.empty(); }
  bool shown(const Transform& model, const ViewCone& view) const;

  // Samples the layers' states into the parts (frame step 7, after the state machines).
  void apply(const Animator& a, const std::vector<AnimatorLayer>& layers);
  // IK goals and look-at of one layer, on the parts the avatar names.
  void applyIk(const AnimatorController& controller, const IkGoals& goals);

 private:
  struct Part {
    Ref<Object> object;
    Transform* transform = nullptr;
    Vector3 restPosition;
    Quaternion restRotation;
    Vector3 restScale;
    uint8_t moved = 0;   // channels that may hold something other than the rest pose
    uint32_t stamp = 0;  // the pass that last set it
  };
  struct Value {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  struct Weights {
    float position = 0, rotation = 0, scale = 0;
  };

  Transform* live(size_t part) const { return parts_[part].transform; }
  // Drops the parts destroyed since the last look (only when some object was destroyed).
  void forgetDestroyed(const World& world);
  bool applyOneClip(const Animator& a, const std::vector<AnimatorLayer>& layers);
  // Parts moved before and not set in this pass go back to rest.
  void restUnset();
  void addClip(const ClipUse& use, float normalizedTime, float weight,
               const std::vector<bool>& mask);
  void addState(const Animator& a, int layer, int state, float normalizedTime, float weight,
                const std::vector<bool>& mask);
  void blendLayer(float weight, const std::vector<bool>& mask);

  static constexpr uint8_t kPosition = 1, kRotation = 2, kScale = 4, kAll = 7;

  std::vector<Part> parts_;
  std::vector<Value> pose_;  // the blend so far, layer by layer
  std::vector<Value> sum_;   // one layer's weighted sum
  std::vector<Weights> weights_;
  uint32_t stamp_ = 0;
  uint64_t destroyedSeen_ = 0;
  float radius_ = 0;  // about the model's origin, over the parts at rest
};

}  // namespace mc
