/*
 * Swaps the robot and a vehicle form by way of a morph model whose animation decides when the swap
 * ends. TransformRobot and TransFormBack start the two directions, and update finishes either one
 * through completeMorph. TransformingBack tells completeMorph which body to show, and currentId
 * remembers the form between the calls. The camera rig follows the morph model in the meantime,
 * and the chase spawners get the new body only at the end.
 */
#include "player/transformation.h"

#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/kits/camera/follow_camera_rig.h"
#include "platform/kits/vehicles/vehicle_controller.h"
#include "player/chase_spawner.h"
#include "player/my_third_person_user_control.h"

namespace mc {

MC_REFLECT(Transformation) {
  t.field("CameraPivot", &Transformation::CameraPivot)
      .field("RoboCam", &Transformation::RoboCam)
      .field("Robot", &Transformation::Robot)
      .field("GenericObj", &Transformation::GenericObj)
      .field("GenericAnim", &Transformation::GenericAnim)
      .field("GenericHead", &Transformation::GenericHead)
      .field("RobotHead", &Transformation::RobotHead)
      .field("TransformedList", &Transformation::TransformedList)
      .field("Controls", &Transformation::Controls)
      .field("AISpawnerRobot", &Transformation::AISpawnerRobot)
      .field("AiSpawnerPolice", &Transformation::AiSpawnerPolice)
      .field("TransformingBack", &Transformation::TransformingBack)
      .field("currentId", &Transformation::currentId)
      .method("TransformRobot", &Transformation::TransformRobot)
      .method("TransFormBack", &Transformation::TransFormBack)
      .method("TransformIt", &Transformation::TransformIt);
}

namespace {

// Returns the first spawner on the object that is not being destroyed. The cast also accepts
// classes derived from ChaseSpawner, so one helper serves both spawner fields; an empty reference
// or no match gives null.
ChaseSpawner* chaseSpawner(const Ref<Object>& o) {
  if (!o) return nullptr;
  for (const auto& c : o->components())
    if (auto* spawner = dynamic_cast<ChaseSpawner*>(c.get()); spawner && !c->destroying())
      return spawner;
  return nullptr;
}

void setShown(const Ref<Object>& o, bool shown) {
  if (o) o->setActive(shown);
}

// Unlike setShown, this needs a set reference. The raise is added as it stands, not turned by the
// source's rotation.
void placeAt(const Ref<Object>& o, const Transform& where, Vector3 raise = {}) {
  o->transform().setPositionAndRotation(where.position() + raise, where.rotation());
}

}  // namespace

// A form id outside the list would index past it: refused, nothing changes.
bool Transformation::knowsForm(int id, const char* command) {
  if (id >= 0 && id < static_cast<int>(TransformedList.size())) return true;
  log().warning(std::string("Transformation: ") + command + " refused: no vehicle form " +
                    std::to_string(id) + " (the list has " +
                    std::to_string(TransformedList.size()) + ")",
                &object());
  return false;
}

void Transformation::TransformRobot(int id) {
  if (!knowsForm(id, "TransformRobot")) return;
  auto* input = Robot->getComponent<MyThirdPersonUserControl>();
  // The value is copied before it is cleared, because the copy picks the path: armed 2 waits for
  // DisarmThenTransform, armed 0 morphs at once.
  const int a = input->armed;
  input->armed = 0;
  // Set before either path starts, since completeMorph looks the form up by it when the clip ends.
  currentId = id;
  if (a <= 0)
    TransformIt();
  else
    startRoutine(DisarmThenTransform());
}

Routine Transformation::DisarmThenTransform() {
  co_await WaitSeconds{0.5f};
  TransformIt();
}

void Transformation::TransformIt() {
  TransformingBack = false;
  setShown(Controls, false);
  setShown(Robot, false);
  setShown(GenericObj, true);
  // A hidden robot keeps its transform, so its last position and rotation still place the model.
  placeAt(GenericObj, Robot->transform());
  // The value 0 plays the way to a vehicle; TransFormBack sets 1 for the way back.
  GenericAnim->setInteger("transform", 0);
  // Read after the model is placed, so that a head below it in the hierarchy gives its new
  // position.
  CameraPivot->transform().setPosition(GenericHead->transform().position());
  follow(GenericHead);
}

void Transformation::TransFormBack() {
  // With an empty list even the default currentId of 0 is refused here, before it indexes the
  // list.
  if (!knowsForm(currentId, "TransFormBack")) return;
  const Transformed& f = TransformedList[currentId];
  // The model takes over the place the vehicle was driven to, not the one where the robot first
  // changed.
  placeAt(GenericObj, f.TransformedObj->transform());
  follow(GenericHead);
  TransformingBack = true;
  setShown(GenericObj, true);
  GenericAnim->setInteger("transform", 1);
  setShown(f.Controls, false);
  setShown(f.TransformedObj, false);
}

// The dialogs show the robot's controls again on resume, whatever form is out: while the robot is
// hidden they stay hidden, as the dragon keeps them.
void Transformation::update() {
  if (Controls && Controls->activeSelf() && Robot && !Robot->activeSelf())
    Controls->setActive(false);
  // The active morph model doubles as the sign that a morph is running. completeMorph hides it, so
  // this test ends the checks until the next morph.
  if (!GenericObj || !GenericObj->activeInHierarchy()) return;
  // Normalized time counts in clip lengths: a 2 s clip at normal speed is at 0.5 after 1 s and
  // reaches 1 after 2 s.
  if (GenericAnim->getCurrentNormalizedTime(0) >= 1) completeMorph();
}

void Transformation::completeMorph() {
  setShown(GenericObj, false);
  if (TransformingBack) {
    setShown(Robot, true);
    // The robot reappears where the model stands, which TransFormBack took from the vehicle.
    placeAt(Robot, GenericObj->transform());
    follow(RobotHead);
    setShown(Controls, true);
    CameraPivot->transform().setPosition(RobotHead->transform().position());
    switchTargets(Robot.get());
    return;
  }
  // currentId is a public field and may have changed while the clip ran, so it is checked again
  // before it indexes the list.
  if (!knowsForm(currentId, "the morph's end")) return;
  const Transformed& f = TransformedList[currentId];
  setShown(f.Controls, true);
  setShown(f.TransformedObj, true);
  placeAt(f.TransformedObj, GenericObj->transform(), Vector3::up());
  follow(f.Pivot);
  switchTargets(f.TransformedObj.get());
}

// The target is set even when the rig is being switched off. Any target other than RobotHead, such
// as GenericHead or a form's Pivot, switches the rig on again.
void Transformation::follow(const Ref<Object>& target) {
  RoboCam->SetTarget(target.get());
  RoboCam->setEnabled(!(target == RobotHead));
}

void Transformation::switchTargets(Object* body) {
  // The spawners are looked up at each switch, and a missing one is passed over without keeping
  // the other from its new target.
  if (ChaseSpawner* robots = chaseSpawner(AISpawnerRobot)) robots->SwitchTarget(body);
  if (ChaseSpawner* police = chaseSpawner(AiSpawnerPolice)) police->SwitchTarget(body);
}

// The morph uses these references mostly without a test, so each gap is reported at load under its
// field path, such as ".TransformedList[1].Pivot". The robot's own Controls is not required,
// because update tests it and setShown accepts an empty reference.
void Transformation::onValidate(LoadContext& ctx, const std::string& path) const {
  auto need = [&](bool set, const char* field, const char* what) {
    if (!set) ctx.error(path + "." + field, std::string("expected ") + what);
  };
  need(static_cast<bool>(CameraPivot), "CameraPivot", "the camera pivot object");
  need(static_cast<bool>(RoboCam), "RoboCam", "the follow camera rig (a FollowCameraRig)");
  need(Robot && Robot->getComponent<MyThirdPersonUserControl>(), "Robot",
       "the player robot (with a MyThirdPersonUserControl)");
  need(static_cast<bool>(GenericObj), "GenericObj", "the morph model object");
  need(static_cast<bool>(GenericAnim), "GenericAnim", "the morph model's Animator");
  need(static_cast<bool>(GenericHead), "GenericHead", "the camera target on the morph model");
  need(static_cast<bool>(RobotHead), "RobotHead", "the camera target on the robot");
  need(chaseSpawner(AISpawnerRobot) != nullptr, "AISpawnerRobot",
       "the enemy robots' spawner (a TransformableAISpawner)");
  need(chaseSpawner(AiSpawnerPolice) != nullptr, "AiSpawnerPolice",
       "the police spawner (a PoliceAISpawner)");
  for (size_t i = 0; i < TransformedList.size(); ++i) {
    const Transformed& f = TransformedList[i];
    const std::string at = path + ".TransformedList[" + std::to_string(i) + "]";
    if (!f.TransformedObj || !f.TransformedObj->getComponent<VehicleController>())
      ctx.error(at + ".TransformedObj", "expected a vehicle form with a VehicleController");
    if (!f.Controls) ctx.error(at + ".Controls", "expected the form's on-screen controls object");
    if (!f.Pivot) ctx.error(at + ".Pivot", "expected the camera rig's target on the form");
  }
}

}  // namespace mc
