/*
 * Feeds prop components as JSON through an ObjectReader and checks both outcomes. Bad data must
 * give an error that names the file, object, component and field, and must leave the world empty;
 * good data must load without errors and then run. The helpers build the JSON, load passes it to
 * the world, and the fixture's world is shared by all the cases of a test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/object_reader.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

using PropsSceneDataTest = WorldTest;

std::vector<std::string> load(World& world, const nlohmann::json& objects) {
  ObjectReader reader(world, "Props.json");
  // All objects are read before any field is resolved, so a field can name an id from any position
  // in the list. The index in the path given here is what the error messages later show.
  for (size_t i = 0; i < objects.size(); ++i)
    reader.readObject(objects[i], "objects[" + std::to_string(i) + "]");
  reader.resolveFields();
  // Objects reach the world only when nothing failed, so one bad field keeps the whole list out.
  // The errors are returned either way, and an empty list means success.
  if (!reader.failed()) world.commit(reader.takeObjects());
  return reader.errors();
}

// The spawn points p0..p(n-1) and one object carrying a component of `type` with `fields`.
nlohmann::json scene(const std::string& type, const nlohmann::json& fields, int points = 0) {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < points; ++i) objects.push_back({{"id", "p" + std::to_string(i)}});
  // The prop goes last, after its points, so its index equals the number of points: with 16 points
  // it is objects[16].
  objects.push_back({{"id", "prop"}, {"components", {{{"type", type}, {"fields", fields}}}}});
  return objects;
}

nlohmann::json spawnPoints(int n) {
  nlohmann::json ids = nlohmann::json::array();
  for (int i = 0; i < n; ++i) ids.push_back("p" + std::to_string(i));
  return ids;
}

TEST_F(PropsSceneDataTest, BadPropDataIsRejectedAtLoadWithWhereAndWhat) {
  const nlohmann::json turret = {{"rocket", "RigidRocket"}, {"rocketSpawn", spawnPoints(16)}};
  nlohmann::json holed = turret;
  // The list still has 16 entries, so the error expected is the one for the empty entry and not
  // the one for the count.
  holed["rocketSpawn"][11] = nullptr;
  struct Case {
    nlohmann::json objects;
    std::string error;  // after "Props.json: objects[N].components[0].fields."
  } cases[] = {
      {scene("TurretController", {{"rocket", "RigidRocket"}, {"rocketSpawn", spawnPoints(15)}}, 15),
       "rocketSpawn: expected 16 spawn points, found 15"},
      {scene("TurretController", holed, 16), "rocketSpawn[11]: expected a spawn point object"},
      {scene("TurretController", {{"rocketSpawn", spawnPoints(16)}}, 16),
       "rocket: expected a rocket template"},
      {scene("TurretController", {{"rocket", "Crate"}, {"rocketSpawn", spawnPoints(16)}}, 16),
       "rocket: expected a template with a RigidBody component"},
      {scene("TurretController",
             {{"rocket", "RigidRocket"}, {"rocketSpawn", spawnPoints(16)}, {"delay", -1}}, 16),
       "delay: expected a delay of 0 or more"},
      {scene("Spawner", {{"TimeSpawn", 5}}), "ObjectSpawn: expected a template to spawn"},
      {scene("Spawner", {{"ObjectSpawn", "Enemy"}, {"Radiun", -2}}),
       "Radiun: expected a half-width of 0 or more"},
      {scene("Spawner", {{"ObjectSpawn", "Enemy"}, {"TimeSpawn", -20}}),
       "TimeSpawn: expected a time of 0 or more"},
      {scene("MyExplosion", {{"Radius", -1}}), "Radius: expected a radius of 0 or more"},
      {scene("MyExplosion", {{"Radius", 4}, {"ExplosionDelay", -0.5}}),
       "ExplosionDelay: expected a delay of 0 or more"},
      {scene("DestroyObject", {{"lifeTime", -3}}), "lifeTime: expected a time of 0 or more"},
      {scene("GunController", {{"FireParticle", nullptr}}),
       "audio: expected an object with an AudioSource component"},
  };
  // Only the first error is compared, so a case may report more. The expected path is built from
  // the last index, where scene puts the prop.
  for (const Case& c : cases) {
    const std::string at =
        "Props.json: objects[" + std::to_string(c.objects.size() - 1) + "].components[0].fields.";
    std::vector<std::string> errors = load(*world, c.objects);
    ASSERT_FALSE(errors.empty()) << c.error;
    EXPECT_EQ(errors[0], at + c.error);
  }
  // The world has been through every case by now, so one object let in by any of them would show
  // here.
  EXPECT_TRUE(world->objects().empty()) << "a rejected file builds nothing";
}

TEST_F(PropsSceneDataTest, GoodPropsLoadAndATimedRemovalRunsInScaledTime) {
  nlohmann::json objects =
      scene("TurretController", {{"rocket", "RigidRocket"}, {"rocketSpawn", spawnPoints(16)}}, 16);
  objects.push_back({{"name", "Smoke"},
                     {"components",
                      {{{"type", "DestroyObject"}, {"fields", {{"lifeTime", 2}}}},
                       {{"type", "HealthManager"}},
                       {{"type", "PoliceCarAI"}},
                       {{"type", "TempExlosionDemo"}}}}});
  ASSERT_EQ(load(*world, objects), std::vector<std::string>{});
  // Scaled time reaches 1 s here, stays there through the 3 s at scale 0, and comes to 2.1 s after
  // the last run, just past the lifeTime of 2.
  runFor(1);
  world->setTimeScale(0);
  runFor(3);
  EXPECT_NE(world->find("Smoke"), nullptr) << "paused time does not count";
  world->setTimeScale(1);
  runFor(1.1f);
  EXPECT_EQ(world->find("Smoke"), nullptr);
}

}  // namespace
}  // namespace mc::test
