// Writes the city, its sun, the player spawn points, the player (from the robot template), its
// vehicle forms and morph model (PlayerForms, from their templates), the hidden dragon and the
// StartingForm that picks one of them, the traffic, the orbit camera's settings and the follow
// camera rig into the gameplay scene, keeping every other object of the file as it is, the
// dragon's city scene DragonCity (from the dragon template) and the car-handling street CarYard
// (from the gameplay scene and the car templates):
//   make_city [ASSETS_DIR]   (default: assets)
#include <fstream>
#include <iostream>
#include <string>

#include "car_yard.h"
#include "city_layout.h"
#include "player_forms.h"

using nlohmann::ordered_json;

namespace {

void replaceOrAdd(ordered_json& objects, const ordered_json& object, size_t insertAt) {
  for (auto& o : objects)
    if (o.value("id", "") == object["id"]) {
      o = object;
      return;
    }
  objects.insert(objects.begin() + static_cast<long>(std::min(insertAt, objects.size())), object);
}

ordered_json readJson(const std::string& path) {
  std::ifstream in(path);
  return ordered_json::parse(in, nullptr, false);
}

int writeCity(const std::string& assets) {
  const std::string path = assets + "/scenes/Gameplay.json";
  const ordered_json robot = readJson(assets + "/templates/Robot.json");
  if (robot.is_discarded() || !robot.is_object()) {
    std::cerr << "make_city: " << assets << "/templates/Robot.json: expected the robot template\n";
    return 2;
  }
  ordered_json forms[3];
  const char* formNames[] = {"SportsCar", "Truck", "MorphModel"};
  for (int i = 0; i < 3; ++i) {
    forms[i] = readJson(assets + "/templates/" + formNames[i] + ".json");
    if (forms[i].is_discarded() || !forms[i].is_object()) {
      std::cerr << "make_city: " << assets << "/templates/" << formNames[i]
                << ".json: expected a template object\n";
      return 2;
    }
  }
  ordered_json scene = readJson(path);
  if (scene.is_discarded() || !scene.contains("objects") || !scene["objects"].is_array()) {
    std::cerr << "make_city: " << path << ": expected a scene file with an objects list\n";
    return 2;
  }
  replaceOrAdd(scene["objects"], mc::city::cityObject(), 0);
  replaceOrAdd(scene["objects"], mc::city::sunObject(), 1);
  replaceOrAdd(scene["objects"], mc::city::spawnPoints(), scene["objects"].size());
  replaceOrAdd(scene["objects"], mc::city::playerObject(robot), scene["objects"].size());
  replaceOrAdd(scene["objects"], mc::city::playerForms(forms[0], forms[1], forms[2]),
               scene["objects"].size());
  replaceOrAdd(scene["objects"], mc::city::trafficObject("camera"), scene["objects"].size());
  const ordered_json dragon = readJson(assets + "/templates/Dragon.json");
  if (dragon.is_discarded() || !dragon.is_object()) {
    std::cerr << "make_city: " << assets
              << "/templates/Dragon.json: expected the dragon template\n";
    return 2;
  }
  // The dragon waits hidden beside the robot; StartingForm shows the one the menu chose.
  ordered_json hiddenDragon = mc::city::dragonObject(dragon);
  hiddenDragon["active"] = false;
  replaceOrAdd(scene["objects"], hiddenDragon, scene["objects"].size());
  replaceOrAdd(scene["objects"], mc::city::startingFormObject(), scene["objects"].size());
  for (auto& o : scene["objects"])
    if (o.value("id", "") == "camera") {
      mc::city::placeCamera(o, "player");
      mc::city::addFollowRig(o);
    }
  std::ofstream out(path);
  out << scene.dump(2) << "\n";
  std::ofstream dragonOut(assets + "/scenes/DragonCity.json");
  dragonOut << mc::city::dragonCityScene(dragon, scene).dump(2) << "\n";
  ordered_json cars[3];
  const char* carNames[] = {"TrafficCar", "TrafficCarBlue", "PoliceCar"};
  for (int i = 0; i < 3; ++i) {
    cars[i] = readJson(assets + "/templates/" + carNames[i] + ".json");
    if (cars[i].is_discarded() || !cars[i].is_object()) {
      std::cerr << "make_city: " << assets << "/templates/" << carNames[i]
                << ".json: expected a template object\n";
      return 2;
    }
  }
  std::ofstream yardOut(assets + "/scenes/CarYard.json");
  yardOut << mc::city::carYardScene(scene, cars[0], cars[1], cars[2]).dump(2) << "\n";
  return out && dragonOut && yardOut ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A template of an unexpected shape surfaces as a JSON type error: say so instead of aborting.
  try {
    return writeCity(argc > 1 ? argv[1] : "assets");
  } catch (const std::exception& e) {
    std::cerr << "make_city: " << e.what() << "\n";
    return 2;
  }
}
