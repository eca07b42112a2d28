/*
 * Drives weapon launchers inside a small physics world and checks when they fire, where their
 * shots start and what those shots hurt. The base fixture builds launchers, targets and templates;
 * a test sets the launcher's public fields, calls shoot() and then advances the world by frames or
 * physics steps. Time moves only when the world is advanced, so the order of shoot and frame calls
 * decides which moment a shot belongs to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/kits/weapons/weapons_scene.h"

namespace mc::test {
namespace {

class Launchers : public WeaponScene {
 protected:
  // Calls shoot every frame for `seconds` at 60 frames a second; returns the shots fired.
  int holdFire(WeaponLauncher& l, float seconds) {
    int fired = 0;
    // Rounding keeps the frame count whole when seconds * 60 is not exact: 0.1 s gives 6 frames.
    for (long i = 0; i < std::lround(seconds * 60); ++i) {
      // The bool result adds 0 or 1. Shooting before the frame advances puts the first try at the
      // very start of the hold.
      fired += l.shoot();
      world->frame(1.0f / 60);
    }
    return fired;
  }
};

TEST_F(Launchers, HeldFireKeepsTheIntervalAndAPauseHoldsIt) {
  WeaponLauncher& l = launcher("gun", {0, 1, 0});
  l.fireInterval = 0.1f;
  // 60 frames with a shot every 6: frames 0, 6, ... 54 make 10, and the next is due just as the
  // hold ends.
  EXPECT_EQ(holdFire(l, 1), 10) << "the first shot at once, then one every 0.1 s";
  // With time standing still, even a shot already due must stay in the launcher.
  world->setTimeScale(0);
  EXPECT_EQ(holdFire(l, 1), 0);
  world->setTimeScale(1);
  // 30 frames: one shot at once, then frames 6, 12, 18 and 24.
  EXPECT_EQ(holdFire(l, 0.5f), 5) << "the shot due in the pause leaves at once, then the cadence";
}

// A fresh press fires once the interval since the last shot has passed, never on the cadence
// of an earlier burst; only fire held through the due time keeps the cadence.
TEST_F(Launchers, AFreshPressWaitsTheWholeIntervalSinceTheLastShot) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> held;  // [from, to) seconds with the button down
    std::vector<double> shots;
  };
  // The second case tells the two rules apart: the old cadence of 0, 1.2, 2.4 would delay the
  // press at 2.0 until 2.4, while the expected shot leaves at 2.0 and the next at 3.2.
  const Case cases[] = {
      {"first press late in the level", {{0.9f, 3.0f}}, {0.9, 2.1}},
      {"re-press after the interval", {{0, 0.1f}, {2.0f, 3.5f}}, {0, 2.0, 3.2}},
      {"re-press inside the interval", {{0, 0.1f}, {0.5f, 2.5f}}, {0, 1.2, 2.4}},
      {"held throughout", {{0, 2.5f}}, {0, 1.2, 2.4}},
  };
  for (const Case& c : cases) {
    // Restarts the clock, since the expected times count from zero.
    freshWorld();
    WeaponLauncher& l = launcher("launcher", {0, 1, 0});
    l.fireInterval = 1.2f;
    std::vector<double> shots;
    for (int frame = 0; frame < 4 * 60; ++frame) {
      const double now = world->time().time;
      bool down = false;
      // The small margin lets a summed frame time that lands a hair short of a bound count as
      // having reached it.
      for (auto [from, to] : c.held) down |= now + 1e-6 >= from && now + 1e-6 < to;
      if (down && l.shoot()) shots.push_back(now);
      world->frame(1.0f / 60);
    }
    // Must stop on a mismatch, because the loop below indexes the expected times by the shots
    // fired.
    ASSERT_EQ(shots.size(), c.shots.size()) << c.what;
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i], c.shots[i], 1e-3) << c.what;
  }
}

TEST_F(Launchers, LimitedAmmunitionRunsOutAndCanBeRefilled) {
  WeaponLauncher& l = launcher("gun", {0, 1, 0});
  // No interval means one shot per frame, so ammunition is the only limit: 30 frames yield 3
  // shots.
  l.fireInterval = 0;
  l.unlimitedAmmunition = false;
  l.ammunition = 3;
  EXPECT_EQ(holdFire(l, 0.5f), 3);
  EXPECT_EQ(l.ammunition, 0);
  l.addAmmunition(2);
  EXPECT_EQ(holdFire(l, 0.5f), 2);
  l.unlimitedAmmunition = true;
  // The count is at 0 here, yet all 6 frames fire.
  EXPECT_EQ(holdFire(l, 0.1f), 6);
}

TEST_F(Launchers, HiddenOrDisabledLauncherDoesNotFire) {
  WeaponLauncher& l = launcher("gun", {0, 1, 0});
  l.setEnabled(false);
  EXPECT_FALSE(l.shoot());
  l.setEnabled(true);
  l.object().setActive(false);
  EXPECT_FALSE(l.shoot());
  EXPECT_EQ(count("Shot"), 0);
}

TEST_F(Launchers, ShotsLeaveTheMuzzleWithinTheSpreadCone) {
  Object& muzzle = object("muzzle", {1, 2, 3});
  muzzle.transform().setEulerAngles({0, 90, 0});  // along +x
  for (float spread : {0.0f, 10.0f}) {
    // The launcher stands away from the muzzle, so shots starting at (1, 2, 3) show that the
    // muzzle sets the origin.
    WeaponLauncher& l = launcher("gun", {0, 0, 0});
    l.muzzle = &muzzle;
    l.shotsPerFire = 8;
    l.spread = spread;
    ASSERT_TRUE(l.shoot());
    std::vector<Object*> shots = world->findAllWithTag("Shot");
    ASSERT_EQ(shots.size(), 8u);
    float widest = 0;
    for (Object* s : shots) {
      EXPECT_EQ(s->transform().position(), Vector3(1, 2, 3));
      // The muzzle points along +x, so forward.x is the cosine of the deviation. Rounding could
      // push it past 1, where acos gives NaN, hence the clamp.
      const float angle = std::acos(std::clamp(s->transform().forward().x, -1.0f, 1.0f)) * kRad2Deg;
      // The slack covers acos near 1: a cosine short by 6e-8 already reads as about 0.02 degrees.
      EXPECT_LE(angle, spread + 0.05f);
      widest = std::max(widest, angle);
    }
    if (spread > 0) {
      EXPECT_GT(widest, spread / 4) << "the pellets do spread";
    }
    // Leftover shots would make the second pass find 16 instead of 8.
    for (Object* s : shots) world->destroy(*s);
    world->destroy(l.object());
    frames(1);
  }
}

TEST_F(Launchers, ShotsPassTheBodyCarryingTheWeapon) {
  HitPoints& robot = target("robot", {0, 1, 0}, {2, 2, 2});
  HitPoints& wall = target("wall", {0, 1, 10}, {4, 4, 0.1f});
  // The gun hangs under the hand and the hand under the robot, so the shot starts behind its own
  // carrier and must cross it to reach the wall.
  Object& hand = object("hand", {0, 1, -2}, &robot.transform());
  settle();
  launcher("gun", {0, 1, -2}, "Shot", &hand.transform()).shoot();
  steps(3);
  EXPECT_EQ(robot.hp, 100);
  EXPECT_EQ(wall.hp, 75);
}

TEST_F(Launchers, MuzzleEffectAppearsAndGoes) {
  WeaponLauncher& l = launcher("gun", {0, 1, 0});
  l.muzzleEffect = templ("Spark");
  l.muzzleEffectLifeTime = 0.05f;
  l.shoot();
  EXPECT_EQ(count("Spark"), 1);
  runFor(0.1f);
  EXPECT_EQ(count("Spark"), 0);
}

// The rocket's impact effect is a blast: what stands next to the wall is hurt by it.
TEST_F(Launchers, ExplosiveShotHurtsAroundItsImpact) {
  target("wall", {0, 1, 20}, {6, 6, 0.5f});
  // The rocket flies along x = 0 and the box spans x 1.5 to 2.5, so only the blast can hurt it.
  HitPoints& bystander = target("bystander", {2, 1, 18}, Vector3::one());
  settle();
  launcher("launcher", {0, 1, 0}, "Rocket").shoot();
  runFor(1, kStep);
  EXPECT_LT(bystander.hp, 100);
  EXPECT_GT(bystander.hp, 60) << "fall-off: it stood away from the blast";
}

TEST_F(Launchers, MissingOrWrongProjectileIsRejectedAtLoad) {
  auto errors = load(R"([
    { "name": "a", "components": [ { "type": "WeaponLauncher" } ] },
    { "name": "b", "components": [ { "type": "WeaponLauncher",
        "fields": { "projectile": "Spark", "shotsPerFire": 0 } } ] }])");
  // One error for the missing projectile of "a" and two for "b": a bad field does not hide the
  // next one.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(
      errors[0],
      "range.json: objects[0].components[0].fields.projectile: expected a projectile template");
  EXPECT_NE(errors[1].find("expected a template with a Projectile component, found \"Spark\""),
            std::string::npos);
  EXPECT_NE(errors[2].find("shotsPerFire: expected at least 1 shot per fire"), std::string::npos);
}

}  // namespace
}  // namespace mc::test
