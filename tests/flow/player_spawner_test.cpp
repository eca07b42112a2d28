/*
 * Builds small spawner scenes as JSON and passes them through the object reader, as a level load
 * would. A good scene is committed to the world, and the player must then stand at the randomly
 * drawn point. Faulty scenes are only read and resolved, and each must give exactly one error with
 * its full path. The error paths depend on the order in which spawnerScene adds its objects.
 */
#include "flow/player_spawner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/object_reader.h"
#include "platform/core/random.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

using PlayerSpawnerTest = WorldTest;

// A spawner scene with `points` spawn points at x = 10 * index; `listed` of them referenced.
nlohmann::json spawnerScene(int points, int listed, bool withPlayer = true) {
  // The player is objects[0], the points follow, and the spawner comes last at index points + 1:
  // objects[4] for 3 points, objects[9] for 8.
  nlohmann::json objects = nlohmann::json::array();
  objects.push_back({{"id", "player"}, {"name", "Player"}, {"position", {1, 2, 3}}});
  nlohmann::json refs = nlohmann::json::array();
  for (int i = 0; i < points; ++i) {
    const std::string id = "p" + std::to_string(i);
    objects.push_back({{"id", id}, {"position", {10.0 * i, 0, 5}}});
    // Points beyond the listed count still exist in the scene but are not referenced by the
    // spawner.
    if (i < listed) refs.push_back(id);
  }
  nlohmann::json fields = {{"spawnpoints", refs}};
  if (withPlayer) fields["player"] = "player";
  objects.push_back(
      {{"id", "spawner"}, {"components", {{{"type", "PlayerSpawner"}, {"fields", fields}}}}});
  return objects;
}

std::vector<std::string> load(World& world, const nlohmann::json& objects, bool commit) {
  ObjectReader reader(world, "Gameplay.json");
  for (size_t i = 0; i < objects.size(); ++i)
    reader.readObject(objects[i], "objects[" + std::to_string(i) + "]");
  reader.resolveFields();
  // Objects enter the world only on request and only if reading and resolving gave no error.
  if (commit && !reader.failed()) world.commit(reader.takeObjects());
  return reader.errors();
}

TEST_F(PlayerSpawnerTest, MovesThePlayerToTheDrawnSpawnPointAndLogsIt) {
  // A second generator with the world's seed repeats the spawner's draw. This holds only while the
  // spawner makes the first draw in the world.
  Random expected(world->settings().seed);
  const int index = expected.range(0, 8);
  ASSERT_TRUE(load(*world, spawnerScene(8, 8), true).empty());
  Object* player = world->find("Player");
  ASSERT_NE(player, nullptr);
  // For index 3 the player must be at x 30 and z 5. It starts at x 1 and z 3, which matches no
  // spawn point, so staying put would fail.
  EXPECT_FLOAT_EQ(player->transform().position().x, 10.0f * index);
  EXPECT_FLOAT_EQ(player->transform().position().z, 5);
  EXPECT_EQ(world->log().count("player spawner: " + std::to_string(index)), 1);
}

TEST_F(PlayerSpawnerTest, BadSpawnerDataIsRejectedAtLoad) {
  const std::string at = "Gameplay.json: objects[";
  struct Case {
    nlohmann::json scene;
    std::string error;
  } cases[] = {
      {spawnerScene(3, 3), at + "4].components[0].fields.spawnpoints: "
                                "expected at least 8 spawn points, found 3"},
      {spawnerScene(8, 0), at + "9].components[0].fields.spawnpoints: "
                                "expected at least 8 spawn points, found 0"},
      {spawnerScene(8, 8, false),
       at + "9].components[0].fields.player: expected the player object"},
  };
  // The scene with 8 points but none listed reports 0, because references are counted and not
  // objects.
  for (const Case& c : cases) {
    std::vector<std::string> errors = load(*world, c.scene, false);
    ASSERT_EQ(errors.size(), 1u) << c.error;
    EXPECT_EQ(errors[0], c.error);
  }
  nlohmann::json holes = spawnerScene(8, 8);
  // The list keeps its 8 entries, so the count is accepted and the error has to name the empty
  // position.
  holes.back()["components"][0]["fields"]["spawnpoints"][6] = nullptr;
  std::vector<std::string> errors = load(*world, holes, false);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            at + "9].components[0].fields.spawnpoints[6]: expected a spawn point object");
  EXPECT_EQ(world->log().count("player spawner: 0"), 0);
}

}  // namespace
}  // namespace mc::test
