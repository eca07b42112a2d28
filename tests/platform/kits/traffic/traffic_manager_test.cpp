/*
 * Runs a TrafficManager frame by frame around a target and a camera, and checks which cars it
 * adds, keeps and drops. The fixture builds loops, target, camera and manager, but most tests hand
 * the loops over themselves before the first frame. runChecking then steps the world and examines
 * newly listed cars against the manager's own distances and its sight test. The tests disturb that
 * steady state by hiding, destroying or wrecking cars, or by moving the target, and run on to see
 * the count recover.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/kits/traffic/traffic_scene.h"
#include "platform/render/camera.h"

namespace mc::test {
namespace {

// Loops round a 200 m square both ways, and a road through the middle, around a target at the
// origin watched by a camera from behind and above, looking north (+z).
class TrafficManagers : public TrafficScene {
 protected:
  TrafficManagers() {
    addLoops({0, 0, 0});
    target = &object("target", {});
    camera = &object("camera", {0, 20, -25});
    camera->setTag("MainCamera");
    camera->transform().setRotation(Quaternion::euler(35, 0, 0));
    camera->addComponent<Camera>().fieldOfView = 50;
    manager = &object("traffic", {}).addComponent<TrafficManager>();
    manager->carTemplates = {TemplateRef{world->templates().get("TestCar")}};
    manager->target = target;
    manager->carCount = 8;
    manager->spawnDistance = 30;
    manager->keepDistance = 130;
    manager->removeDistance = 160;
  }
  // Lays the same three loops around any centre, so a second call builds a separate district.
  // Reversing the square's points gives the loop that runs the other way round.
  void addLoops(Vector3 c) {
    const std::vector<Vector3> square = {c + Vector3{-100, 0, -100}, c + Vector3{-100, 0, 100},
                                         c + Vector3{100, 0, 100}, c + Vector3{100, 0, -100}};
    const std::vector<Vector3> back(square.rbegin(), square.rend());
    for (const auto& points : {square, back, {c + Vector3{0, 0, -100}, c + Vector3{0, 0, 100}}})
      manager_loops.emplace_back(&loop("loop" + std::to_string(manager_loops.size()), points));
    // During the constructor's call manager is still null, so the loops only collect in
    // manager_loops and a test must assign them. A later call updates the manager at once.
    if (manager) manager->loops = manager_loops;
  }
  // Runs frames, checking each car the frame it appears.
  void runChecking(int n) {
    for (int i = 0; i < n; ++i) {
      steps(1);
      for (const Ref<TrafficCar>& c : manager->cars) {
        // A car is checked only in the first frame it is listed, and seen lasts across calls. Cars
        // that later drive into view, or are left behind when the target moves, therefore don't
        // fail the checks made for new cars.
        if (!c || seen.contains(c.get())) continue;
        seen.insert(c.get());
        const Vector3 p = c->transform().position();
        const float away = distance(p, target->transform().position());
        EXPECT_FALSE(manager->inSight(p, c->transform().forward())) << "popped in on screen";
        EXPECT_GE(away, manager->spawnDistance);
        EXPECT_LE(away, manager->keepDistance);
        for (const Ref<TrafficCar>& other : manager->cars) {
          if (other && other != c) {
            EXPECT_GE(distance(other->transform().position(), p), manager->carSpacing);
          }
        }
      }
    }
  }

  Object* target = nullptr;
  Object* camera = nullptr;
  TrafficManager* manager = nullptr;
  std::vector<Ref<TrafficLoop>> manager_loops;
  std::set<const TrafficCar*> seen;
};

// At 50 steps a second, the first run lasts five seconds and the second one minute.
TEST_F(TrafficManagers, FillTheLoopsOutOfSightAndApart) {
  manager->loops = manager_loops;
  runChecking(5 * 50);
  EXPECT_EQ(manager->drivingCount(), 8);
  EXPECT_EQ(manager->cars.size(), 8u);
  runChecking(60 * 50);
  EXPECT_EQ(manager->drivingCount(), 8) << "a minute later";
}

TEST_F(TrafficManagers, SightIsTheScreenUnlessABuildingHidesTheCar) {
  const struct {
    const char* name;
    Vector3 at;
    bool seen;
  } cases[] = {
      {"ahead on screen", {0, 0, 40}, true},        {"behind the camera", {0, 0, -60}, false},
      {"far off to the side", {120, 0, 10}, false}, {"behind a building", {0, 0, 90}, false},
      {"behind a parked body", {10, 0, 90}, true},
  };
  // The building spans z 62 to 78 and is 20 m high. A line from the camera at (0, 20, -25) to the
  // point (0, 0, 90) is about 4.9 m up when it reaches the near face, so it is blocked.
  box("building", {0, 10, 70}, {16, 20, 16});
  Object& parked = box("parked", {10, 1, 70}, {3, 2, 3}).object();
  parked.addComponent<RigidBody>().setIsKinematic(true);
  steps(1);
  for (const auto& c : cases) EXPECT_EQ(manager->inSight(c.at, {1, 0, 0}), c.seen) << c.name;
}

TEST_F(TrafficManagers, DropHiddenAndDestroyedCarsAndNeverShowThemAgain) {
  manager->loops = manager_loops;
  runChecking(5 * 50);
  ASSERT_EQ(manager->cars.size(), 8u);
  // These are copies of the references, since the manager's own list changes while the frames run.
  // A reference to a destroyed car turns false, while the hidden car must still exist.
  Ref<TrafficCar> hidden = manager->cars[0];
  Ref<TrafficCar> destroyed = manager->cars[1];
  hidden->object().setActive(false);
  world->destroy(destroyed->object());
  runChecking(5 * 50);
  EXPECT_EQ(manager->drivingCount(), 8);
  for (const Ref<TrafficCar>& c : manager->cars) EXPECT_NE(c, hidden);
  EXPECT_FALSE(destroyed);
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->object().activeInHierarchy()) << "left hidden, not reused";
}

TEST_F(TrafficManagers, WrecksDoNotCountAsTraffic) {
  manager->loops = manager_loops;
  runChecking(5 * 50);
  manager->cars[0]->wreck();
  manager->cars[1]->wreck();
  runChecking(5 * 50);
  EXPECT_EQ(manager->drivingCount(), 8);
  // The list holds 8 driving cars plus the 2 wrecks. drivingCount leaves wrecks out, which is why
  // replacements arrive before the wrecks are gone.
  EXPECT_EQ(manager->cars.size(), 10u) << "the wrecks stay until far and unseen";
}

TEST_F(TrafficManagers, RemoveFarCarsOnceUnseenAndFillAroundTheNewTarget) {
  addLoops({600, 0, 0});
  manager->loops = manager_loops;
  runChecking(5 * 50);
  std::vector<Ref<TrafficCar>> first = manager->cars;
  target->transform().setPosition({600, 0, 0});
  camera->transform().setPosition({600, 20, -25});
  runChecking(5 * 50);
  // The old loops reach x = 100 at most, so their cars are at least about 500 m from the new
  // target, well past the removeDistance of 160.
  for (const Ref<TrafficCar>& c : first) EXPECT_FALSE(c) << "removed, 600 m away";
  EXPECT_EQ(manager->drivingCount(), 8);
  for (const Ref<TrafficCar>& c : manager->cars)
    EXPECT_LT(distance(c->transform().position(), target->transform().position()), 160);
}

TEST_F(TrafficManagers, ClearedWithNoCarsToKeepTheStreetsStayEmpty) {
  manager->loops = manager_loops;
  runChecking(5 * 50);
  std::vector<Ref<TrafficCar>> kept = manager->cars;
  // The count must drop to zero before the frames run, or the manager would fill the streets again
  // after Clear.
  manager->carCount = 0;
  manager->Clear();
  runChecking(5 * 50);
  for (const Ref<TrafficCar>& c : kept) EXPECT_FALSE(c);
  EXPECT_TRUE(manager->cars.empty());
}

TEST_F(TrafficManagers, WithoutATargetNothingHappens) {
  manager->loops = manager_loops;
  // Only the manager loses its target here. runChecking measures from the fixture's own pointer,
  // which stays valid.
  manager->target.reset();
  runChecking(60);
  EXPECT_TRUE(manager->cars.empty());
  manager->SetTarget(target);
  runChecking(5 * 50);
  EXPECT_EQ(manager->drivingCount(), 8);
}

}  // namespace
}  // namespace mc::test
