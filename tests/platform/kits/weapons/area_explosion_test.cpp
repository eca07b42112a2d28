/*
 * Sets off AreaExplosion objects near targets and physics bodies, then reads the remaining hit
 * points and velocities. The blast helper creates an explosion that waits for an explicit
 * Explode() call, and the last test gives it a delay to let it go off by itself.
 */
#include <gtest/gtest.h>

#include "platform/kits/weapons/weapons_scene.h"

namespace mc::test {
namespace {

class Explosions : public WeaponScene {
 protected:
  AreaExplosion& blast(Vector3 at, bool falloff) {
    Object& o = object("blast", at);
    auto& e = o.addComponent<AreaExplosion>();
    e.radius = 5;
    e.damage = 50;
    e.force = 10;
    e.falloff = falloff;
    e.delay = -1;
    return e;
  }
};

// Boxes of size 1 whose near faces stand 0, 2.5 and 4.5 m from the centre, one outside.
TEST_F(Explosions, DamageFallsOffWithTheDistanceOfTheNearestFace) {
  struct Case {
    bool falloff;
    std::array<int, 4> hp;
  };
  // With falloff the damage is 50 × (1 - distance / 5): 50 at 0 m, 25 at 2.5 m and 5 at 4.5 m.
  // Without it, targets inside the radius lose the full 50. The fourth box's near face is at 7.5
  // m, out of reach.
  for (Case c : {Case{true, {50, 75, 95, 100}}, Case{false, {50, 50, 50, 100}}}) {
    freshWorld();
    std::array<HitPoints*, 4> t = {
        &target("a", {0.5f, 0, 0}, Vector3::one()), &target("b", {3, 0, 0}, Vector3::one()),
        &target("c", {0, 0, -5}, Vector3::one()), &target("d", {8, 0, 0}, Vector3::one())};
    settle();
    blast({0, 0, 0}, c.falloff).Explode();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t[i]->hp, c.hp[i]) << i << " falloff " << c.falloff;
  }
}

TEST_F(Explosions, EachBodyAndReceiverIsStruckOnceWhateverItsColliders) {
  // single and twin mirror each other across the blast, so equal speeds show that twin's three
  // colliders brought one push, not three. Its nearest surface is 1.5 m away, hence 50 × (1 - 1.5
  // / 5) = 35 damage.
  RigidBody& single = ball("single", {2, 0, 0});
  single.setUseGravity(false);
  RigidBody& twin = ball("twin", {-2, 0, 0});
  twin.setUseGravity(false);
  twin.object().addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
  Object& part = object("part", {-2, 0, 1}, &twin.transform());
  part.addComponent<SphereCollider>().setRadius(0.2f);
  HitPoints& h = twin.object().addComponent<HitPoints>();
  RigidBody& fixed = ball("fixed", {0, 0, 2});
  fixed.setIsKinematic(true);
  settle();
  blast({0, 0, 0}, true).Explode();
  steps(1);
  EXPECT_LT(twin.velocity().x, 0);
  EXPECT_NEAR(-twin.velocity().x, single.velocity().x, 0.05f * single.velocity().x);
  EXPECT_EQ(h.hp, 100 - 35) << "its nearest collider counts, once";
  EXPECT_EQ(fixed.velocity(), Vector3::zero());
}

TEST_F(Explosions, DelayedBlastWaitsAndRemovesItself) {
  HitPoints& t = target("t", {0, 0, 1}, Vector3::one());
  AreaExplosion& e = blast({0, 0, 0}, false);
  e.delay = 0.5f;
  e.lifeTime = 0;
  Ref<Object> o(&e.object());
  runFor(0.45f);
  EXPECT_EQ(t.hp, 100);
  runFor(0.1f);
  EXPECT_EQ(t.hp, 50);
  EXPECT_FALSE(o);
}

}  // namespace
}  // namespace mc::test
