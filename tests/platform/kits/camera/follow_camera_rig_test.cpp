/*
 * Runs a camera rig against a target object and checks where the camera ends up: behind the
 * target's heading, on its way to a new target, or in front of a wall. The fixture sets the
 * distances but assigns no target, so each test that wants to follow calls SetTarget() itself.
 */
#include "platform/kits/camera/follow_camera_rig.h"

#include <gtest/gtest.h>

#include "platform/math/quaternion.h"
#include "platform/physics/physics_scene.h"

namespace mc::test {
namespace {

// A rig 10 m behind and 4 m over its target, looking at the point 2 m over it.
class FollowRig : public PhysicsScene {
 protected:
  void SetUp() override {
    target = &object("Target", {0, 0, 0});
    // Starts far from any follow position used below, so a rig that did not move would fail those
    // checks.
    rig = &object("Camera", {0, 50, 50}).addComponent<FollowCameraRig>();
    rig->distance = 10;
    rig->height = 4;
    rig->lookHeight = 2;
  }
  Vector3 camera() const { return rig->transform().position(); }

  Object* target = nullptr;
  FollowCameraRig* rig = nullptr;
};

TEST_F(FollowRig, WithoutDampingItSitsBehindTheTargetsHeading) {
  rig->positionDamping = 0;
  rig->headingDamping = 0;
  rig->SetTarget(target);
  frames(1);
  EXPECT_LT((camera() - Vector3{0, 4, -10}).magnitude(), 1e-3f);
  const Vector3 look = (Vector3{0, 2, 0} - camera()).normalized();
  EXPECT_GT(dot(rig->transform().forward(), look), 0.9999f);
  // A yaw of 90 degrees turns the heading to +x, so 10 m behind a target at x = 5 is x = -5.
  target->transform().setRotation(Quaternion::euler(0, 90, 0));
  target->transform().setPosition({5, 0, 0});
  frames(1);
  EXPECT_LT((camera() - Vector3{-5, 4, 0}).magnitude(), 1e-3f) << "behind it, facing +x";
}

TEST_F(FollowRig, ANewTargetIsReachedSmoothlyFromWhereTheCameraWas) {
  rig->SetTarget(target);
  frames(120);
  EXPECT_LT((camera() - Vector3{0, 4, -10}).magnitude(), 0.01f);
  Object& other = object("Other", {40, 0, 0});
  // Facing -x, this target has its back towards +x, which puts the final camera position at x = 40
  // + 10 = 50.
  other.transform().setRotation(Quaternion::euler(0, -90, 0));
  rig->SetTarget(&other);
  frames(1);
  const float firstStep = (camera() - Vector3{0, 4, -10}).magnitude();
  EXPECT_GT(firstStep, 0.1f);
  EXPECT_LT(firstStep, 10) << "no jump";
  runFor(4);
  EXPECT_LT((camera() - Vector3{50, 4, 0}).magnitude(), 0.05f);
}

TEST_F(FollowRig, ASphereCastKeepsItInFrontOfAWall) {
  // The wall is 1 m thick around z = -6, so it stands between the target and the wanted camera
  // position at z = -10.
  box("Wall", {0, 5, -6}, {20, 10, 1});
  steps(1);
  rig->positionDamping = 0;
  rig->headingDamping = 0;
  rig->radius = 0.5f;
  rig->SetTarget(target);
  frames(1);
  // The cast sphere has a radius of 0.5 and stops with its centre that far before the wall, at
  // about z = -5. The 0.49 leaves 1 cm of tolerance.
  EXPECT_GT(camera().z, -5.5f + 0.49f) << "the wall's front face is at z = -5.5";
  EXPECT_LT(camera().z, 0);
  // Only layer 5 is left in the mask, and the wall was never put on it.
  rig->mask = LayerMask{1 << 5};
  frames(1);
  EXPECT_NEAR(camera().z, -10, 1e-3f) << "a wall off the mask does not pull it";
}

TEST_F(FollowRig, WithoutATargetItLeavesTheCameraAlone) {
  frames(5);
  EXPECT_EQ(camera(), (Vector3{0, 50, 50}));
}

}  // namespace
}  // namespace mc::test
