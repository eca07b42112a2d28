/*
 * Writes the layers' sampled clips into the transforms of a model. After bind has matched
 * controller parts to objects and stored their rest pose, apply either copies a single clip
 * straight into the parts or builds the pose in buffers, layer over layer, and writes it at the
 * end. IK then adjusts the transforms that apply has set. Both ways share a per-part record of the
 * channels that may be off their rest values, so that a part no longer animated can be put back.
 */
#include "platform/animation/animator_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_layer.h"
#include "platform/animation/ik_goals.h"
#include "platform/animation/two_bone_ik.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace mc {

namespace {

// A name without '/' may be any object below the model, found depth first.
Transform* findPart(Transform& model, const std::string& name) {
  // The exact path goes first; a name with '/' that fails here is not searched for deeper down.
  if (Transform* t = model.find(name)) return t;
  if (name.find('/') != std::string::npos) return nullptr;
  for (Transform* child : model.children()) {
    if (child->object().name() == name) return child;
    if (Transform* t = findPart(*child, name)) return t;
  }
  return nullptr;
}

// An empty mask means that the layer covers every part.
bool inMask(const std::vector<bool>& mask, size_t part) {
  return mask.empty() || mask[part];
}

// Adds w × q to a running sum of rotations, on the side of `reference`'s hemisphere.
void addRotation(Quaternion& sum, Quaternion q, Quaternion reference, float w) {
  // q and -q are the same rotation, but added together they would cancel out, so samples from the
  // far side are flipped first.
  if (dot(q, reference) < 0) w = -w;
  sum.x += q.x * w;
  sum.y += q.y * w;
  sum.z += q.z * w;
  sum.w += q.w * w;
}

}  // namespace

// Tests a sphere against the cone; `forward` must have length 1 for `along` to be a distance.
bool ViewCone::sees(Vector3 centre, float radius) const {
  if (!any) return true;
  const Vector3 d = centre - position;
  const float along = dot(d, forward);
  if (along < -radius || along > farPlane + radius) return false;
  const float across = (d - forward * along).magnitude();
  // The cone's width at this depth plus the sphere's reach across the slanted side. With a half
  // angle of 45 degrees, a depth of 10 and a radius of 1, the limit is 10 + 1.41.
  return across <= std::max(along, 0.0f) * tanHalf + radius / cosHalf;
}

// Index i means the same part in the controller's list and in all buffers here. The rest pose is
// whatever the transforms hold now, so binding must come before anything has animated the model. A
// part that is not found keeps a null transform and is skipped from then on.
std::vector<std::string> AnimatorPose::bind(Object& model, const AnimatorController& c) {
  parts_.assign(c.parts.size(), {});
  pose_.assign(c.parts.size(), {});
  sum_.assign(c.parts.size(), {});
  weights_.assign(c.parts.size(), {});
  radius_ = 0;
  destroyedSeen_ = model.world().destroyedObjects();
  std::vector<std::string> missing;
  Transform& root = model.transform();
  for (size_t i = 0; i < c.parts.size(); ++i) {
    Transform* t = findPart(root, c.parts[i]);
    if (!t) {
      missing.push_back(c.parts[i]);
      continue;
    }
    Part& p = parts_[i];
    p.object = &t->object();
    p.transform = t;
    p.restPosition = t->localPosition();
    p.restRotation = t->localRotation();
    p.restScale = t->localScale();
    const Vector3 local = root.inverseTransformPoint(t->position());
    const Vector3 size = t->lossyScale();
    // Distance from the model's origin plus half the diagonal of the part's scale: a part of scale
    // 1 at distance 3 gives about 3.87.
    radius_ = std::max(radius_, local.magnitude() + 0.5f * size.magnitude());
  }
  return missing;
}

bool AnimatorPose::shown(const Transform& model, const ViewCone& view) const {
  if (!view.any) return true;
  // The length of the scale vector is at least its largest axis, so the sphere errs on the large
  // side and a model is rather sampled than dropped.
  return view.sees(model.position(), radius_ * model.lossyScale().magnitude());
}

// The Ref tells when its object is gone, but the raw transform pointer beside it does not, so it
// is cleared before anything uses it. Comparing the world's count first spares the walk over the
// parts in most frames.
void AnimatorPose::forgetDestroyed(const World& world) {
  if (world.destroyedObjects() == destroyedSeen_) return;
  destroyedSeen_ = world.destroyedObjects();
  for (Part& p : parts_)
    if (!p.object) p.transform = nullptr;
}

void AnimatorPose::apply(const Animator& a, const std::vector<AnimatorLayer>& layers) {
  forgetDestroyed(a.world());
  if (layers.empty() || applyOneClip(a, layers)) return;
  // The blend starts from rest, so channels that no layer covers end up at their rest values.
  for (size_t i = 0; i < parts_.size(); ++i)
    pose_[i] = {parts_[i].restPosition, parts_[i].restRotation, parts_[i].restScale};
  for (size_t l = 0; l < layers.size(); ++l) {
    const AnimatorLayer& layer = layers[l];
    // The base layer counts in full, whatever its own weight says.
    const float weight = l == 0 ? 1.0f : layer.weight;
    if (weight <= 0) continue;
    const LayerDef& def = layer.def();
    const AnimatorLayer::Playing* next = layer.next();
    const bool shows = !def.states[layer.current().state].motion.empty() ||
                       (next && !def.states[next->state].motion.empty());
    if (!shows) continue;  // a layer that shows nothing leaves the pose below it
    const float fade = layer.fade();
    // The rotation starts at all zeros and not at identity, because it is a sum; identity would
    // count as one more sample.
    std::fill(sum_.begin(), sum_.end(), Value{Vector3::zero(), {0, 0, 0, 0}, Vector3::zero()});
    std::fill(weights_.begin(), weights_.end(), Weights{});
    // The two sides of a crossfade share a total of 1: at fade 0.25 the current state gets 0.75
    // and the next 0.25.
    addState(a, static_cast<int>(l), layer.current().state, layer.current().time,
             next ? 1 - fade : 1.0f, def.mask);
    if (next) addState(a, static_cast<int>(l), next->state, next->time, fade, def.mask);
    blendLayer(weight, def.mask);
  }
  for (size_t i = 0; i < parts_.size(); ++i) {
    Transform* t = live(i);
    if (!t) continue;
    t->setLocalPosition(pose_[i].position);
    t->setLocalRotation(pose_[i].rotation);
    t->setLocalScale(pose_[i].scale);
    // Every channel was written, so a later single-clip pass knows that it may have to restore any
    // of them.
    parts_[i].moved = kAll;
  }
}

// The usual frame: the base layer plays one clip, no crossfade, and no other layer shows
// anything. Samples go straight into the parts; parts the clip leaves alone go back to rest
// once.
bool AnimatorPose::applyOneClip(const Animator&, const std::vector<AnimatorLayer>& layers) {
  const AnimatorLayer& base = layers[0];
  // All the checks come before the first write, so returning false leaves the parts untouched for
  // the full blend.
  if (base.next() || !base.def().mask.empty()) return false;
  const StateMotion& motion = base.def().states[base.current().state].motion;
  if (motion.clips.size() != 1) return false;
  for (size_t l = 1; l < layers.size(); ++l) {
    const AnimatorLayer& layer = layers[l];
    if (layer.weight <= 0) continue;
    if (!layer.def().states[layer.current().state].motion.empty() || layer.next()) return false;
  }
  const ClipUse& use = motion.clips[0];
  const AnimationClip& clip = *use.clip;
  const float time = clip.timeAt(base.current().time);
  // A new stamp marks the parts set in this pass; restUnset picks out the others by their older
  // stamp.
  ++stamp_;
  for (size_t k = 0; k < clip.tracks.size(); ++k) {
    const auto part = static_cast<size_t>(use.parts[k]);
    Transform* t = live(part);
    if (!t) continue;
    const ClipTrack& track = clip.tracks[k];
    Part& p = parts_[part];
    // What this track leaves alone goes back to rest once, if another pose moved it.
    if (!track.position.empty())
      t->setLocalPosition(sample(track.position, time));
    else if (p.moved & kPosition)
      t->setLocalPosition(p.restPosition);
    if (!track.rotation.empty())
      t->setLocalRotation(sample(track.rotation, time));
    else if (p.moved & kRotation)
      t->setLocalRotation(p.restRotation);
    if (!track.scale.empty())
      t->setLocalScale(sample(track.scale, time));
    else if (p.moved & kScale)
      t->setLocalScale(p.restScale);
    // Holds just the channels this track wrote, since the others are at rest by now. The next pass
    // then does not reset them again.
    p.moved = static_cast<uint8_t>((track.position.empty() ? 0 : kPosition) |
                                   (track.rotation.empty() ? 0 : kRotation) |
                                   (track.scale.empty() ? 0 : kScale));
    p.stamp = stamp_;
  }
  restUnset();
  return true;
}

// Needs the stamps of the pass that has just run. Clearing `moved` at the end makes the reset
// happen once, also for a part whose object is gone.
void AnimatorPose::restUnset() {
  for (size_t i = 0; i < parts_.size(); ++i) {
    Part& p = parts_[i];
    if (!p.moved || p.stamp == stamp_) continue;
    if (Transform* t = live(i)) {
      if (p.moved & kPosition) t->setLocalPosition(p.restPosition);
      if (p.moved & kRotation) t->setLocalRotation(p.restRotation);
      if (p.moved & kScale) t->setLocalScale(p.restScale);
    }
    p.moved = 0;
  }
}

// Splits the state's share among its clips: a share of 0.25 and a clip weight of 0.6 add that clip
// with 0.15.
void AnimatorPose::addState(const Animator& a, int layer, int state, float normalizedTime,
                            float weight, const std::vector<bool>& mask) {
  if (weight <= 0) return;
  const StateMotion& motion = a.layers_[layer].def().states[state].motion;
  if (motion.empty()) return;  // its share stays with the pose below
  float values[2] = {0, 0};
  for (int d = 0; d < motion.dimensions; ++d)
    if (motion.parameters[d] >= 0) values[d] = a.parameters_[motion.parameters[d]].f;
  float w[StateMotion::kMaxClips];
  blendWeights(motion, values, w);
  for (size_t c = 0; c < motion.clips.size(); ++c)
    if (w[c] > 0) addClip(motion.clips[c], normalizedTime, weight * w[c], mask);
}

// Weights are summed per channel, because clips of one blend may track different channels of the
// same part.
void AnimatorPose::addClip(const ClipUse& use, float normalizedTime, float weight,
                           const std::vector<bool>& mask) {
  const AnimationClip& clip = *use.clip;
  const float time = clip.timeAt(normalizedTime);
  for (size_t k = 0; k < clip.tracks.size(); ++k) {
    const auto part = static_cast<size_t>(use.parts[k]);
    if (!live(part) || !inMask(mask, part)) continue;
    const ClipTrack& track = clip.tracks[k];
    Value& sum = sum_[part];
    Weights& w = weights_[part];
    if (!track.position.empty()) {
      sum.position += sample(track.position, time) * weight;
      w.position += weight;
    }
    if (!track.rotation.empty()) {
      // The pose below is the common reference, so all samples of a part land in the same
      // hemisphere whichever clip they come from.
      addRotation(sum.rotation, sample(track.rotation, time), pose_[part].rotation, weight);
      w.rotation += weight;
    }
    if (!track.scale.empty()) {
      sum.scale += sample(track.scale, time) * weight;
      w.scale += weight;
    }
  }
}

// What a layer's sum did not cover (untracked channels, a state without clips) comes from the
// pose below; then the layer goes over that pose by its weight, on its masked parts.
void AnimatorPose::blendLayer(float weight, const std::vector<bool>& mask) {
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (!live(i) || !inMask(mask, i)) continue;
    Value& below = pose_[i];
    Value& sum = sum_[i];
    const Weights& w = weights_[i];
    // Nothing in this layer touched the part, so the pose below stays exactly as it is.
    if (w.position <= 0 && w.rotation <= 0 && w.scale <= 0) continue;
    // Fills the sum up to a total weight of 1. With 0.75 of a clip at 10 over a pose at 2, the sum
    // is 7.5 + 0.5 = 8; a layer weight of 0.5 then gives 5. Without the fill the part would be
    // pulled towards zero.
    sum.position += below.position * std::max(0.0f, 1 - w.position);
    sum.scale += below.scale * std::max(0.0f, 1 - w.scale);
    addRotation(sum.rotation, below.rotation, below.rotation, std::max(0.0f, 1 - w.rotation));
    below.position = below.position + (sum.position - below.position) * weight;
    below.scale = below.scale + (sum.scale - below.scale) * weight;
    // A weighted sum of quaternions is generally not of length 1, so it is normalized before the
    // slerp.
    below.rotation = Quaternion::slerp(below.rotation, sum.rotation.normalized(), weight);
  }
}

// Goal g belongs to limb g of the avatar, so the two lists must keep the same order. A negative
// upper index marks a limb the avatar does not have, and a limb missing one of its three parts is
// left alone.
void AnimatorPose::applyIk(const AnimatorController& c, const IkGoals& goals) {
  // Only after apply(), which dropped the destroyed parts this frame.
  for (size_t g = 0; g < goals.goals.size(); ++g) {
    const IkTarget& goal = goals.goals[g];
    const LimbDef& limb = c.avatar.limbs[g];
    if (limb.upper < 0 || (goal.positionWeight <= 0 && goal.rotationWeight <= 0)) continue;
    Transform* upper = live(limb.upper);
    Transform* lower = live(limb.lower);
    Transform* end = live(limb.end);
    if (!upper || !lower || !end) continue;
    solveTwoBoneIk(*upper, *lower, *end, goal.position, goal.positionWeight);
    // Comes after the solve, so the goal's rotation has the last word on the end part, measured
    // from where the solve left it.
    if (goal.rotationWeight > 0)
      end->setRotation(Quaternion::slerp(end->rotation(), goal.rotation, goal.rotationWeight));
    // IK may move parts that no clip tracks; marking them lets the next single-clip pass put them
    // back to rest.
    parts_[limb.upper].moved = parts_[limb.lower].moved = parts_[limb.end].moved = kAll;
  }
  if (c.avatar.head >= 0 && goals.lookAtWeight > 0)
    if (Transform* head = live(c.avatar.head)) {
      // The last argument runs from 180 at clamp weight 0 through 90 at 0.5 down to 0 at 1.
      lookAt(*head, goals.lookAtPosition, goals.lookAtWeight * goals.lookAtHeadWeight,
             180 * (1 - goals.lookAtClampWeight));
      parts_[c.avatar.head].moved = kAll;
    }
}

}  // namespace mc
