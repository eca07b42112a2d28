/*
 * Holds the live state of one animator beside its const controller asset and carries it through
 * the frame's passes. build() makes parameters and layers in the asset's order, so one index finds
 * both a definition and its value. advance() steps the layers and gathers their root motion; the
 * later passes pose the model, apply that motion and run IK, and finishFrame() closes the frame.
 * inAnimation_ ties them together: the later passes do nothing unless advance() has set it, and
 * while it is set a controller change is refused and play() requests wait.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animation_system.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"

namespace mc {

namespace {

// One bit per type, so a caller can accept several at once, as getBool() does with kBool |
// kTrigger.
constexpr int bit(ParameterType t) {
  return 1 << static_cast<int>(t);
}
constexpr int kFloat = bit(ParameterType::Float);
constexpr int kInt = bit(ParameterType::Int);
constexpr int kBool = bit(ParameterType::Bool);
constexpr int kTrigger = bit(ParameterType::Trigger);

// Returned by reference when there is no such layer, so both must outlive the call.
const std::string kNoName;
const IkGoals kNoGoals;

}  // namespace

MC_REFLECT(Animator) {
  t.field("controller", &Animator::controller)
      .field("applyRootMotion", &Animator::applyRootMotion)
      .field("speed", &Animator::speed)
      .field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

Animator::Animator() {
  // Counts across all worlds and never repeats a number, which the AnimationSystem's sorted list
  // relies on.
  static uint64_t created = 0;
  creationOrder_ = ++created;
}

Animator::~Animator() {
  // Still set only if the animator was not disabled first; without this the system would keep a
  // dangling pointer.
  if (system_) system_->remove(*this);
}

void Animator::onEnable() {
  // stale_ is false before the first enable, so a controller set earlier is not built again and
  // parameter values given since then survive.
  if ((stale_ && !keepStateOnDisable) || controller.asset != built_) build(controller.asset);
  stale_ = false;
  system_ = &AnimationSystem::of(world());
  system_->add(*this);
}

void Animator::onDisable() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
  stale_ = true;
  // A play() made while disabled then takes effect at once, instead of waiting for a finishFrame()
  // that does not come.
  inAnimation_ = false;
}

bool Animator::setController(const std::string& name) {
  const AnimatorController* asset = AnimatorLibrary::of(world()).get(name);
  // A failed lookup leaves the present controller and its state running.
  if (!asset) return false;
  setController(asset);
  return true;
}

void Animator::setController(const AnimatorController* asset) {
  controller.asset = asset;
  build(asset);
}

void Animator::build(const AnimatorController* asset) {
  if (inAnimation_) {
    // Hooks and clip events run inside the layers that a rebuild would free.
    log().error("Animator: the controller cannot change during the animation pass", &object());
    // Without this the next advance() would find the field different from built_ and carry out the
    // refused change.
    controller.asset = built_;
    return;
  }
  built_ = asset;
  parameters_.clear();
  layers_.clear();
  hasIkLayer_ = hasMoveHooks_ = false;
  // Parts are bound in posePass(), not here, so a rebuild costs no search of the model until it is
  // posed.
  poseStale_ = true;
  deltaPosition_ = Vector3::zero();
  deltaRotation_ = Quaternion::identity();
  // Without a controller the animator stays empty: parameter lookups give -1 and layerAt() finds
  // no layer.
  if (!asset) return;
  for (const ParameterDef& d : asset->parameters)
    parameters_.push_back({d.defaultFloat, d.defaultInt, d.defaultBool, 0});
  layers_.reserve(asset->layers.size());
  for (size_t l = 0; l < asset->layers.size(); ++l) {
    layers_.emplace_back(asset->layers[l], static_cast<int>(l));
    hasIkLayer_ = hasIkLayer_ || asset->layers[l].ikPass;
    hasMoveHooks_ = hasMoveHooks_ || layers_.back().hasMoveHooks();
  }
}

void Animator::warnOnce(std::string key, const std::string& text) const {
  // The key's prefix keeps kinds apart, so a parameter and a state of the same name each get their
  // warning. The set is not cleared by build(), so a warning is not repeated after a controller
  // change either.
  if (!warned_.insert(std::move(key)).second) return;
  log().warning("Animator: " + text, &object());
}

int Animator::indexOf(AnimatorParameterKey key) const {
  if (!built_) return -1;
  return key.byId() ? built_->parameter(key.id()) : built_->parameter(key.name());
}

// Finds a parameter's live value, or warns and gives null if it is unknown or its type is not in
// typeMask; getFloat() on a Bool fails this way. The pointer is good only until the next build(),
// which refills parameters_.
const Animator::Parameter* Animator::parameter(AnimatorParameterKey key, int typeMask,
                                               const char* use) const {
  const int index = indexOf(key);
  if (index < 0) {
    const std::string name = key.text();
    warnOnce("p:" + name, "no parameter \"" + name + "\"");
    return nullptr;
  }
  if (!(typeMask & bit(built_->parameters[index].type))) {
    const std::string& name = built_->parameters[index].name;
    warnOnce("t:" + name, "parameter \"" + name + "\" does not fit " + use);
    return nullptr;
  }
  return &parameters_[index];
}

Animator::Parameter* Animator::parameter(AnimatorParameterKey key, int typeMask, const char* use) {
  // as_const selects the const overload; without it this method would call itself forever.
  return const_cast<Parameter*>(std::as_const(*this).parameter(key, typeMask, use));
}

bool Animator::hasParameter(AnimatorParameterKey key) const {
  return indexOf(key) >= 0;
}

float Animator::getFloat(AnimatorParameterKey key) const {
  const Parameter* p = parameter(key, kFloat, "getFloat");
  return p ? p->f : 0.0f;
}

void Animator::setFloat(AnimatorParameterKey key, float value) {
  if (Parameter* p = parameter(key, kFloat, "setFloat")) p->f = value;
}

void Animator::setFloat(AnimatorParameterKey key, float value, float dampTime, float deltaTime) {
  // The spring's velocity is kept in the parameter between calls, so smoothing needs a call per
  // frame with that frame's time. A plain setFloat() changes the value but not this velocity.
  if (Parameter* p = parameter(key, kFloat, "setFloat"))
    p->f = smoothDamp(p->f, value, p->dampVelocity, dampTime, kInfinity, deltaTime);
}

bool Animator::getBool(AnimatorParameterKey key) const {
  // Reading a trigger does not clear it.
  const Parameter* p = parameter(key, kBool | kTrigger, "getBool");
  return p && p->b;
}

void Animator::setBool(AnimatorParameterKey key, bool value) {
  if (Parameter* p = parameter(key, kBool | kTrigger, "setBool")) p->b = value;
}

int Animator::getInteger(AnimatorParameterKey key) const {
  const Parameter* p = parameter(key, kInt, "getInteger");
  return p ? p->i : 0;
}

void Animator::setInteger(AnimatorParameterKey key, int value) {
  if (Parameter* p = parameter(key, kInt, "setInteger")) p->i = value;
}

void Animator::setTrigger(AnimatorParameterKey key) {
  if (Parameter* p = parameter(key, kTrigger, "setTrigger")) p->b = true;
}

void Animator::resetTrigger(AnimatorParameterKey key) {
  if (Parameter* p = parameter(key, kTrigger, "resetTrigger")) p->b = false;
}

float Animator::drivenValue(const DrivenValue& v) const {
  // A negative index marks a value that no parameter drives. Any other index is used unchecked, so
  // it must lie within the built controller's parameters.
  if (v.parameter < 0) return v.constant;
  const Parameter& p = parameters_[v.parameter];
  const bool isInt = built_->parameters[v.parameter].type == ParameterType::Int;
  return v.of(isInt ? static_cast<float>(p.i) : p.f);
}

const AnimatorLayer* Animator::layerAt(int layer, const char* use) const {
  if (layer >= 0 && layer < layerCount()) return &layers_[layer];
  // The key holds both layer and method, so a bad layer 7 is reported once for play() and once for
  // getLayerWeight().
  warnOnce("l:" + std::to_string(layer) + use,
           std::string(use) + ": no layer " + std::to_string(layer));
  return nullptr;
}

AnimatorLayer* Animator::layerAt(int layer, const char* use) {
  return const_cast<AnimatorLayer*>(std::as_const(*this).layerAt(layer, use));
}

int Animator::getLayerIndex(std::string_view layerName) const {
  // With duplicate names the first layer wins. The -1 for an unknown name may be passed on to the
  // other methods, which warn and do nothing or return an empty value.
  for (int l = 0; l < layerCount(); ++l)
    if (layers_[l].def().name == layerName) return l;
  return -1;
}

float Animator::getLayerWeight(int layer) const {
  const AnimatorLayer* l = layerAt(layer, "getLayerWeight");
  return l ? l->weight : 0.0f;
}

void Animator::setLayerWeight(int layer, float weight) {
  if (AnimatorLayer* l = layerAt(layer, "setLayerWeight")) l->weight = clamp01(weight);
}

StateInfo Animator::getCurrentStateInfo(int layer) const {
  const AnimatorLayer* l = layerAt(layer, "getCurrentStateInfo");
  return l ? l->info(*this, l->current()) : StateInfo{};
}

StateInfo Animator::getNextStateInfo(int layer) const {
  const AnimatorLayer* l = layerAt(layer, "getNextStateInfo");
  return l && l->next() ? l->info(*this, *l->next()) : StateInfo{};
}

const std::string& Animator::getCurrentStateName(int layer) const {
  const AnimatorLayer* l = layerAt(layer, "getCurrentStateName");
  return l ? l->def().states[l->current().state].name : kNoName;
}

bool Animator::isCurrentState(std::string_view stateName, int layer) const {
  return getCurrentStateInfo(layer).isName(stateName);
}

float Animator::getCurrentNormalizedTime(int layer) const {
  return getCurrentStateInfo(layer).normalizedTime;
}

bool Animator::isInTransition(int layer) const {
  const AnimatorLayer* l = layerAt(layer, "isInTransition");
  return l && l->next();
}

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
  AnimatorLayer* l = layerAt(layer, "play");
  if (!l) return;
  const int state = l->def().stateIndex(stateName);
  if (state < 0) {
    warnOnce("s:" + std::string(stateName),
             "play: no state \"" + std::string(stateName) + "\" on layer " + std::to_string(layer));
    return;
  }
  // The switch itself is made by applyPending(), either below or from finishFrame() when a pass is
  // running.
  l->request(state, normalizedTime);
  if (inAnimation_) {
    pendingPlays_ = true;
    return;
  }
  // Hooks that run for this switch queue their own plays instead of re-entering.
  inAnimation_ = true;
  l->applyPending(*this);
  // A play() queued by those hooks has set pendingPlays_, so the next finishFrame() picks it up.
  inAnimation_ = false;
}

IkGoals& Animator::currentIk() {
  if (layers_.empty()) {
    static IkGoals scratch;  // no controller: goals have nowhere to go
    // Cleared on each call, so goals written without a controller do not carry over to the next
    // caller, which may be another animator.
    return scratch = {};
  }
  return layers_[ikLayer_].ik;
}

void Animator::setLookAtPosition(Vector3 position) {
  currentIk().lookAtPosition = position;
}

void Animator::setLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
  IkGoals& ik = currentIk();
  ik.lookAtWeight = clamp01(weight);
  ik.lookAtBodyWeight = clamp01(bodyWeight);
  ik.lookAtHeadWeight = clamp01(headWeight);
  ik.lookAtEyesWeight = clamp01(eyesWeight);
  ik.lookAtClampWeight = clamp01(clampWeight);
}

void Animator::setIkPosition(IkGoal goal, Vector3 position) {
  currentIk()[goal].position = position;
}

void Animator::setIkRotation(IkGoal goal, Quaternion rotation) {
  currentIk()[goal].rotation = rotation;
}

void Animator::setIkPositionWeight(IkGoal goal, float weight) {
  currentIk()[goal].positionWeight = clamp01(weight);
}

void Animator::setIkRotationWeight(IkGoal goal, float weight) {
  currentIk()[goal].rotationWeight = clamp01(weight);
}

Vector3 Animator::getIkPosition(IkGoal goal) const {
  return ikGoals(ikLayer_)[goal].position;
}

Quaternion Animator::getIkRotation(IkGoal goal) const {
  return ikGoals(ikLayer_)[goal].rotation;
}

float Animator::getIkPositionWeight(IkGoal goal) const {
  return ikGoals(ikLayer_)[goal].positionWeight;
}

float Animator::getIkRotationWeight(IkGoal goal) const {
  return ikGoals(ikLayer_)[goal].rotationWeight;
}

// The IK getters read through here, so with no layers they warn once and return default goals,
// while the setters stay silent.
const IkGoals& Animator::ikGoals(int layer) const {
  const AnimatorLayer* l = layerAt(layer, "ikGoals");
  return l ? l->ik : kNoGoals;
}

Vector3 Animator::velocity() const {
  // The time is zero before the first step and in a frame of no length. A move of 0.1 in 0.02
  // seconds gives a speed of 5.
  return lastDeltaTime_ > 0 ? deltaPosition_ / lastDeltaTime_ : Vector3::zero();
}

void Animator::sendEvent(const ClipEvent& event) {
  bool received = false;
  const auto& components = object().components();
  // Walked by index with the size read anew each round, because a called method may add or remove
  // components.
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->destroying() || !c->type().method(event.method)) continue;
    // The call stands left of the ||, so a component is still called after an earlier one has
    // received the event.
    received = c->call(event.method, event.arg) || received;
  }
  if (!received)
    warnOnce("e:" + event.method,
             "clip event \"" + event.method + "\" has no receiver taking its argument");
}

void Animator::refreshHookComponents() {
  const Object& o = object();
  // The stored version starts with all bits set, which forces the first scan.
  if (hookComponentsVersion_ == o.componentsVersion()) return;
  hookComponentsVersion_ = o.componentsVersion();
  rootMotionComponents_.clear();
  ikComponents_.clear();
  const auto& components = o.components();
  for (uint32_t i = 0; i < components.size(); ++i) {
    const Hooks& hooks = components[i]->type().hooks;
    // Indices are gathered in ascending order, so hooks run in component order. Whether a
    // component is enabled is not recorded here but tested at each call.
    if (hooks.onRootMotion) rootMotionComponents_.push_back(i);
    if (hooks.onIk) ikComponents_.push_back(i);
  }
}

// Walks the prepared indices for as long as the component list keeps its version. Once a hook
// changes the list, those indices may point at the wrong components, so the rest is searched
// directly.
template <class Hook, class Call>
bool Animator::callComponentHooks(const std::vector<uint32_t>& found, Hook Hooks::*hook,
                                  Call&& call) {
  const Object& o = object();
  const uint64_t version = o.componentsVersion();
  bool called = false;
  for (size_t k = 0; k < found.size(); ++k) {
    const uint32_t i = found[k];
    Component* c = o.components()[i].get();
    if (c->isActiveAndEnabled()) {
      call(c, c->type().hooks.*hook);
      called = true;
    }
    if (o.componentsVersion() == version) continue;
    // A hook added or removed components: the rest are walked as they stand now.
    const auto& components = o.components();
    // If found is {1, 3} and the hook at 1 adds a component at 4, this visits 2, 3 and 4 and calls
    // those that have the hook. The size is read each round, so further additions are reached too.
    for (size_t j = i + 1; j < components.size(); ++j) {
      Component* d = components[j].get();
      if (auto h = d->type().hooks.*hook; h && d->isActiveAndEnabled()) {
        call(d, h);
        called = true;
      }
    }
    return called;
  }
  return called;
}

void Animator::advance(float dt) {
  // The controller field is public and may be assigned directly, so a change is picked up here. It
  // must come before inAnimation_ is set, or build() would refuse it.
  if (controller.asset != built_) build(controller.asset);
  inAnimation_ = true;
  lastDeltaTime_ = dt;
  Vector3 displacement, turn;
  for (size_t l = 0; l < layers_.size(); ++l) {
    Vector3 d, r;
    layers_[l].step(*this, dt, d, r);
    // The base layer always counts fully.
    const float w = l == 0 ? 1.0f : layers_[l].weight;
    // Layers add up in the object's local space: a layer of weight 0.5 that moves 0.2 adds 0.1 to
    // the base layer's motion. Turns are summed as Euler angles in the same way.
    displacement += d * w;
    turn += r * w;
  }
  if (turn == Vector3::zero()) {
    // No turn: the rotation maths below would only add rounding to an identity.
    deltaPosition_ =
        displacement == Vector3::zero() ? displacement : transform().rotation() * displacement;
    deltaRotation_ = Quaternion::identity();
    return;
  }
  const Quaternion rotation = transform().rotation();
  const Quaternion localTurn = Quaternion::euler(turn);
  // Moving along the mid-frame heading keeps a turning walk on its arc.
  const Quaternion halfTurn = Quaternion::slerp(Quaternion::identity(), localTurn, 0.5f);
  // For a turn of 90 degrees the step is taken 45 degrees into it, then brought into world space
  // by the object's rotation.
  deltaPosition_ = rotation * (halfTurn * displacement);
  // Expresses the local turn in world space: multiplied from the left onto rotation, the inverse
  // cancels and rotation * localTurn remains.
  deltaRotation_ = rotation * localTurn * inverse(rotation);
}

void Animator::posePass(const ViewCone& view) {
  if (!inAnimation_ || !built_ || built_->parts.empty()) return;
  if (poseStale_) {
    // Cleared before binding, so missing parts are reported once per build and not in each frame.
    poseStale_ = false;
    std::vector<std::string> missing = pose_.bind(object(), *built_);
    if (!missing.empty()) {
      std::string names;
      for (const std::string& m : missing) names += (names.empty() ? "\"" : ", \"") + m + "\"";
      log().warning("Animator: the model has no part " + names + "; their tracks are skipped",
                    &object());
    }
  }
  // Culled models keep their time and events, not their poses.
  shown_ = pose_.shown(transform(), view);
  // ikPass() reads shown_ as well, so a culled model gets neither pose nor IK.
  if (shown_) pose_.apply(*this, layers_);
}

void Animator::rootMotionPass() {
  if (!inAnimation_) return;
  refreshHookComponents();
  bool taken = callComponentHooks(rootMotionComponents_, &Hooks::onRootMotion,
                                  [](Component* c, auto hook) { hook(c); });
  // move() stands left of the ||, so each layer's hooks run even if a component has already taken
  // the motion.
  if (hasMoveHooks_)
    for (auto& layer : layers_) taken = layer.move(*this) || taken;
  // A hook that merely runs takes over the motion, even if it moves nothing; it can read
  // deltaPosition() and deltaRotation() and apply them itself.
  if (taken || !applyRootMotion) return;
  // No physics body moves the object yet: root motion goes to the transform.
  Transform& t = transform();
  if (deltaPosition_ != Vector3::zero()) t.setPosition(t.position() + deltaPosition_);
  // The delta is in world space and so goes on the left. Normalizing keeps rounding from building
  // up over many frames.
  if (deltaRotation_ != Quaternion::identity())
    t.setRotation((deltaRotation_ * t.rotation()).normalized());
}

void Animator::ikPass() {
  if (!inAnimation_ || !hasIkLayer_) return;
  for (size_t l = 0; l < layers_.size(); ++l) {
    AnimatorLayer& layer = layers_[l];
    if (!layer.def().ikPass) continue;
    // Weights start from zero each frame, so a goal that hooks stop setting lets go of its limb.
    // Weights set before this pass are lost for the same reason.
    layer.ik.clearWeights();
    // Points the IK setters and getters at this layer while its hooks run.
    ikLayer_ = static_cast<int>(l);
    // Repeated per layer because an earlier layer's hooks may have changed the components.
    refreshHookComponents();
    callComponentHooks(ikComponents_, &Hooks::onIk,
                       [l](Component* c, auto hook) { hook(c, static_cast<int>(l)); });
    layer.ikHooks(*this);
    // Comes after both kinds of hook so that it uses their final goals. Hooks run even for a
    // culled model.
    if (shown_) pose_.applyIk(*built_, layer.ik);
  }
  // Calls outside the pass go to the base layer again.
  ikLayer_ = 0;
}

void Animator::finishFrame() {
  if (!inAnimation_) return;
  if (pendingPlays_) {
    pendingPlays_ = false;  // plays requested while these run queue again
    for (auto& layer : layers_) layer.applyPending(*this);
  }
  // Cleared last: hooks run by applyPending() must still queue their plays, and a controller
  // change there would free the layers being walked.
  inAnimation_ = false;
}

}  // namespace mc
