/*
 * Fires Projectile objects along +z at targets placed in their path and checks what is hit, what
 * is passed and when the shot disappears. The shot helper sets speed, radius, mask and a damage of
 * 30, so a default target struck once is left with 70 hit points. Tests count in physics steps of
 * 0.02 s, and distances follow from speed × steps × 0.02. Two tests work on scene data instead,
 * covering the forms a hit mask may take and the values refused at load.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/kits/weapons/weapons_scene.h"

namespace mc::test {
namespace {

class Projectiles : public WeaponScene {
 protected:
  // A bare projectile at the origin flying down +z.
  Projectile& shot(float speed, float radius = 0, LayerMask mask = kAllLayers) {
    Object& o = object("shot", {0, 1, 0});
    o.setTag("Shot");
    auto& p = o.addComponent<Projectile>();
    p.speed = speed;
    p.radius = radius;
    p.hitMask = mask;
    p.damage = 30;
    return p;
  }
};

struct Sweep {
  float speed;
  float radius;
};

// Each physics step the whole step's path is swept, so a thin wall stops any speed.
TEST_F(Projectiles, ThinWallStopsShotsOfAnySpeedAndShape) {
  // At 5000 m/s one step covers 100 m, so both walls lie within a single sweep and the nearer one
  // has to win. The extra 0.1 s gives even the fastest shot several steps.
  for (Sweep s : {Sweep{20, 0}, Sweep{500, 0}, Sweep{5000, 0}, Sweep{500, 0.25f}}) {
    SCOPED_TRACE("speed " + std::to_string(s.speed) + " radius " + std::to_string(s.radius));
    freshWorld();
    HitPoints& wall = target("wall", {0, 1, 15}, {4, 4, 0.02f});
    HitPoints& behind = target("behind", {0, 1, 25}, {4, 4, 1});
    settle();
    Ref<Object> p(&shot(s.speed, s.radius).object());
    runFor(20.0f / s.speed + 0.1f, kStep);
    EXPECT_EQ(wall.hp, 70);
    EXPECT_EQ(behind.hp, 100);
    EXPECT_FALSE(p);
  }
}

TEST_F(Projectiles, FliesAtItsSpeedThenExpires) {
  Projectile& p = shot(10);
  p.lifeTime = 0.5f;
  Ref<Object> o(&p.object());
  steps(10);  // ten steps of 0.2 m
  EXPECT_NEAR(o->transform().position().z, 2, 1e-4f);
  // A life time of 0.5 s is 25 steps, and this makes 26 in total.
  steps(16);
  EXPECT_FALSE(o) << "gone after its life time, having flown 5 m";
}

TEST_F(Projectiles, HitMaskChoosesWhatStopsIt) {
  HitPoints& glass = target("glass", {0, 1, 5}, {4, 4, 0.1f}, 100, 9);
  HitPoints& wall = target("wall", {0, 1, 10}, {4, 4, 0.1f});
  settle();
  // The glass is on layer 9 and the mask clears that bit. Ten steps at 100 m/s cover 20 m, enough
  // to reach the wall at z = 10.
  shot(100, 0, ~(1u << 9));
  steps(10);
  EXPECT_EQ(glass.hp, 100);
  EXPECT_EQ(wall.hp, 70);
}

TEST_F(Projectiles, HitMasksInDataAreIntegersOrLayerNames) {
  const std::pair<const char*, LayerMask> cases[] = {
      {"-4101", static_cast<LayerMask>(-4101)},  // as the game's templates write them
      {"-1", kAllLayers},
      {"512", 1u << 9},
      {R"("Ground")", 1u << 9},
      {R"(["Enemy", "Ground", 3])", (1u << 8) | (1u << 9) | (1u << 3)},
  };
  for (const char* type : {"Projectile", "AreaExplosion"}) {
    for (auto [mask, expected] : cases) {
      SCOPED_TRACE(std::string(type) + " " + mask);
      const std::string data = std::string(R"([{"name": "w", "active": false, "components": [)") +
                               R"({"type": ")" + type + R"(", "fields": {"hitMask": )" + mask +
                               "}}]}]";
      ASSERT_EQ(load(data), std::vector<std::string>{});
      // The object just loaded is expected last in the world's list. It is destroyed and a frame
      // is run before the next case adds another.
      Object& o = *world->objects().back();
      const LayerMask read = std::string(type) == "Projectile"
                                 ? o.getComponent<Projectile>()->hitMask
                                 : o.getComponent<AreaExplosion>()->hitMask;
      EXPECT_EQ(read, expected);
      world->destroy(o);
      frames(1);
    }
  }
  EXPECT_NE(load(R"([{"components": [{"type": "Projectile", "fields": {"hitMask": "Sky"}}]}])")
                .front()
                .find("fields.hitMask: expected a layer name from layers.json"),
            std::string::npos);
}

TEST_F(Projectiles, HitLeavesItsEffectFacingBackAndPushesTheBody) {
  floor();
  RigidBody& crate = ball("crate", {0, 1, 6}, 1);
  settle();
  Projectile& p = shot(100);
  p.impactEffect = templ("Spark");
  p.impactEffectLifeTime = 0.1f;
  p.impactForce = 3;
  // The crate's near surface is at z = 5 and the shot covers 2 m a step, so it hits in the third
  // step. The effect lives 0.1 s, or five steps, so it is still there now and gone after six more.
  steps(5);
  Object* spark = world->findWithTag("Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_NEAR(spark->transform().position().z, 5, 0.01f);
  EXPECT_NEAR(spark->transform().forward().z, -1, 1e-3f);
  EXPECT_GT(crate.velocity().z, 2.5f);
  steps(6);
  EXPECT_EQ(count("Spark"), 0) << "removed after its life time";
}

TEST_F(Projectiles, GravityBendsThePathDownAndTheShotFacesItsFlight) {
  Projectile& p = shot(10);
  p.useGravity = true;
  steps(50);
  const Transform& t = p.transform();
  EXPECT_NEAR(t.position().z, 10, 0.01f);
  // Adding gravity once per step differs from the exact curve by about 0.1 m over this one second,
  // hence the tolerance. The flight direction is then near (0, -9.81, 10), whose normalised y is
  // about -0.7.
  EXPECT_NEAR(t.position().y, 1 - 0.5f * 9.81f, 0.15f);
  EXPECT_LT(t.forward().y, -0.6f);
}

// A gun held behind its own body's collider (a shield, an arm) shoots through it.
TEST_F(Projectiles, PassesThroughTheBodyThatFiredIt) {
  for (float radius : {0.0f, 0.3f}) {
    freshWorld();
    HitPoints& shooter = target("shooter", {0, 1, 3}, {2, 2, 1});
    HitPoints& wall = target("wall", {0, 1, 8}, {4, 4, 0.1f});
    settle();
    Projectile& p = shot(100, radius);
    // The owned shot passes the shooter and hits the wall, and the unowned one stops at the
    // shooter, so each target loses 30 once. If the owner were ignored, the shooter would lose 60
    // and the wall nothing.
    p.setOwner(&shooter.object());
    shot(100, radius);  // the same shot from someone else
    steps(10);
    EXPECT_EQ(shooter.hp, 70) << radius;
    EXPECT_EQ(wall.hp, 70) << radius;
  }
}

TEST_F(Projectiles, BadValuesAreRejectedAtLoad) {
  auto errors = load(R"([{ "name": "s", "components": [ { "type": "Projectile",
      "fields": { "lifeTime": 0, "radius": -1 } } ] }])");
  // Both bad fields are reported from one load, so checking does not stop at the first fault.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(
      errors[0],
      "range.json: objects[0].components[0].fields.lifeTime: expected a life time above 0 seconds");
}

}  // namespace
}  // namespace mc::test
