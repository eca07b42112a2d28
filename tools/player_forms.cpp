/*
 * Builds the scene JSON for the player's vehicle bodies and for the camera that follows them.
 * playerForms returns a new object whose Transformation component names other objects by id: some
 * are its own children, others, such as "player", are not made here. addFollowRig instead edits
 * the given camera in place.
 */
#include "player_forms.h"

#include <string>

#include "city_layout.h"

using nlohmann::ordered_json;

namespace mc::city {

namespace {

ordered_json hidden(ordered_json o) {
  o["active"] = false;
  return o;
}

// For "truck" the pivot id comes out as "truckpivot".
ordered_json form(const std::string& id) {
  return {{"Controls", "drivingControls"}, {"TransformedObj", id}, {"Pivot", id + "pivot"}};
}

}  // namespace

ordered_json playerForms(const ordered_json& sportsCar, const ordered_json& truck,
                         const ordered_json& morph) {
  // "morph", "sportsCar" and "truck" must match the strings given to sceneCopy below, and the
  // order in TransformedList sets the form numbers.
  const ordered_json transformation = {
      {"type", "Transformation"},
      {"fields",
       {{"CameraPivot", "cameraPivot"},
        {"RoboCam", "camera"},
        {"Robot", "player"},
        {"GenericObj", "morph"},
        {"GenericAnim", "morph"},
        {"GenericHead", "morphhead"},
        {"RobotHead", "playerhead"},
        {"TransformedList", ordered_json::array({form("sportsCar"), form("truck")})},
        {"Controls", "mobileControls"},
        {"AISpawnerRobot", "transformableAISpawner"},
        {"AiSpawnerPolice", "policeAISpawner"}}}};
  ordered_json children = ordered_json::array();
  children.push_back({{"id", "cameraPivot"}, {"name", "CameraPivot"}});
  children.push_back(hidden(sceneCopy(morph, "morph", "morph", ordered_json::object())));
  children.push_back(
      hidden(sceneCopy(sportsCar, "sportsCar", "sportsCar", ordered_json::object())));
  children.push_back(hidden(sceneCopy(truck, "truck", "truck", ordered_json::object())));
  // The explicit array() keeps the single component in a list; bare braces around one json value
  // may just copy it.
  return {{"id", "playerForms"},
          {"name", "PlayerForms"},
          {"components", ordered_json::array({transformation})},
          {"children", std::move(children)}};
}

void addFollowRig(ordered_json& camera) {
  // Nearer and lower than the robot's orbit (24 m out, 19 m up): a vehicle is lower than the
  // robot, and the truck, 11 m long, still leaves the road ahead in view.
  const ordered_json rig = {{"type", "FollowCameraRig"},
                            {"fields",
                             {{"distance", 20},
                              {"height", 8},
                              {"lookHeight", 2},
                              {"positionDamping", 12},
                              {"headingDamping", 3},
                              {"radius", 0.6},
                              {"mask", ordered_json::array({"Building"})}}}};
  // An existing rig is replaced whole, so a second call adds no duplicate. Without "components",
  // operator[] inserts null, the loop runs zero times and push_back makes it an array.
  for (auto& c : camera["components"])
    if (c.value("type", "") == "FollowCameraRig") {
      c = rig;
      return;
    }
  camera["components"].push_back(rig);
}

}  // namespace mc::city
