/*
 * Checks that a weapon selector shows one child of the hand at a time and passes shots on to that
 * child's launcher. SetUp loads the hand with its selector disabled and index 1 chosen, so each
 * test starts with everything hidden and enables the selector itself. Visibility is read back by
 * looking the children up by path.
 */
#include <gtest/gtest.h>

#include "platform/kits/weapons/weapons_scene.h"

namespace mc::test {
namespace {

class Selectors : public WeaponScene {
 protected:
  void SetUp() override {
    ASSERT_TRUE(load(R"([{ "name": "hand", "components": [ { "type": "WeaponSelector",
        "enabled": false, "fields": { "selected": 1 } } ],
      "children": [
        { "name": "pistol", "components": [ { "type": "WeaponLauncher", "fields": { "projectile": "Shot" } } ] },
        { "name": "rifle", "components": [ { "type": "WeaponLauncher", "fields": { "projectile": "Shot" } } ] },
        { "name": "torch" } ] }])")
                    .empty());
    selector = world->find("hand")->getComponent<WeaponSelector>();
  }
  // Joins the initials of the weapons that the path lookup finds; a hidden weapon is not found, so
  // "" means all are hidden.
  std::string shown() {
    std::string s;
    for (const char* n : {"pistol", "rifle", "torch"})
      if (world->find(std::string("hand/") + n)) s += n[0];
    return s;
  }
  WeaponSelector* selector = nullptr;
};

TEST_F(Selectors, OnlyTheSelectedWeaponIsShownWhileEnabled) {
  EXPECT_EQ(shown(), "") << "disabled in the scene: all hidden";
  EXPECT_EQ(selector->current(), nullptr);
  selector->enable(true);
  EXPECT_EQ(shown(), "r");
  selector->select(0);
  EXPECT_EQ(shown(), "p");
  // Valid indices run from 0 to 2; one past either end keeps the pistol.
  selector->select(3);
  selector->select(-1);
  EXPECT_EQ(shown(), "p") << "no weapon there: ignored";
  selector->select(2);
  EXPECT_EQ(shown(), "t");
  EXPECT_EQ(selector->current(), nullptr) << "a weapon without a launcher";
  EXPECT_FALSE(selector->shoot());
  selector->enable(false);
  // A choice made while disabled shows nothing yet but is kept for the next enable.
  selector->select(1);
  EXPECT_EQ(shown(), "");
  selector->enable(true);
  EXPECT_EQ(shown(), "r");
}

TEST_F(Selectors, ShootFiresTheSelectedWeapon) {
  selector->enable(true);
  EXPECT_TRUE(selector->shoot());
  EXPECT_EQ(world->find("hand/rifle")->getComponent<WeaponLauncher>()->shotsFired(), 1);
  // Calls by name must act like the direct ones: index 0 moves the next shot from the rifle to the
  // pistol.
  EXPECT_TRUE(selector->call("select", Arg{0}));
  EXPECT_TRUE(selector->call("shoot"));
  EXPECT_EQ(world->find("hand/pistol")->getComponent<WeaponLauncher>()->shotsFired(), 1);
  EXPECT_TRUE(selector->call("setEnabled", Arg{false}));
  EXPECT_FALSE(selector->shoot());
}

}  // namespace
}  // namespace mc::test
