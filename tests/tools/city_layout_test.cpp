/*
 * Compares the committed scenes with what the city generator builds in memory from the committed
 * templates, then checks rules of the generated data itself: road heights, light variants, paint
 * groups and traffic lanes. The generator works in ordered_json, which keeps key order, so values
 * are dumped and parsed again as plain json, where the order of an object's keys does not count.
 * The tests share no state and read their files afresh. The scene comparisons are exact, so a hand
 * edit to a generated object fails here.
 */
#include "city_layout.h"
#include "car_yard.h"
#include "player_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

namespace mc::test {
namespace {

// Looks only at the top level of the scene's objects, so the id of a nested child is not found. An
// unknown id gives a null value, which makes the comparison with a generated object fail instead
// of throwing.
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
  std::ifstream dragonTemplate(MECHCITY_ASSETS_DIR "/templates/Dragon.json");
  nlohmann::ordered_json dragon = city::dragonObject(nlohmann::ordered_json::parse(dragonTemplate));
  // The flag is set on the generated side before the dump, because the gameplay scene stores its
  // dragon switched off.
  dragon["active"] = false;
  EXPECT_EQ(sceneObject("dragon"), nlohmann::json::parse(dragon.dump()))
      << "the scene's hidden dragon is the dragon template";
  EXPECT_EQ(sceneObject("startingForm"), nlohmann::json::parse(city::startingFormObject().dump()));
  EXPECT_EQ(sceneObject("traffic"), nlohmann::json::parse(city::trafficObject("camera").dump()))
      << "the traffic loops and manager are the generator's";
  nlohmann::ordered_json camera = nlohmann::ordered_json::parse(sceneObject("camera").dump());
  // The generator edits an existing camera and does not build one, so the test applies the edits
  // to the committed camera and expects no change. This copy has to be taken before placeCamera,
  // or the edited object would be compared with itself.
  const nlohmann::json committed = nlohmann::json::parse(camera.dump());
  city::placeCamera(camera, "player");
  city::addFollowRig(camera);
  EXPECT_EQ(committed, nlohmann::json::parse(camera.dump()))
      << "the orbit camera's and the follow rig's settings are the generator's";
  auto read = [](const char* name) {
    std::ifstream in(std::string(MECHCITY_ASSETS_DIR "/templates/") + name + ".json");
    return nlohmann::ordered_json::parse(in);
  };
  const auto forms = city::playerForms(read("SportsCar"), read("Truck"), read("MorphModel"));
  EXPECT_EQ(sceneObject("playerForms"), nlohmann::json::parse(forms.dump()))
      << "the scene's vehicle forms and morph model are their templates";
}

// Road strips sit a few millimetres over the ground's top face, never on it (depth fighting),
// and low enough that cars on the ground look to drive on them.
TEST(CityLayout, RoadStripsFloatJustAboveTheGround) {
  const nlohmann::json city = nlohmann::json::parse(city::cityObject().dump());
  // Starts below zero so that a city without a ground group fails the check after the loop.
  float groundTop = -1;
  int roads = 0;
  for (const auto& group : city["children"]) {
    for (const auto& o : group["children"]) {
      const float y = o["position"][1], height = o["scale"][1];
      // A position is the box's centre, so its faces lie half the height away. A strip at y 0.02
      // with height 0.02 spans 0.01 to 0.03, inside the limits of 0.003 and 0.05.
      if (group["id"] == "ground") groundTop = y + height / 2;
      if (group["id"] != "roads") continue;
      ++roads;
      EXPECT_GE(y - height / 2, 0.003f) << o["name"] << ": the strip's underside";
      EXPECT_LE(y + height / 2, 0.05f) << o["name"] << ": the strip's top";
      // A negative height would swap the two faces and could still pass both limits above.
      EXPECT_GT(height, 0) << o["name"];
    }
  }
  EXPECT_FLOAT_EQ(groundTop, 0);
  // The exact count also shows that the loop really met the strips; a renamed group would
  // otherwise pass unchecked.
  EXPECT_EQ(roads, 10);
}

// The first lighting variant is the day the scene's sun and environment hold, so the city looks
// the same with the choice never made; the others are real changes of light.
TEST(CityLayout, TheDayIsTheSunsOwnLightAndDuskDiffers) {
  const nlohmann::json sun = nlohmann::json::parse(city::sunObject().dump());
  nlohmann::json light, environment, variants;
  for (const auto& c : sun["components"]) {
    if (c["type"] == "Light") light = c["fields"];
    if (c["type"] == "Environment") environment = c["fields"];
    if (c["type"] == "CityLighting") variants = c["fields"]["variants"];
  }
  // Without a CityLighting component variants stays null, whose size is 0, so the test stops here
  // before indexing it.
  ASSERT_EQ(variants.size(), 2u);
  const nlohmann::json& day = variants[0];
  EXPECT_EQ(day["sunRotation"], sun["rotation"]);
  EXPECT_EQ(day["sunColor"], light["color"]);
  EXPECT_EQ(day["intensity"], light["intensity"]);
  for (const char* key : {"skyColor", "ambientColor", "fogColor", "fogStart", "fogEnd"})
    EXPECT_EQ(day[key], environment[key]) << key;
  // Only the sun's direction and the colours have to differ; intensity and fog distances may match
  // the day's.
  for (const char* key : {"sunRotation", "sunColor", "skyColor", "ambientColor", "fogColor"})
    EXPECT_NE(variants[1][key], day[key]) << key;
  EXPECT_EQ(variants[1]["name"], "Dusk");
}

// Every part the robot's paint names is a part of the robot, and each scheme colours all four
// groups.
TEST(CityLayout, ThePlayersPaintNamesItsOwnParts) {
  std::ifstream robot(MECHCITY_ASSETS_DIR "/templates/Robot.json");
  const nlohmann::json player =
      nlohmann::json::parse(city::playerObject(nlohmann::ordered_json::parse(robot)).dump());
  std::vector<std::string> ids;
  std::map<std::string, nlohmann::json> colors;  // each part's own colour in the template
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& o) {
    ids.push_back(o.value("id", ""));
    // Components are read before the children, while the last id is still this object's own. After
    // the recursion it would be the id of a descendant.
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c["type"] == "MeshRenderer") colors[ids.back()] = c["fields"]["material"]["color"];
    for (const auto& c : o.value("children", nlohmann::json::array())) collect(c);
  };
  collect(player);
  const nlohmann::json* paint = nullptr;
  for (const auto& c : player["components"])
    if (c["type"] == "RobotPaint") paint = &c["fields"];
  // Has to be an ASSERT, since the pointer is dereferenced right after.
  ASSERT_NE(paint, nullptr);
  size_t parts = 0;
  for (const char* group : {"armour", "frame", "glow", "visor"}) {
    EXPECT_FALSE((*paint)[group].empty()) << group;
    for (const auto& id : (*paint)[group]) {
      ++parts;
      EXPECT_NE(std::find(ids.begin(), ids.end(), id.get<std::string>()), ids.end()) << id;
      // Compares red, green and blue only, so a fourth component in the template's colour is
      // ignored.
      for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(colors[id][k].get<double>(), (*paint)["schemes"][0][group][k].get<double>(),
                    1e-6)
            << id << ": the first scheme is the robot's own look";
    }
  }
  // Counts entries over the four groups, so a part named in two of them counts twice.
  EXPECT_GE(parts, 12u);
  EXPECT_EQ((*paint)["schemes"].size(), 4u);
  for (const auto& scheme : (*paint)["schemes"])
    for (const char* group : {"armour", "frame", "glow", "visor"})
      EXPECT_EQ(scheme[group].size(), 3u) << scheme["name"] << " " << group;
}

// Every waypoint is on a road centre line and every lane on the road: a car (2 m wide) in it
// stays inside the 20 m road.
TEST(CityLayout, TrafficLoopsRunAlongTheRoads) {
  const nlohmann::json traffic = nlohmann::json::parse(city::trafficObject("camera").dump());
  // Centre lines lie 60 m apart in both directions. They are whole numbers, which a float holds
  // exactly, so onLine can compare with plain equality.
  const float lines[] = {-120, -60, 0, 60, 120};
  auto onLine = [&](float v) {
    return std::find(std::begin(lines), std::end(lines), v) != std::end(lines);
  };
  ASSERT_FALSE(traffic["children"].empty());
  for (const auto& loop : traffic["children"]) {
    const auto& fields = loop["components"][0]["fields"];
    // The offset is measured from the centre line; half the car's width is added and the sum held
    // against half the road's. An offset of 9 gives 9 + 1 = 10 and just fits.
    EXPECT_LE(fields["laneOffset"].get<float>() + 1, 10) << loop["name"];
    // One coordinate on a line is enough: x for a road running along z, z for a road running along
    // x. A crossing has both.
    for (const auto& p : fields["points"])
      EXPECT_TRUE(onLine(p[0]) || onLine(p[2])) << loop["name"] << " " << p;
  }
  // The manager has to list as many loops as there are children, so a loop added without being
  // registered is noticed.
  EXPECT_EQ(traffic["components"][0]["fields"]["loops"].size(), traffic["children"].size());
}

// The gameplay scene is an input of this one, so a change there can make DragonCity.json stale as
// well.
TEST(CityLayout, TheDragonCitySceneIsGenerated) {
  std::ifstream dragon(MECHCITY_ASSETS_DIR "/templates/Dragon.json");
  std::ifstream scene(MECHCITY_ASSETS_DIR "/scenes/DragonCity.json");
  std::ifstream gameplay(MECHCITY_ASSETS_DIR "/scenes/Gameplay.json");
  const auto expected = city::dragonCityScene(nlohmann::ordered_json::parse(dragon),
                                              nlohmann::ordered_json::parse(gameplay));
  EXPECT_EQ(nlohmann::json::parse(scene), nlohmann::json::parse(expected.dump()));
}

// Built from the gameplay scene and three car templates; an edit to one of these four files can
// call for a new CarYard.json.
TEST(CityLayout, TheCarYardSceneIsGenerated) {
  auto read = [](const std::string& file) {
    std::ifstream in(MECHCITY_ASSETS_DIR "/" + file);
    return nlohmann::ordered_json::parse(in);
  };
  const auto expected =
      city::carYardScene(read("scenes/Gameplay.json"), read("templates/TrafficCar.json"),
                         read("templates/TrafficCarBlue.json"), read("templates/PoliceCar.json"));
  EXPECT_EQ(nlohmann::json::parse(read("scenes/CarYard.json").dump()),
            nlohmann::json::parse(expected.dump()))
      << "run build/release/tools/make_city after changing the gameplay scene or the cars";
}

}  // namespace
}  // namespace mc::test
