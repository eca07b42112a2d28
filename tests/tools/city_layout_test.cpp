#include "city_layout.h"

#include <gtest/gtest.h>

#include <fstream>

namespace mc::test {
namespace {

nlohmann::json sceneObject(const std::string& id) {
  std::ifstream in(MECHCITY_ASSETS_DIR "/scenes/Gameplay.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  for (const auto& o : scene["objects"])
    if (o.value("id", "") == id) return o;
  return nullptr;
}

// The committed gameplay scene holds what tools/make_city writes; run it after a change.
TEST(CityLayout, TheGameplaySceneHoldsTheGeneratedCity) {
  EXPECT_EQ(sceneObject("city"), nlohmann::json::parse(city::cityObject().dump()))
      << "run build/release/tools/make_city after changing the city or the robot template";
  EXPECT_EQ(sceneObject("sun"), nlohmann::json::parse(city::sunObject().dump()));
  EXPECT_EQ(sceneObject("spawnPoints"), nlohmann::json::parse(city::spawnPoints().dump()));
  std::ifstream robot(MECHCITY_ASSETS_DIR "/templates/Robot.json");
  const auto player = city::playerObject(nlohmann::ordered_json::parse(robot));
  EXPECT_EQ(sceneObject("player"), nlohmann::json::parse(player.dump()))
      << "the scene's player is the robot template";
  nlohmann::ordered_json camera = nlohmann::ordered_json::parse(sceneObject("camera").dump());
  const nlohmann::json committed = nlohmann::json::parse(camera.dump());
  city::placeCamera(camera, "player");
  EXPECT_EQ(committed, nlohmann::json::parse(camera.dump()))
      << "the orbit camera's settings are the generator's";
}

// Road strips sit a few millimetres over the ground's top face, never on it (depth fighting),
// and low enough that cars on the ground look to drive on them.
TEST(CityLayout, RoadStripsFloatJustAboveTheGround) {
  const nlohmann::json city = nlohmann::json::parse(city::cityObject().dump());
  float groundTop = -1;
  int roads = 0;
  for (const auto& group : city["children"]) {
    for (const auto& o : group["children"]) {
      const float y = o["position"][1], height = o["scale"][1];
      if (group["id"] == "ground") groundTop = y + height / 2;
      if (group["id"] != "roads") continue;
      ++roads;
      EXPECT_GE(y - height / 2, 0.003f) << o["name"] << ": the strip's underside";
      EXPECT_LE(y + height / 2, 0.05f) << o["name"] << ": the strip's top";
      EXPECT_GT(height, 0) << o["name"];
    }
  }
  EXPECT_FLOAT_EQ(groundTop, 0);
  EXPECT_EQ(roads, 10);
}

TEST(CityLayout, TheDragonCitySceneIsGenerated) {
  std::ifstream dragon(MECHCITY_ASSETS_DIR "/templates/Dragon.json");
  std::ifstream scene(MECHCITY_ASSETS_DIR "/scenes/DragonCity.json");
  std::ifstream gameplay(MECHCITY_ASSETS_DIR "/scenes/Gameplay.json");
  const auto expected = city::dragonCityScene(nlohmann::ordered_json::parse(dragon),
                                              nlohmann::ordered_json::parse(gameplay));
  EXPECT_EQ(nlohmann::json::parse(scene), nlohmann::json::parse(expected.dump()));
}

}  // namespace
}  // namespace mc::test
