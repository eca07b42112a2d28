/*
 * Checks ray casts, sphere casts, overlaps and collider bounds against small scenes whose
 * distances can be worked out by hand. One fixture lines up a trigger and two solid boxes on
 * different layers along +z, so that masks, trigger modes and ranges each change which box is
 * found; the other has one huge ground box that tests precision far from the origin. Both
 * constructors run one step before the first query. Several tests then change a collider and query
 * again without a step, to show that the change is seen at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/math/math_expect.h"
#include "platform/physics/physics_scene.h"

namespace mc::test {
namespace {

// Along +z from the origin: a trigger at z = 3 (layer 0), a box at z = 5 (layer 8) and a box
// at z = 8 (layer 9), each one metre deep.
class PhysicsQueries : public PhysicsScene {
 protected:
  // The order of creation matters: the overlap test expects gate, near, far in this order. The
  // masks in the tests rely on layers 0, 8 and 9.
  PhysicsQueries() {
    gate = &box("gate", {0, 0, 3});
    gate->setIsTrigger(true);
    near = &box("near", {0, 0, 5}, Vector3::one(), 8);
    far = &box("far", {0, 0, 8}, Vector3::one(), 9);
    steps(1);
  }
  // A miss becomes "none", so hits and misses compare alike in the tables.
  static std::string nameOf(const std::optional<RaycastHit>& hit) {
    return hit ? hit->collider->object().name() : "none";
  }
  static std::vector<std::string> names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    out.reserve(cs.size());
    for (Collider* c : cs) out.push_back(c->object().name());
    return out;
  }

  BoxCollider* gate;
  BoxCollider* near;
  BoxCollider* far;
};

TEST_F(PhysicsQueries, RaycastReportsTheNearestHit) {
  // The direction has length 2, yet the distance comes back in metres: the near box's front face
  // is at 5 - 0.5 = 4.5.
  auto hit = physics().raycast({0, 0, 0}, {0, 0, 2}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  expectNear(hit->point, {0, 0, 4.5f}, 1e-3f);
  expectNear(hit->normal, {0, 0, -1}, 1e-3f);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_EQ(hit->transform, &near->transform());
  EXPECT_EQ(hit->rigidBody, nullptr);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 4.4f)) << "too short";
  EXPECT_FALSE(physics().raycast({0, 0, 0}, Vector3::zero(), 100)) << "no direction";
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, -1})) << "nothing behind";
}

struct MaskCase {
  LayerMask mask;
  TriggerMode triggers;
  const char* expected;
};

class PhysicsQueryMasks : public PhysicsQueries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(PhysicsQueryMasks, RaycastSeesOnlyMaskedLayersAndTriggersWhenAsked) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(nameOf(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers)), c.expected);
}

// A collider left out by mask or trigger mode does not block the ray: with layer 9 alone it passes
// the gate and the near box and finds the far one at either trigger mode.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsQueryMasks,
                         ::testing::Values(MaskCase{kAllLayers, TriggerMode::Ignore, "near"},
                                           MaskCase{kAllLayers, TriggerMode::Include, "gate"},
                                           MaskCase{1u << 9, TriggerMode::Ignore, "far"},
                                           MaskCase{1u << 9, TriggerMode::Include, "far"},
                                           MaskCase{1u << 0, TriggerMode::Include, "gate"},
                                           MaskCase{(1u << 8) | (1u << 9), TriggerMode::Include,
                                                    "near"},
                                           MaskCase{1u << 4, TriggerMode::Include, "none"},
                                           MaskCase{0, TriggerMode::Include, "none"}));

TEST_F(PhysicsQueries, RaycastAllListsEveryHitNearestFirst) {
  auto hits = physics().raycastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, TriggerMode::Include);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, gate);
  EXPECT_EQ(hits[1].collider, near);
  EXPECT_EQ(hits[2].collider, far);
  EXPECT_NEAR(hits[2].distance, 7.5f, 1e-3f);
  EXPECT_EQ(physics().raycastAll({0, 0, 0}, {0, 0, 1}, 100, 1u << 9).size(), 1u);
}

TEST_F(PhysicsQueries, LayerChangesReachQueriesAtOnce) {
  // No step runs between the change and the query.
  near->object().setLayer(9);
  EXPECT_EQ(nameOf(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 8)), "none");
}

TEST_F(PhysicsQueries, ColliderRaycastTestsThatColliderAlone) {
  // The far box's front face is at 8 - 0.5 = 7.5, beyond the 7 m cast below but within the 100 m
  // one.
  auto hit = physics().raycast(*far, {0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit) << "the boxes in front do not block it";
  EXPECT_EQ(hit->collider, far);
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
  EXPECT_TRUE(physics().raycast(*gate, {0, 0, 0}, {0, 0, 1}, 100)) << "triggers too";
  EXPECT_FALSE(physics().raycast(*far, {0, 0, 0}, {0, 0, 1}, 7)) << "too short";
  EXPECT_FALSE(physics().raycast(*far, {0, 2, 0}, {0, 0, 1}, 100)) << "passes above";

  // Queried with no step since its creation; its top face is at -10 + 0.5 = -9.5.
  BoxCollider& fresh = box("fresh", {0, -10, 0}, {4, 1, 4});
  auto down = physics().raycast(fresh, {1, 0, 1}, Vector3::down(), 500);
  ASSERT_TRUE(down) << "a collider created this frame is tested as it is";
  EXPECT_NEAR(down->point.y, -9.5f, 1e-3f);
  expectNear(down->normal, Vector3::up(), 1e-3f);
  fresh.setEnabled(false);
  EXPECT_FALSE(physics().raycast(fresh, {1, 0, 1}, Vector3::down(), 500)) << "disabled";
}

TEST_F(PhysicsQueries, SphereCastStopsWhereTheSphereFirstTouches) {
  // The distance is how far the sphere's centre travels, 4.5 - 0.5 = 4, while the point lies on
  // the box's face at z = 4.5. The 3.9 m cast below therefore ends just short.
  auto hit = physics().sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-2f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-2f);
  expectNear(hit->normal, {0, 0, -1}, 1e-2f);
  EXPECT_EQ(nameOf(physics().sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, kAllLayers,
                                        TriggerMode::Include)),
            "gate");
  EXPECT_EQ(nameOf(physics().sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, 1u << 9)), "far");
  EXPECT_FALSE(physics().sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 3.9f));
  // The sphere's lowest point is at y = 0.9 - 0.5 = 0.4, only 0.1 m under the box's top.
  EXPECT_EQ(nameOf(physics().sphereCast({0, 0.9f, 0}, 0.5f, {0, 0, 1}, 100)), "near")
      << "grazes the top edge";
  EXPECT_EQ(nameOf(physics().sphereCast({0, 0, 5}, 0.5f, {0, 0, 1}, 100)), "far")
      << "the box it starts in is not hit";
}

TEST_F(PhysicsQueries, OverlapSphereFindsTouchedCollidersInRegistrationOrder) {
  // The gap between the boxes runs from z = 5.5 to 7.5. Around 6.5 a radius of 1.1 spans 5.4 to
  // 7.6 and touches both; 0.9 spans 5.6 to 7.4 and touches neither.
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 6.5f}, 1.1f)),
            (std::vector<std::string>{"near", "far"}));
  // The sphere spans z = 2.4 to 5.6, so it meets the gate as well, which is listed only when
  // triggers are asked for.
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 4}, 1.6f, kAllLayers, TriggerMode::Include)),
            (std::vector<std::string>{"gate", "near"}));
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 4}, 1.6f)), (std::vector<std::string>{"near"}));
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 6.5f}, 1.1f, 1u << 9)),
            (std::vector<std::string>{"far"}));
  EXPECT_TRUE(physics().overlapSphere({0, 0, 6.5f}, 0.9f).empty()) << "in the gap";
  EXPECT_TRUE(physics().checkSphere({0, 0, 5}, 0.1f)) << "inside a box";
  EXPECT_FALSE(physics().checkSphere({0, 0, 6.5f}, 0.9f));
  EXPECT_FALSE(physics().checkSphere({0, 0, 3}, 0.2f)) << "only a trigger there";
}

TEST_F(PhysicsQueries, RemovedCollidersLeaveQueriesAtOnce) {
  // Disabling shows in queries with no step in between; the destroyed box is checked after one.
  near->setEnabled(false);
  EXPECT_EQ(nameOf(physics().raycast({0, 0, 0}, {0, 0, 1}, 100)), "far");
  EXPECT_EQ(names(physics().overlapSphere({0, 0, 6.5f}, 1.1f)), (std::vector<std::string>{"far"}));
  world->destroy(far->object());
  steps(1);
  EXPECT_EQ(nameOf(physics().raycast({0, 0, 0}, {0, 0, 1}, 100)), "none");
}

TEST_F(PhysicsQueries, CompoundHitsNameTheChildColliderAndItsBody) {
  // The arm is a child without a body of its own, so its box belongs to the root's body, yet a hit
  // still names the arm's collider.
  Object& root = object("body", {0, 10, 0});
  RigidBody& rb = root.addComponent<RigidBody>();
  rb.setIsKinematic(true);
  auto& own = root.addComponent<SphereCollider>();
  Object& arm = object("arm", {2, 10, 0}, &root.transform());
  arm.setLayer(5);
  auto& armBox = arm.addComponent<BoxCollider>();
  steps(1);
  auto hit = physics().raycast({2, 20, 0}, Vector3::down(), 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &armBox);
  EXPECT_EQ(hit->rigidBody, &rb);
  EXPECT_NEAR(hit->point.y, 10.5f, 1e-3f);
  EXPECT_EQ(nameOf(physics().raycast({0, 20, 0}, Vector3::down(), 20)), "body");
  // Every layer but the arm's 5; the root's layer plays no part in filtering the arm.
  EXPECT_FALSE(physics().raycast({2, 20, 0}, Vector3::down(), 20, ~(1u << 5)))
      << "the child's own layer filters it";
  // From x = 1 the sphere reaches 0.4 to 1.6; the arm's box begins at 1.5.
  EXPECT_EQ(names(physics().overlapSphere({1, 10, 0}, 0.6f)),
            (std::vector<std::string>{"body", "arm"}));

  // Relative to the root at (0, 10, 0) this puts the arm at (0, 10, 3), so the old ray misses and
  // one at z = 3 hits.
  arm.transform().setLocalPosition({0, 0, 3});  // the arm swings round: the compound follows
  steps(1);
  EXPECT_FALSE(physics().raycast({2, 20, 0}, Vector3::down(), 20));
  EXPECT_EQ(nameOf(physics().raycast({0, 20, 3}, Vector3::down(), 20)), "arm");
  (void)own;
}

// A ground box 10 km wide and 1 m deep whose top face is y = 0.
class LargeBoxQueries : public PhysicsScene {
 protected:
  LargeBoxQueries() {
    ground = &box("ground", {0, -0.5f, 0}, {10000, 1, 10000});
    steps(1);
  }
  BoxCollider* ground;
};

TEST_F(LargeBoxQueries, RaysHitTheTopFaceAnywhereAtAnyAngle) {
  struct Case {
    Vector3 origin;
    Vector3 direction;
  };
  const Case cases[] = {
      {{0, 10, 0}, Vector3::down()},
      {{1234.5f, 2, -3210.25f}, Vector3::down()},
      {{4999, 50, 4999}, Vector3::down()},
      {{-4999.95f, 0.5f, 4999.95f}, Vector3::down()},  // near a corner
      {{4999.99f, 1, 0}, Vector3::down()},             // near an edge
      {{0, 1000, 0}, Vector3::down()},                 // from high above
      {{0, 10, 0}, {1, -1, 0}},
      {{-2000, 1, 300}, {1, -0.01f, 0.2f}},  // grazing: 100 m out for each metre down
      {{3000, 0.05f, -3000}, {-1, -0.001f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "from " << c.origin.x << ", " << c.origin.y << ", " << c.origin.z);
    const Vector3 d = c.direction.normalized();
    // The ray sinks by -d.y for each metre it travels, so it meets y = 0 after origin.y / -d.y.
    // From (0, 10, 0) along (1, -1, 0) that is 10 / 0.7071 = 14.14 m, at x = 10. Directions must
    // point downward for this to hold.
    const float distance = c.origin.y / -d.y;
    const Vector3 expected = c.origin + d * distance;
    // Each ray is cast against the whole world and against the box alone, and both must agree with
    // the computed hit.
    for (int collider = 0; collider < 2; ++collider) {
      auto hit = collider ? physics().raycast(*ground, c.origin, c.direction, 20000)
                          : physics().raycast(c.origin, c.direction, 20000);
      EXPECT_TRUE(hit) << (collider ? "against the collider alone" : "against the world");
      // Moves on instead of ending the test, so one missed ray does not hide the results of the
      // others.
      if (!hit) continue;
      EXPECT_EQ(hit->collider, ground);
      // The tolerance is 1 mm up to 100 m and grows with distance beyond that, to 1 cm at 1000 m,
      // as float precision falls.
      EXPECT_NEAR(hit->distance, distance, 1e-3f * std::max(1.0f, distance / 100));
      expectNear(hit->point, expected, 2e-3f * std::max(1.0f, distance / 100));
      expectNear(hit->normal, Vector3::up(), 1e-4f);
    }
    auto all = physics().raycastAll(c.origin, c.direction, 20000);
    EXPECT_EQ(all.size(), 1u);
    if (!all.empty()) {
      EXPECT_NEAR(all[0].distance, distance, 1e-3f * std::max(1.0f, distance / 100));
    }
  }
  EXPECT_FALSE(physics().raycast({5000.5f, 10, 0}, Vector3::down(), 100)) << "past the edge";
  EXPECT_FALSE(physics().raycast({0, 10, 0}, Vector3::down(), 9.9f)) << "too short";
}

TEST_F(LargeBoxQueries, SphereCastsStopOnTheTopFace) {
  for (Vector3 origin : {Vector3{0, 10, 0}, Vector3{4321, 3, -4321}, Vector3{-4999, 20, 10}}) {
    SCOPED_TRACE(::testing::Message() << "from x " << origin.x);
    auto hit = physics().sphereCast(origin, 0.5f, Vector3::down(), 1000);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    // The sphere stops with its centre one radius above the face: from y = 3 it travels 2.5 m.
    EXPECT_NEAR(hit->distance, origin.y - 0.5f, 1e-2f);
    expectNear(hit->point, {origin.x, 0, origin.z}, 1e-2f);
    expectNear(hit->normal, Vector3::up(), 1e-3f);
  }
}

TEST_F(PhysicsQueries, BoundsCoverTheRotatedVolumeAndCollapseWhenDisabled) {
  Object& o = object("o", {1, 2, 3});
  o.transform().setRotation(Quaternion::euler(0, 45, 0));
  o.transform().setLocalScale({2, 1, 1});
  auto& c = o.addComponent<BoxCollider>();
  c.setCenter({0, 1, 0});
  const Bounds b = c.bounds();
  expectNear(b.center, {1, 3, 3}, 1e-5f);
  // Scaled, the half sizes are 1 along x and 0.5 along z; turned by 45 degrees, each axis covers
  // (1 + 0.5) * 0.7071 = 1.06. The collider's centre is one up from the object's position.
  expectNear(b.extents, {1.5f * 0.70710678f * 1.0f + 0.0f, 0.5f, 1.5f * 0.70710678f}, 1e-4f);
  auto& capsule = o.addComponent<CapsuleCollider>();
  // Direction 1 stands the capsule along y, so half its height of 4 gives the extent of 2.
  capsule.setDirection(1);
  capsule.setHeight(4);
  capsule.setRadius(0.5f);
  EXPECT_NEAR(capsule.bounds().extents.y, 2.0f, 1e-5f);
  // Disabled bounds shrink to the object's position, without the collider's centre offset: y is 2
  // again, not 3.
  c.setEnabled(false);
  expectNear(c.bounds().center, {1, 2, 3});
  expectNear(c.bounds().extents, Vector3::zero());
}

}  // namespace
}  // namespace mc::test
