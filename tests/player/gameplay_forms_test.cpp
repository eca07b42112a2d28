// The robot's vehicle forms in the game's own gameplay city, on empty streets: each is driven
// through the touch kit's buttons, the enemies and the camera follow it, and losing it fails the
// level.
#include <gtest/gtest.h>

#include "enemies/damage_receiver.h"
#include "enemies/police_ai_spawner.h"
#include "enemies/transformable_ai_spawner.h"
#include "flow/game_dialogs.h"
#include "flow/game_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/input/touch_button.h"
#include "platform/kits/camera/follow_camera_rig.h"
#include "platform/kits/traffic/traffic_manager.h"
#include "platform/kits/vehicles/vehicle_controller.h"
#include "player/transformation.h"

namespace mc {
namespace {

// Frame length in seconds; it also turns times into frame counts, so 90 frames are 1.5 s.
constexpr float kDt = 1.0f / 60;

// Loads the city once per test and empties its streets. The setup sits in the constructor, where
// ASSERT cannot be used because it needs a function returning void, hence the EXPECTs.
class GameplayForms : public ::testing::Test {
 protected:
  GameplayForms() {
    EXPECT_TRUE(world.scenes().readBuildList());
    EXPECT_TRUE(world.scenes().loadNow(2));
    frames(60);
    GameManager::instance->StartGame();
    // The spawners are silenced through their settings and stay in the scene, because the tests
    // read their Target.
    world.findObjectOfType<PoliceAISpawner>()->SpawnCount = 0;
    world.findObjectOfType<TransformableAISpawner>()->MaxDist = 0;
    if (auto* traffic = world.findObjectOfType<TrafficManager>()) {
      traffic->carCount = 0;
      traffic->Clear();
    }
    forms = world.findObjectOfType<Transformation>();
    // Fetched while the robot is still active: a form change deactivates it, and the tests go on
    // reading it through this pointer.
    player = world.find("Player");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kDt);
  }
  // Into form `id` and through its morph.
  Object& become(int id) {
    // The id is both the argument of TransformRobot and the index into TransformedList, so it must
    // be valid for that list.
    forms->TransformRobot(id);
    frames(90);
    return *forms->TransformedList[id].TransformedObj;
  }
  // The button is looked up by path and used unchecked, so call this while a vehicle's controls
  // are out. It stays down until a second call with false.
  void hold(const char* button, bool down) {
    auto* b = world.find(std::string("Canvas/GameControls/DrivingControls/") + button)
                  ->getComponent<TouchButton>();
    down ? b->onPointerDown() : b->onPointerUp();
  }

  World world{WorldSettings{MECHCITY_ASSETS_DIR, "", 0, false}};
  Transformation* forms = nullptr;
  Object* player = nullptr;
};

TEST_F(GameplayForms, EachFormIsDrivenAndChasedThenTurnsBackIntoTheRobot) {
  // Both passes share one world, so turning back at the end of the first is what lets the second
  // start from the robot.
  for (int id : {0, 1}) {
    SCOPED_TRACE(id);
    Object& vehicle = become(id);
    ASSERT_TRUE(vehicle.activeInHierarchy());
    EXPECT_FALSE(player->activeInHierarchy());
    EXPECT_TRUE(world.find("Canvas/GameControls/DrivingControls"));
    EXPECT_EQ(world.findObjectOfType<PoliceAISpawner>()->Target.get(), &vehicle);
    EXPECT_EQ(world.findObjectOfType<TransformableAISpawner>()->Target.get(), &vehicle);
    const Vector3 start = vehicle.transform().position();
    hold("AccelerateButton", true);
    frames(120);
    auto* car = vehicle.getComponent<VehicleController>();
    EXPECT_GT(car->speed, 10);
    EXPECT_GT((vehicle.transform().position() - start).magnitude(), 10);
    // An up vector with y above 0.999 allows a tilt of less than about 2.6 degrees.
    EXPECT_GT(vehicle.transform().up().y, 0.999f);
    hold("AccelerateButton", false);
    // Two seconds of braking bring the vehicle to rest before its position is taken; if it rolled
    // on, the robot could reappear more than 0.5 m from it.
    hold("BrakeButton", true);
    frames(120);
    hold("BrakeButton", false);
    const Vector3 stop = vehicle.transform().position();
    auto* rig = world.findObjectOfType<FollowCameraRig>();
    const Vector3 pivot = forms->TransformedList[id].Pivot->transform().position();
    EXPECT_LT((rig->followPoint() - pivot).magnitude(), 1) << "the camera rig is on the vehicle";
    forms->TransFormBack();
    frames(90);
    EXPECT_TRUE(player->activeInHierarchy());
    EXPECT_FALSE(vehicle.activeInHierarchy());
    // The robot returns where the vehicle stopped. The drive covered more than 10 m, so staying at
    // the old place would fail here.
    EXPECT_LT((player->transform().position() - stop).magnitude(), 0.5f);
    EXPECT_EQ(world.findObjectOfType<PoliceAISpawner>()->Target.get(), player);
  }
}

TEST_F(GameplayForms, ADestroyedVehicleFailsTheLevelTwoSecondsLaterAndHidesItsButtons) {
  Object& vehicle = become(0);
  auto* receiver = vehicle.getComponent<DamageReceiver>();
  receiver->ApplyDamage(100);
  forms->TransFormBack();
  frames(90);
  become(0);
  EXPECT_EQ(receiver->hp, receiver->HP - 100) << "a form keeps its hit points while hidden";
  Object* buttons = world.find("Canvas/GameControls/DrivingControls");
  ASSERT_TRUE(buttons);
  // With 100 points already lost, damage equal to the full HP exceeds what is left, so this blow
  // also covers damage beyond zero.
  receiver->ApplyDamage(receiver->HP);
  EXPECT_FALSE(buttons->activeSelf());
  EXPECT_TRUE(GameManager::instance->isInvoking("OnFail"));
  // The failure is due after 120 frames. These waits come to about 114 and then 12 more, one check
  // on either side; the cast may drop a frame, which the margins absorb.
  frames(static_cast<int>(1.9f / kDt));
  EXPECT_FALSE(GameDialogs::instance->checkfail);
  frames(static_cast<int>(0.2f / kDt));
  EXPECT_TRUE(GameDialogs::instance->checkfail) << "the failure 2 s after the wreck";
}

// The dialogs show the robot's controls on resume, whatever form is out.
TEST_F(GameplayForms, AfterAPauseTheVehicleKeepsItsButtonsAndTheRobotsStayHidden) {
  // Taken before the change of form hides these controls; the driving controls are fetched after
  // it, once they are shown.
  Object* robotControls = world.find("Canvas/MobileControls");
  ASSERT_TRUE(robotControls);
  become(0);
  Object* driving = world.find("Canvas/GameControls/DrivingControls");
  ASSERT_TRUE(driving);
  GameManager::instance->OnTapPause();
  frames(10);
  // Asked through the hierarchy, because the pause hides a parent and not this object itself.
  EXPECT_FALSE(driving->activeInHierarchy()) << "hidden with the game's controls";
  GameDialogs::instance->Btn_Resume();
  // Resuming shows the robot's controls for a moment; two frames leave time for them to be hidden
  // again.
  frames(2);
  EXPECT_TRUE(driving->activeInHierarchy());
  EXPECT_FALSE(robotControls->activeInHierarchy());
}

}  // namespace
}  // namespace mc
