/*
 * Assembles a small scene as JSON: objects are copied out of the gameplay scene by id, cars are
 * made from their templates with sceneCopy, and the player and cars are then given new positions.
 * The inputs are only read. An id the gameplay scene lacks yields a bare object with that id and
 * name.
 */
#include "car_yard.h"

#include <string>

#include "city_layout.h"

namespace mc::city {

using nlohmann::ordered_json;

namespace {

// Depth first, a parent before its children; the first match wins. The pointer leads into
// `objects`, so it must not outlive that tree.
const ordered_json* findIn(const ordered_json& objects, const std::string& id) {
  for (const auto& o : objects) {
    if (o.value("id", "") == id) return &o;
    if (o.contains("children"))
      if (const ordered_json* found = findIn(o["children"], id)) return found;
  }
  return nullptr;
}

ordered_json copyOf(const ordered_json& gameplay, const std::string& id) {
  const ordered_json* o = gameplay.contains("objects") ? findIn(gameplay["objects"], id) : nullptr;
  return o ? *o : ordered_json{{"id", id}, {"name", id}};
}

ordered_json placed(ordered_json o, double x, double z) {
  o["position"] = {x, 0, z};
  o["rotation"] = {0, 0, 0};
  return o;
}

// The police car as a parked body: its navigation, animation and chase parts left out.
ordered_json parkedPoliceCar(const ordered_json& policeCar) {
  ordered_json car = sceneCopy(policeCar, "yardPoliceCar", "yardPoliceCar", ordered_json::object());
  ordered_json kept = ordered_json::array();
  for (const auto& c : car["components"]) {
    const std::string type = c.value("type", "");
    if (type != "NavAgent" && type != "NavObstacle" && type != "Animator" && type != "PoliceCar")
      kept.push_back(c);
  }
  car["components"] = kept;
  // 4.1 m ahead of the player at z = -30 and 0.8 m to its east.
  return placed(car, 0.8, -25.9);
}

ordered_json robotControls(const ordered_json& gameplay) {
  ordered_json controls = copyOf(gameplay, "mobileControls");
  controls.erase("active");
  // Only the buttons go: playerObject wires TransformBtn to this id, so the object itself stays.
  for (auto& c : controls["children"])
    if (c.value("id", "") == "transformButtons") c.erase("children");
  // The canvas is rebuilt with its components alone, which leaves the gameplay canvas's other
  // children out.
  ordered_json canvas = {{"id", "canvas"}, {"name", "Canvas"}};
  const ordered_json gameplayCanvas = copyOf(gameplay, "canvas");
  if (gameplayCanvas.contains("components")) canvas["components"] = gameplayCanvas["components"];
  canvas["children"] = ordered_json::array({controls});
  return canvas;
}

}  // namespace

ordered_json carYardScene(const ordered_json& gameplay, const ordered_json& eastCar,
                          const ordered_json& westCar, const ordered_json& policeCar) {
  ordered_json player = placed(copyOf(gameplay, "player"), 0, -30);
  // Each car's id is also its prefix: a part "body" becomes "yardCarEastbody" or
  // "yardCarWestbody", so ids stay distinct even when both templates share part names.
  ordered_json objects = ordered_json::array(
      {copyOf(gameplay, "city"), copyOf(gameplay, "sun"), copyOf(gameplay, "camera"),
       std::move(player), robotControls(gameplay), parkedPoliceCar(policeCar),
       placed(sceneCopy(eastCar, "yardCarEast", "yardCarEast", ordered_json::object()), 5.5, -30),
       placed(sceneCopy(westCar, "yardCarWest", "yardCarWest", ordered_json::object()), -5.5,
              -30)});
  return {{"objects", std::move(objects)}};
}

}  // namespace mc::city
