/*
 * Loads small scenes, written as JSON values, and checks that those lacking a needed part are
 * refused with a message naming the exact place. Shared pieces and builder functions make a
 * complete scene, and each case leaves out or misdirects one thing. The same pieces are then
 * loaded whole, which shows that the errors come from the gaps and not from the pieces. Two asset
 * files are also read and compared with their expected records.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/scene_text.h"
#include "zone/zone_scene.h"

namespace mc::test {
namespace {

using ZoneData = ZoneScene;

// An empty result means the scene was accepted. The file name given here is the prefix of every
// message, which the comparisons below put back.
std::vector<std::string> load(World& world, const nlohmann::json& objects) {
  return loadObjectsText(world, "Zones.json", objects.dump());
}

nlohmann::json component(const std::string& type, const nlohmann::json& fields) {
  return {{"type", type}, {"fields", fields}};
}

// In these initialisers a list made up of name and value pairs becomes an object, and other lists
// become arrays. The three braces after "components" are thus an array holding one object with one
// pair, and {"floor"} is an array of one name. Dropping a brace level changes the JSON without a
// compile error.
const nlohmann::json kFloor = {{"id", "floor"}, {"components", {{{"type", "BoxCollider"}}}}};
const nlohmann::json kZone = {
    {"id", "zone"},
    {"components", {{{"type", "BoxCollider"}}, component("Zone", {{"floors", {"floor"}}})}}};
// The body and the capsule belong to a complete player; the bare controller in the test below has
// neither.
const nlohmann::json kPlayer = {
    {"id", "player"},
    {"components",
     {{{"type", "RigidBody"}}, {{"type", "CapsuleCollider"}}, {{"type", "ZonePlayerController"}}}}};

nlohmann::json gameObject(const nlohmann::json& fields) {
  return {{"id", "game"}, {"components", {component("Game", fields)}}};
}

TEST_F(ZoneData, ScenesTheZoneWorldCannotRunAreRejectedAtLoad) {
  // Without the box the zone is component 0, whereas in the scene without floors it is component
  // 1. The paths in the expected messages follow from these positions.
  const nlohmann::json noVolume = {{"id", "zone"},
                                   {"components", {component("Zone", {{"floors", {"floor"}}})}}};
  const nlohmann::json noFloors = {
      {"id", "zone"},
      {"components", {{{"type", "BoxCollider"}}, component("Zone", nlohmann::json::object())}}};
  const nlohmann::json bareController = {{"id", "player"},
                                         {"components", {{{"type", "ZonePlayerController"}}}}};
  // The object index in each message is the position in this list, so adding or reordering pieces
  // changes the expected text. The second case has no player, which moves the game object from
  // index 3 to 2.
  struct Case {
    nlohmann::json objects;
    std::string error;
  } cases[] = {
      {{kFloor, kZone, kPlayer, gameObject(nlohmann::json::object())},
       "objects[3].components[0].fields.currentZone: expected the zone the player starts in (a "
       "Zone)"},
      {{kFloor, kZone, gameObject({{"currentZone", "zone"}})},
       "objects[2].components[0].fields: expected a ZonePlayerController in the same scene as the "
       "zone world"},
      {{kFloor, noVolume, kPlayer, gameObject({{"currentZone", "zone"}})},
       "objects[1].components[0].fields: expected a collider on the zone's own object (the zone "
       "volume)"},
      {{kFloor, noFloors, kPlayer, gameObject({{"currentZone", "zone"}})},
       "objects[1].components[1].fields.floors: expected at least one floor collider"},
      {{kFloor, kZone, bareController, gameObject({{"currentZone", "zone"}})},
       "objects[2].components[0].fields: expected a RigidBody on the zone player controller's "
       "object"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> errors = load(*world, c.objects);
    ASSERT_FALSE(errors.empty()) << c.error;
    // Only the first message is compared: one gap may lead to further messages after it.
    EXPECT_EQ(errors[0], "Zones.json: " + c.error);
  }
  // All the failed loads went into this one world, so a refused scene must leave nothing behind;
  // otherwise leftovers could also supply a part that the next case is meant to lack.
  EXPECT_TRUE(world->objects().empty());
  EXPECT_TRUE(
      load(*world, {kFloor, kZone, kPlayer, gameObject({{"currentZone", "zone"}})}).empty());
}

TEST_F(ZoneData, AbilityAndCameraAngleAssetsReadTheirRecords) {
  const auto slash = asset<AbilityObject>("Slash");
  ASSERT_TRUE(slash);
  EXPECT_EQ(slash->ability.weaponState, 2);
  // The size is asserted first, since the next lines index into the list.
  ASSERT_EQ(slash->ability.collChecks.size(), 1u);
  EXPECT_EQ(slash->ability.collChecks[0].checkType, CollCheckType::angleRange);
  EXPECT_EQ(slash->ability.collChecks[0].spawns[0].highValue, 10);
  const auto north = asset<CamAngleObject>("North");
  ASSERT_TRUE(north);
  EXPECT_EQ(north->camAngle.distance, 7);
  // The angle is read back from a rotation and carries rounding, so it gets a tolerance where the
  // plain numbers are compared exactly.
  EXPECT_NEAR(north->camAngle.rotation.eulerAngles().x, 30, 1e-3);
}

// An enemy with its record, its dot (with a mesh) and an arrow carrier with its arrow mesh.
nlohmann::json radarScene(const nlohmann::json& radarFields, bool dotHasStats = true) {
  const nlohmann::json mesh = {{"type", "MeshRenderer"}};
  nlohmann::json enemy = {
      {"id", "enemy"},
      {"children", {{{"id", "dot"}, {"components", {mesh, {{"type", "RadarDot"}}}}}}}};
  // Without the record the enemy has no components at all, so a search upward from the dot finds
  // nothing.
  if (dotHasStats)
    enemy["components"] = {
        component("Stats", {{"healthBar", "bar"}, {"healthTextures", {"a", "b", "c"}}})};
  // The bar is listed even when no record uses it, which keeps the enemy at index 1 and the radar
  // at index 2 in every message.
  return {{{"id", "bar"}, {"components", {mesh}}},
          enemy,
          {{"id", "radar"},
           {"components", {component("EnemyRadar", radarFields)}},
           {"children", {{{"id", "arrow"}, {"components", {mesh}}}}}}};
}

TEST_F(ZoneData, RadarPiecesWithoutTheirPartnerAreRejectedAtLoad) {
  const nlohmann::json both = {{"target", "dot"}, {"arrow", "arrow"}};
  struct Case {
    nlohmann::json objects;
    // The wrong links all name objects that exist, so it is the required component that is
    // missing. The enemy has no mesh of its own, and the one on its child does not count. The
    // arrow has a mesh but hangs under the radar, where no parent has a Stats.
    std::string error;
  } cases[] = {
      {radarScene({{"arrow", "arrow"}}),
       "objects[2].components[0].fields.target: expected the enemy's radar dot (an object)"},
      {radarScene({{"target", "dot"}}),
       "objects[2].components[0].fields.arrow: expected the arrow mesh (an object)"},
      {radarScene({{"target", "dot"}, {"arrow", "enemy"}}),
       "objects[2].components[0].fields.arrow: expected a MeshRenderer on the arrow"},
      {radarScene({{"target", "arrow"}, {"arrow", "arrow"}}),
       "objects[2].components[0].fields.target: expected a Stats above the radar dot (the "
       "enemy's record)"},
      {radarScene(both, false),
       "objects[1].children[0].components[1].fields: expected a Stats on the radar dot's object "
       "or a parent (the enemy's record)"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> errors = load(*world, c.objects);
    ASSERT_FALSE(errors.empty()) << c.error;
    EXPECT_EQ(errors[0], "Zones.json: " + c.error);
  }
  // With both links and the record in place the same scene loads without an error.
  EXPECT_TRUE(load(*world, radarScene(both)).empty());
}

}  // namespace
}  // namespace mc::test
