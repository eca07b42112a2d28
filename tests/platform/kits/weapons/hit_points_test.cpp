/*
 * Checks how hit points are lost and what death does, first with the kit's own HitPoints and then
 * with a derived Receiver that changes the rules. Receiver is registered through reflection, so
 * scene text can create it by name. Damage then reaches it by a launcher's shot, an explosion and
 * a call through the method table, and all three must end in its override.
 */
#include <gtest/gtest.h>

#include "platform/core/reflect.h"
#include "platform/kits/weapons/weapons_scene.h"

namespace mc::test {

// A game's own receiver: takes hits down to below zero, keeps its object on death and
// counts deaths; its activation refills the hit points.
class Receiver : public HitPoints {
  MC_COMPONENT(Receiver)
 public:
  int deaths = 0;
  void onEnable() { hp = HP; }
  void ApplyDamage(int damage) override {
    // Only values below zero block a hit, so a hit taken at exactly 0 still counts and calls Dead
    // again.
    if (hp < 0) return;
    hp -= damage;
    if (hp <= 0) Dead();
  }
  void Dead() override { ++deaths; }
};

// Inheriting the HitPoints reflection lets scene data set HP on a Receiver and lets ApplyDamage be
// found by name, although only deaths is registered here.
MC_REFLECT(Receiver) {
  t.inherit<HitPoints>().field("deaths", &Receiver::deaths);
}

namespace {

class HitPointsTest : public WeaponScene {};

TEST_F(HitPointsTest, KitDeathRunsOnceAndRemovesTheObject) {
  HitPoints& h = target("crate", {0, 0, 0}, Vector3::one());
  Ref<Object> crate(&h.object());
  // The second hit brings 100 down to 0. The third must leave it there and not reach -50.
  for (int hit : {50, 50, 50}) h.ApplyDamage(hit);
  EXPECT_EQ(h.hp, 0) << "hits on the dead are ignored";
  frames(1);
  EXPECT_FALSE(crate);
}

// The derived class's hooks are what the kit's projectiles, explosions and the method table
// (runner `call`, scene bindings) reach; its inherited fields load from scene data.
TEST_F(HitPointsTest, DerivedReceiverIsDispatchedByEveryCaller) {
  ASSERT_TRUE(load(R"([
    { "name": "robot", "position": [0, 1, 10],
      "components": [ { "type": "BoxCollider", "fields": { "size": [2, 2, 2] } },
                      { "type": "Receiver", "fields": { "HP": 60 } } ] },
    { "name": "gun", "position": [0, 1, 0],
      "components": [ { "type": "WeaponLauncher", "fields": { "projectile": "Shot" } } ] },
    { "name": "bomb", "position": [0, 1, 12],
      "components": [ { "type": "AreaExplosion",
                        "fields": { "radius": 3, "damage": 25, "falloff": false, "delay": -1 } } ] }
  ])")
                  .empty());
  Receiver& r = *world->find("robot")->getComponent<Receiver>();
  EXPECT_EQ(r.hp, 60) << "the kit's awake still runs for the derived class";
  settle();
  // The shot takes 25 off 60. The bomb at z = 12 is 1 m from the robot's far face, within its
  // radius of 3, and takes another 25, leaving 10.
  ASSERT_TRUE(world->find("gun")->getComponent<WeaponLauncher>()->shoot());
  steps(3);
  EXPECT_EQ(r.hp, 35);
  world->find("bomb")->getComponent<AreaExplosion>()->Explode();
  EXPECT_EQ(r.hp, 10);
  const MethodInfo* apply = r.type().method("ApplyDamage");
  ASSERT_NE(apply, nullptr);
  // From 10 the hits give 0 with a first death, then -25 with a second, and the last one is
  // ignored.
  for (int hit : {10, 25, 25}) apply->call(&r, Arg{hit}, nullptr);
  EXPECT_EQ(r.hp, -25) << "the derived rule: a hit at 0 counts, one below 0 is ignored";
  EXPECT_EQ(r.deaths, 2);
  // The kit's own death removes an object within one frame, so surviving two shows that the
  // override replaced it.
  frames(2);
  EXPECT_NE(world->find("robot"), nullptr) << "the derived death keeps the object";

  r.object().setActive(false);
  r.object().setActive(true);
  EXPECT_EQ(r.hp, 60) << "the derived class's own moment runs";
}

TEST_F(HitPointsTest, NoHitPointsIsRejectedAtLoad) {
  auto errors = load(R"([{ "name": "x", "components": [ { "type": "HitPoints",
      "fields": { "HP": 0 } } ] }])");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("fields.HP: expected at least 1 hit point, found 0"), std::string::npos);
}

}  // namespace
}  // namespace mc::test
