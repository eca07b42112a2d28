/*
 * Takes the switch between robot and vehicle through its course: the command, the morph model
 * playing, the other form appearing, and the camera and chase spawners turning to it. The fixture
 * builds the forms in a live world and wires them by pointer; the morph tests then call
 * TransformRobot or TransFormBack and step frames until the morph model is hidden again. Spawner
 * calls land in one static list, which must be cleared before a stretch whose calls are compared.
 * The last test loads the component from JSON instead, to see incomplete wiring rejected.
 */
#include "player/transformation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/kits/camera/follow_camera_rig.h"
#include "platform/kits/vehicles/vehicle_controller.h"
#include "player/chase_spawner.h"
#include "player/robot_scene.h"

namespace mc::test {

// A spawner that writes down whom it was told to chase: "NAME>TARGET".
class ChaseSpawnerProbe : public Component, public ChaseSpawner {
  MC_COMPONENT(ChaseSpawnerProbe)
 public:
  // A function-local static gives both probes one list, so the order of its entries shows which
  // spawner was told first. It outlives each test's world, hence the clear in SetUp.
  static std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
  }
  void SwitchTarget(Object* NewTarget) override {
    calls().push_back(object().name() + ">" + (NewTarget ? NewTarget->name() : "null"));
  }
};

MC_REFLECT(ChaseSpawnerProbe) {}

namespace {

// The robot on the ground with its controls, the morph model and the sports car form hidden, a
// camera with the follow rig, and two probe spawners; the transformation wired to all of them.
class Transforming : public PlayerScene {
 protected:
  void SetUp() override {
    ChaseSpawnerProbe::calls().clear();
    // The robot stands away from the origin and is turned by 30 degrees, so a morph model or
    // vehicle left at its default place cannot pass for one that was put there.
    robotBody = &robot({10, 0, 20}).object();
    robotBody->transform().setRotation(Quaternion::euler(0, 30, 0));
    robotHead = &world->createObject("RobotHead", &robotBody->transform());
    robotHead->transform().setLocalPosition({0, 8, 0});
    settle();
    robotControls = &world->createObject("RobotControls");
    carControls = &world->createObject("CarControls");
    carControls->setActive(false);
    morph = &spawn("MorphModel");
    // Head and pivot are looked up before their model is hidden and kept as pointers, so that no
    // test has to find an object inside a hidden one.
    morphHead = world->find("Morph/Head");
    morph->setActive(false);
    car = &spawn("SportsCar");
    carPivot = world->find("SportsCar/CameraPivot");
    car->setActive(false);
    rig = &camera({0, 20, -30}, {30, 0, 0}).addComponent<FollowCameraRig>();
    Object& forms = world->createObject("PlayerForms");
    // The pivot hangs under the forms object and not under the robot or the car, so hiding either
    // form leaves it active.
    pivot = &world->createObject("CameraPivot", &forms.transform());
    t = &forms.addComponent<Transformation>();
    t->CameraPivot = pivot;
    t->RoboCam = rig;
    t->Robot = robotBody;
    t->GenericObj = morph;
    t->GenericAnim = morph->getComponent<Animator>();
    t->GenericHead = morphHead;
    t->RobotHead = robotHead;
    // With a single entry, 0 is the one valid form id; 1 is already past the end.
    t->TransformedList = {{carControls, {}, car, carPivot}};
    t->Controls = robotControls;
    for (const char* name : {"RobotSpawner", "PoliceSpawner"})
      world->createObject(name).addComponent<ChaseSpawnerProbe>();
    t->AISpawnerRobot = world->find("RobotSpawner");
    t->AiSpawnerPolice = world->find("PoliceSpawner");
  }

  MyThirdPersonUserControl& input() { return *robotBody->getComponent<MyThirdPersonUserControl>(); }
  // Frames until the morph model is hidden again; false after 5 s.
  bool finishMorph() {
    // 250 frames of 0.02 s make the 5 s limit. The loop stops right after the frame that hides the
    // model, so the checks that follow see the state at the end of the morph, before anything
    // moves on.
    for (int i = 0; i < 250 && morph->activeSelf(); ++i) frames(1);
    return !morph->activeSelf();
  }

  Object* robotBody = nullptr;
  Object* robotHead = nullptr;
  Object* robotControls = nullptr;
  Object* carControls = nullptr;
  Object* morph = nullptr;
  Object* car = nullptr;
  Object* pivot = nullptr;
  Object* morphHead = nullptr;
  Object* carPivot = nullptr;
  FollowCameraRig* rig = nullptr;
  Transformation* t = nullptr;
};

// No frame runs between the command and the checks, so everything expected here has to happen
// inside the call itself.
TEST_F(Transforming, AnUnarmedRobotStartsTheMorphInTheSameFrame) {
  const Vector3 at = robotBody->transform().position();
  t->TransformRobot(0);
  EXPECT_TRUE(morph->activeSelf());
  EXPECT_FALSE(robotBody->activeSelf());
  EXPECT_FALSE(robotControls->activeSelf());
  EXPECT_EQ(morph->transform().position(), at);
  EXPECT_EQ(morph->transform().rotation(), robotBody->transform().rotation());
  EXPECT_EQ(t->GenericAnim->getInteger("transform"), 0);
  EXPECT_EQ(pivot->transform().position(), t->GenericHead->transform().position());
  EXPECT_EQ(rig->target.get(), t->GenericHead.get());
  EXPECT_TRUE(rig->enabled());
  EXPECT_FALSE(t->TransformingBack);
}

// 24 frames of 0.02 s give 0.48 s, just short of the half second. The 100 paused frames add no
// game time, and two more bring it to 0.52 s. Both counts stay one step away from 0.50 s, so
// rounding in the summed steps cannot decide the result.
TEST_F(Transforming, AnArmedRobotMorphsHalfASecondOfGameTimeLaterAndNotWhilePaused) {
  input().armed = 2;
  t->TransformRobot(0);
  EXPECT_EQ(input().armed, 0) << "disarmed at once";
  EXPECT_FALSE(morph->activeSelf());
  frames(24);
  EXPECT_FALSE(morph->activeSelf()) << "0.48 s";
  world->setTimeScale(0);
  frames(100);
  EXPECT_FALSE(morph->activeSelf()) << "the wait stands still while paused";
  world->setTimeScale(1);
  frames(2);
  EXPECT_TRUE(morph->activeSelf()) << "0.52 s of game time";
  EXPECT_FALSE(robotBody->activeSelf());
}

TEST_F(Transforming, TheVehicleAppearsOneMetreAboveTheMorphPointAndTheChaseFollowsIt) {
  t->TransformRobot(0);
  const Vector3 at = morph->transform().position();
  const Quaternion turn = morph->transform().rotation();
  ASSERT_TRUE(finishMorph());
  EXPECT_GE(t->GenericAnim->getCurrentNormalizedTime(0), 1);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_TRUE(carControls->activeSelf());
  // Compared as soon as the morph ends, before the car has fallen. The 60 frames further down (1.2
  // s) give it time to drop that metre.
  EXPECT_EQ(car->transform().position(), at + Vector3::up());
  EXPECT_EQ(car->transform().rotation(), turn);
  EXPECT_EQ(rig->target.get(), carPivot);
  EXPECT_EQ(ChaseSpawnerProbe::calls(),
            (std::vector<std::string>{"RobotSpawner>SportsCar", "PoliceSpawner>SportsCar"}));
  frames(60);
  EXPECT_TRUE(car->getComponent<VehicleController>()->grounded) << "it drops onto the road";
}

TEST_F(Transforming, BackToTheRobotAtTheVehiclesPlaceWithNoOffset) {
  t->TransformRobot(0);
  ASSERT_TRUE(finishMorph());
  frames(30);
  // The car is moved and turned by hand, so the place of the return morph can come from the
  // vehicle alone and not from where the robot was left.
  car->transform().setPositionAndRotation({-4, 0.2f, 7}, Quaternion::euler(0, -70, 0));
  // Drops the two entries of the outward morph; the list compared at the end then holds just those
  // of the return.
  ChaseSpawnerProbe::calls().clear();
  t->TransFormBack();
  EXPECT_TRUE(t->TransformingBack);
  EXPECT_FALSE(car->activeSelf());
  EXPECT_FALSE(carControls->activeSelf());
  EXPECT_EQ(morph->transform().position(), (Vector3{-4, 0.2f, 7}));
  EXPECT_EQ(t->GenericAnim->getInteger("transform"), 1);
  EXPECT_EQ(rig->target.get(), t->GenericHead.get());
  // Taken after the command and compared one frame later: the pivot stays put during the return
  // morph and is expected at the robot's head once that has ended.
  const Vector3 pivotBefore = pivot->transform().position();
  frames(1);
  EXPECT_EQ(pivot->transform().position(), pivotBefore) << "not moved on the way back";
  ASSERT_TRUE(finishMorph());
  EXPECT_TRUE(robotBody->activeSelf());
  EXPECT_TRUE(robotControls->activeSelf());
  EXPECT_EQ(robotBody->transform().position(), morph->transform().position());
  EXPECT_EQ(robotBody->transform().rotation(), morph->transform().rotation());
  EXPECT_EQ(rig->target.get(), robotHead);
  EXPECT_FALSE(rig->enabled()) << "the orbit camera has the robot";
  EXPECT_EQ(pivot->transform().position(), robotHead->transform().position());
  EXPECT_EQ(ChaseSpawnerProbe::calls(),
            (std::vector<std::string>{"RobotSpawner>Robot", "PoliceSpawner>Robot"}));
}

// Commands are not guarded during a morph; TransformingBack alone decides where it ends.
TEST_F(Transforming, ACommandDuringAMorphDecidesWhereItEnds) {
  // Reversed after 10 frames, the morph ends at the robot and the car is not shown.
  t->TransformRobot(0);
  frames(10);
  t->TransFormBack();
  ASSERT_TRUE(finishMorph());
  EXPECT_TRUE(robotBody->activeSelf()) << "back asked during the morph to the car";
  EXPECT_FALSE(car->activeSelf());
  t->TransformRobot(0);
  ASSERT_TRUE(finishMorph());
  t->TransFormBack();
  frames(10);
  // Moves the hidden robot away from the car, so the morph point tells the two apart: a new
  // TransformRobot starts from the robot's position even while the robot is inactive.
  robotBody->transform().setPosition({30, 0, 30});
  t->TransformRobot(0);
  EXPECT_EQ(morph->transform().position(), (Vector3{30, 0, 30})) << "at the hidden robot again";
  ASSERT_TRUE(finishMorph());
  EXPECT_TRUE(car->activeSelf());
  EXPECT_FALSE(robotBody->activeSelf());
}

TEST_F(Transforming, AFormIdOutsideTheListIsRefusedWithOneLogLine) {
  // Armed beforehand, because an accepted command disarms at once; finding 1 afterwards shows that
  // the refusal comes before any change to the robot.
  input().armed = 1;
  for (int id : {1, -1}) {
    t->TransformRobot(id);
    EXPECT_EQ(world->log().count("Transformation: TransformRobot refused: no vehicle form " +
                                 std::to_string(id) + " (the list has 1)"),
              1);
  }
  EXPECT_EQ(input().armed, 1);
  EXPECT_EQ(t->currentId, 0);
  // 1.2 s is well past the half-second wait of an armed robot, so a morph that was merely delayed
  // would show up here.
  frames(60);
  EXPECT_TRUE(robotBody->activeSelf());
  EXPECT_FALSE(morph->activeSelf());
  // TransFormBack takes no id and goes by the current form. Emptying the list makes even form 0
  // invalid, which is how its refusal is reached.
  t->TransformedList.clear();
  t->TransFormBack();
  EXPECT_TRUE(
      world->log().contains("Transformation: TransFormBack refused: no vehicle form 0 "
                            "(the list has 0)"));
  EXPECT_FALSE(morph->activeSelf());
}

// The first entry names an object that exists but has no VehicleController, the second is empty,
// and the component's other references are left out. Each expected text is searched for on its
// own, so further errors and their order do not matter.
TEST_F(Transforming, AVehicleFormWithoutItsControllerIsRejectedAtLoad) {
  const std::string errors = load(nlohmann::json::parse(R"([
    {"id": "box", "name": "NotACar"},
    {"id": "forms", "name": "Forms2", "components": [{"type": "Transformation", "fields": {
      "TransformedList": [{"Controls": "box", "TransformedObj": "box", "Pivot": "box"}, {}]}}]}])"));
  const std::string noController = "expected a vehicle form with a VehicleController";
  for (const std::string& expected :
       {"fields.TransformedList[0].TransformedObj: " + noController,
        std::string("fields.TransformedList[1].Controls: expected the form's on-screen controls "
                    "object"),
        std::string("fields.Robot: expected the player robot"),
        std::string("fields.RoboCam: expected the follow camera rig"),
        std::string("fields.AiSpawnerPolice: expected the police spawner")})
    EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\nin:\n" << errors;
}

}  // namespace
}  // namespace mc::test
