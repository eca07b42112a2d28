/*
 * Feeds small pieces of scene JSON to the object reader and compares the messages it collects
 * about enemy components whose fields are missing or name something unfitting. Each check passes
 * one component through loadErrors, which reads the object, resolves its fields and returns that
 * reader's errors. Where a test compares whole lists, an extra, absent or reordered message fails
 * it too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/object_reader.h"
#include "platform/core/template_library.h"
#include "platform/core/world.h"

namespace mc {
namespace {

using ::testing::Contains;

// One object "self" with the components given as JSON text.
std::vector<std::string> loadErrors(World& world, const std::string& components) {
  // Each call has its own reader, so errors from an earlier call in the same test don't carry
  // over, although the world is shared.
  ObjectReader reader(world, "Gameplay.json");
  nlohmann::json object = {{"id", "self"}, {"components", nlohmann::json::parse(components)}};
  reader.readObject(object, "objects[0]");
  // Fields are resolved after the object has been read, so a field can name "self", the object's
  // own id.
  reader.resolveFields();
  return reader.errors();
}

class EnemySceneData : public ::testing::Test {
 protected:
  World world{WorldSettings{MECHCITY_ASSETS_DIR, "", 0, false}};
  // Matches the file name and path used in loadErrors, with component index 0, so each test passes
  // a single component.
  const std::string at = "Gameplay.json: objects[0].components[0].fields";
};

TEST_F(EnemySceneData, TheEnemyTemplatesLoad) {
  for (const char* name : {"PoliceCar", "PoliceMan", "EnemyRobot", "EnemyCarExplosion"})
    EXPECT_NE(world.templates().get(name), nullptr) << name;
}

TEST_F(EnemySceneData, SpawnersWithoutPlayerOrFittingTemplatesAreRejected) {
  EXPECT_EQ(loadErrors(world, R"([{"type": "PoliceAISpawner"}])"),
            (std::vector<std::string>{
                at + ".Target: expected the player's body",
                at + ".RobotAITemplate: expected at least one police car template"}));
  // A target of "self" is accepted, which leaves only the template's message; its [0] is the place
  // in the list.
  EXPECT_EQ(
      loadErrors(world, R"([{"type": "PoliceAISpawner",
                             "fields": {"Target": "self", "RobotAITemplate": ["EnemyRobot"]}}])"),
      (std::vector<std::string>{
          at + ".RobotAITemplate[0]: expected a template with a PoliceCar, found EnemyRobot"}));
  EXPECT_EQ(loadErrors(world, R"([{"type": "TransformableAISpawner",
                                   "fields": {"Target": "self", "SpawnPoints": ["self", null],
                                              "RobotAITemplate": "PoliceCar"}}])"),
            (std::vector<std::string>{
                at + ".SpawnPoints[1]: expected a spawn point object",
                at + ".RobotAITemplate: expected a template with a RobotAI, found PoliceCar"}));
}

TEST_F(EnemySceneData, EnemiesMissingTheirPartsAreRejected) {
  // EnemyCarExplosion is a known template, yet it is refused because it has no PoliceManKickStart.
  const std::vector<std::string> car =
      loadErrors(world, R"([{"type": "PoliceCar", "fields": {"PoliceMan": "EnemyCarExplosion"}}])");
  EXPECT_EQ(car, (std::vector<std::string>{
                     at + ".navAgent: expected the car's NavAgent",
                     at + ".CarAnim: expected the car's Animator",
                     at + ".SpawnPoint: expected the door point object",
                     at + ".PoliceMan: expected a template with a PoliceManKickStart, found "
                          "EnemyCarExplosion"}));
  const std::vector<std::string> man = loadErrors(world, R"([{"type": "PoliceManAI",
                  "fields": {"WeaponLists": ["self", "self"], "GunsLists": ["self"]}}])");
  // Two weapons stand against one gun model; Contains leaves room for messages about the man's
  // other parts.
  EXPECT_THAT(man,
              Contains(at + ".GunsLists: expected a gun model for each of the 2 weapons, found 1"));
  EXPECT_THAT(man,
              Contains(at + ".WeaponLists[1]: expected a weapon object with a WeaponLauncher"));
  EXPECT_EQ(loadErrors(world, R"([{"type": "RobotAI"}])").size(), 7u);
}

}  // namespace
}  // namespace mc
