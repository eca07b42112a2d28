#include "city_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "choice_looks.h"

namespace mc::city {

using nlohmann::ordered_json;

namespace {

// Roads run along x and z through these centre lines; blocks lie between them.
constexpr float kRoadLines[] = {-120, -60, 0, 60, 120};
constexpr float kRoadWidth = 20;  // four lanes of 5 m
constexpr float kHalfExtent = 150;
constexpr float kTile = 100;  // small ground tiles keep contacts precise on a larger map

// A fixed, tiny generator so the layout never depends on the platform's random numbers.
struct Lcg {
  uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

float rounded(float v) {
  return static_cast<float>(static_cast<int>(v * 10 + (v < 0 ? -0.5f : 0.5f))) / 10;
}

ordered_json vec(float x, float y, float z) {
  return ordered_json::array({rounded(x), rounded(y), rounded(z)});
}

ordered_json color(float r, float g, float b) {
  return ordered_json::array(
      {rounded(r * 100) / 100, rounded(g * 100) / 100, rounded(b * 100) / 100});
}

ordered_json rgb(const looks::Rgb& c) {
  return color(c.r, c.g, c.b);
}

// A static box: a unit collider and a unit renderer scaled to `size`.
ordered_json box(const std::string& id, const std::string& name, int layer, ordered_json position,
                 ordered_json size, ordered_json rgb, ordered_json rotation = nullptr) {
  ordered_json o;
  o["id"] = id;
  o["name"] = name;
  o["layer"] = layer;
  o["position"] = std::move(position);
  if (!rotation.is_null()) o["rotation"] = std::move(rotation);
  o["scale"] = std::move(size);
  o["components"] = ordered_json::array(
      {{{"type", "BoxCollider"}},
       {{"type", "MeshRenderer"},
        {"fields", {{"mesh", "box"}, {"material", {{"color", std::move(rgb)}}}}}}});
  return o;
}

ordered_json group(const std::string& id, const std::string& name, ordered_json children) {
  ordered_json o;
  o["id"] = id;
  o["name"] = name;
  o["children"] = std::move(children);
  return o;
}

ordered_json ground() {
  ordered_json tiles = ordered_json::array();
  int n = 0;
  for (float x = -kHalfExtent; x < kHalfExtent; x += kTile) {
    for (float z = -kHalfExtent; z < kHalfExtent; z += kTile) {
      const std::string index = std::to_string(n++);
      tiles.push_back(box("ground" + index, "Ground" + index, kGroundLayer,
                          vec(x + kTile / 2, -0.5f, z + kTile / 2), vec(kTile, 1, kTile),
                          color(0.32f, 0.34f, 0.3f)));
    }
  }
  return group("ground", "Ground", std::move(tiles));
}

// Road markings only: a thin strip on the ground, no collider, so roads stay flat for traffic.
// The strip floats a few millimetres over the ground's top face (at 0): faces that close to each
// other fight in the depth buffer. Its height is kept to the millimetre, unlike the rest.
constexpr double kRoadLift = 0.005, kRoadThickness = 0.01;

// Doubles, so the file reads 0.01 rather than the float nearest to it.
double millimetres(double v) {
  return std::round(v * 1000) / 1000;
}

ordered_json roads() {
  ordered_json strips = ordered_json::array();
  int n = 0;
  for (float line : kRoadLines) {
    for (int axis = 0; axis < 2; ++axis) {
      ordered_json o;
      o["id"] = "road" + std::to_string(n);
      o["name"] = std::string(axis == 0 ? "RoadX" : "RoadZ") + std::to_string(n++);
      const double y = millimetres(kRoadLift + kRoadThickness / 2);
      const double height = millimetres(kRoadThickness);
      o["position"] = axis == 0 ? ordered_json::array({0, y, rounded(line)})
                                : ordered_json::array({rounded(line), y, 0});
      o["scale"] = axis == 0 ? ordered_json::array({rounded(2 * kHalfExtent), height, kRoadWidth})
                             : ordered_json::array({kRoadWidth, height, rounded(2 * kHalfExtent)});
      o["components"] = ordered_json::array(
          {{{"type", "MeshRenderer"},
            {"fields", {{"mesh", "box"}, {"material", {{"color", color(0.15f, 0.15f, 0.17f)}}}}}}});
      strips.push_back(std::move(o));
    }
  }
  return group("roads", "Roads", std::move(strips));
}

// The block at x -50..-10, z -110..-70 is a park with a walk-up platform.
constexpr int kParkBlockX = 1, kParkBlockZ = 0;

// Each other block between roads holds a 2 x 2 grid of buildings; some lots are low roofs (3 m, to
// jump onto) or left open as plazas.
ordered_json buildings() {
  ordered_json all = ordered_json::array();
  Lcg rng{12345};
  int n = 0;
  for (int bx = 0; bx + 1 < 5; ++bx) {
    for (int bz = 0; bz + 1 < 5; ++bz) {
      const float x0 = kRoadLines[bx] + kRoadWidth / 2, x1 = kRoadLines[bx + 1] - kRoadWidth / 2;
      const float z0 = kRoadLines[bz] + kRoadWidth / 2;
      const float lot = (x1 - x0) / 2;  // 20 m lots, 2 m pavement around each building
      if (bx == kParkBlockX && bz == kParkBlockZ) continue;
      for (int i = 0; i < 2; ++i) {
        for (int k = 0; k < 2; ++k) {
          const float roll = rng.next();
          const float cx = x0 + lot * (i + 0.5f), cz = z0 + lot * (k + 0.5f);
          const std::string id = "building" + std::to_string(n);
          const std::string name = "Building" + std::to_string(n++);
          if (roll < 0.1f) continue;  // plaza
          float height = 12 + rng.next() * 48;
          if (roll < 0.25f) height = 2.5f;  // a low roof
          const float shade = 0.45f + rng.next() * 0.35f;
          all.push_back(box(id, name, kBuildingLayer, vec(cx, height / 2, cz),
                            vec(lot - 4, height, lot - 4),
                            color(shade, shade * 0.95f, shade * 0.9f)));
        }
      }
    }
  }
  return group("buildings", "Buildings", std::move(all));
}

// Overhangs on the overhead layer: skywalks across roads. Under a low one (underside at 6.5 m)
// the robot (9 m standing, 4.5 m crouched) must crouch; under a high one (9.3 m) it passes at
// full height while its headroom test keeps it in the crouch pose.
ordered_json overhangs() {
  struct Span {
    float x, z, underside;
    bool alongX;
  } spans[] = {{-60, -15, 9.3f, true}, {-90, 0, 6.5f, false}, {60, -90, 6.5f, true}};
  ordered_json all = ordered_json::array();
  int n = 0;
  for (const Span& s : spans) {
    const std::string index = std::to_string(n++);
    all.push_back(box("overhang" + index, "Overhang" + index, kOverheadLayer,
                      vec(s.x, s.underside + 0.75f, s.z),
                      s.alongX ? vec(kRoadWidth + 8, 1.5f, 8) : vec(8, 1.5f, kRoadWidth + 8),
                      color(0.7f, 0.3f, 0.25f)));
  }
  return group("overhangs", "Overhangs", std::move(all));
}

// The park's platform (top at 3 m, z -98..-82) and a ramp up to it from the south pavement:
// 3 m over 12 m, about 14 degrees, tilted about x so that it climbs toward +z.
ordered_json ramps() {
  ordered_json all = ordered_json::array();
  all.push_back(box("platform0", "Platform0", kBuildingLayer, vec(-30, 1.5f, -90), vec(16, 3, 16),
                    color(0.6f, 0.6f, 0.55f)));
  all.push_back(box("ramp0", "Ramp0", kBuildingLayer, vec(-30, 1.2f, -103.9f), vec(10, 0.6f, 12.4f),
                    color(0.55f, 0.55f, 0.5f), vec(-14, 0, 0)));
  return group("ramps", "Ramps", std::move(all));
}

ordered_json boundary() {
  ordered_json walls = ordered_json::array();
  const float h = 20, t = 2, e = kHalfExtent + t / 2;
  const char* names[] = {"North", "South", "East", "West"};
  const ordered_json positions[] = {vec(0, h / 2, e), vec(0, h / 2, -e), vec(e, h / 2, 0),
                                    vec(-e, h / 2, 0)};
  for (int i = 0; i < 4; ++i) {
    const ordered_json size = i < 2 ? vec(2 * e + t, h, t) : vec(t, h, 2 * e + t);
    walls.push_back(box(std::string("wall") + names[i], std::string("Wall") + names[i],
                        kBuildingLayer, positions[i], size, color(0.4f, 0.4f, 0.42f)));
  }
  return group("boundary", "Boundary", std::move(walls));
}

}  // namespace

ordered_json cityObject() {
  return group(
      "city", "City",
      ordered_json::array({ground(), roads(), buildings(), overhangs(), ramps(), boundary()}));
}

namespace {

// Lanes of 5 m: the inner lane of each way 2.5 m from the centre line, the outer 7.5 m.
constexpr float kInnerLane = 2.5f, kOuterLane = 7.5f;
// Roads across the middle turn round this far from the centre, short of the ring road.
constexpr float kCrossEnd = 100;

ordered_json loopObject(int n, const std::vector<std::pair<float, float>>& points, float lane) {
  ordered_json list = ordered_json::array();
  for (const auto& [x, z] : points) list.push_back(vec(x, 0, z));
  ordered_json o;
  o["id"] = "trafficLoop" + std::to_string(n);
  o["name"] = "TrafficLoop" + std::to_string(n);
  o["components"] = ordered_json::array(
      {{{"type", "TrafficLoop"}, {"fields", {{"points", list}, {"laneOffset", lane}}}}});
  return o;
}

}  // namespace

ordered_json trafficObject(const std::string& target) {
  ordered_json loops = ordered_json::array();
  for (float r : {kRoadLines[1], kRoadLines[0]}) {
    const float a = std::abs(r);
    const std::vector<std::pair<float, float>> clockwise = {{-a, -a}, {-a, a}, {a, a}, {a, -a}};
    const std::vector<std::pair<float, float>> anticlockwise(clockwise.rbegin(), clockwise.rend());
    for (float lane : {kInnerLane, kOuterLane}) {
      loops.push_back(loopObject(static_cast<int>(loops.size()), clockwise, lane));
      loops.push_back(loopObject(static_cast<int>(loops.size()), anticlockwise, lane));
    }
  }
  loops.push_back(
      loopObject(static_cast<int>(loops.size()), {{0, -kCrossEnd}, {0, kCrossEnd}}, kInnerLane));
  loops.push_back(
      loopObject(static_cast<int>(loops.size()), {{-kCrossEnd, 0}, {kCrossEnd, 0}}, kInnerLane));
  ordered_json ids = ordered_json::array();
  for (const auto& l : loops) ids.push_back(l["id"]);
  const ordered_json manager = {
      {"type", "TrafficManager"},
      {"fields",
       {{"carTemplates", ordered_json::array({"TrafficCar", "TrafficCarBlue", "TrafficCarYellow",
                                              "TrafficCarGreen"})},
        {"loops", ids},
        {"target", target},
        {"carCount", 30},
        {"spawnDistance", 40},
        {"keepDistance", 150},
        {"removeDistance", 180}}}};
  ordered_json o = group("traffic", "Traffic", std::move(loops));
  o["components"] = ordered_json::array({manager});
  return o;
}

ordered_json spawnPoints() {
  const ordered_json points[] = {vec(0, 0, -30), vec(30, 0, 0),   vec(0, 0, 90),
                                 vec(-30, 0, 0), vec(60, 0, 30),  vec(-60, 0, -30),
                                 vec(90, 0, 60), vec(-90, 0, -60)};
  ordered_json children = ordered_json::array();
  for (int i = 0; i < 8; ++i) {
    ordered_json o;
    o["id"] = "spawn" + std::to_string(i);
    o["name"] = "SpawnPoint" + std::to_string(i);
    o["position"] = points[i];
    children.push_back(std::move(o));
  }
  return group("spawnPoints", "SpawnPoints", std::move(children));
}

namespace {

void collectIds(const ordered_json& o, std::vector<std::string>& ids) {
  if (o.contains("id")) ids.push_back(o["id"]);
  if (o.contains("children"))
    for (const auto& c : o["children"]) collectIds(c, ids);
}

// Renames ids and every field value that names one of them (references and lists of them):
// the root's own id becomes `rootId`, every other id gets `prefix`.
struct IdRenames {
  std::vector<std::string> ids;
  std::string templateRoot;  // the template root's id, or empty
  std::string prefix;
  std::string rootId;
};

void renameIds(ordered_json& value, const IdRenames& r, bool isObject) {
  const std::vector<std::string>& ids = r.ids;
  auto known = [&](const ordered_json& v) {
    return v.is_string() && std::find(ids.begin(), ids.end(), v.get<std::string>()) != ids.end();
  };
  auto rename = [&](ordered_json& v) {
    if (!known(v)) return;
    const std::string old = v.get<std::string>();
    v = !r.templateRoot.empty() && old == r.templateRoot ? r.rootId : r.prefix + old;
  };
  if (isObject) {
    if (value.contains("id")) rename(value["id"]);
    if (value.contains("components"))
      for (auto& c : value["components"])
        if (c.contains("fields"))
          for (auto& [key, v] : c["fields"].items()) {
            rename(v);
            if (v.is_array())
              for (auto& e : v) rename(e);
          }
    if (value.contains("children"))
      for (auto& c : value["children"]) renameIds(c, r, true);
  }
}

}  // namespace

ordered_json sceneCopy(const ordered_json& templ, const std::string& id, const std::string& prefix,
                       const ordered_json& fields) {
  IdRenames renames{{}, templ.value("id", ""), prefix, id};
  collectIds(templ, renames.ids);
  ordered_json body = templ;
  renameIds(body, renames, true);
  ordered_json o;
  o["id"] = id;
  for (auto& [key, v] : body.items())
    if (key != "id") o[key] = v;
  for (auto& c : o["components"])
    if (fields.contains(c["type"].get<std::string>()))
      for (auto& [key, v] : fields[c["type"].get<std::string>()].items()) c["fields"][key] = v;
  return o;
}

namespace {

// The robot's parts by their colour in the schemes; parts the template lacks are left out.
ordered_json robotPaint(const ordered_json& robotTemplate) {
  std::vector<std::string> ids;
  collectIds(robotTemplate, ids);
  auto present = [&](std::initializer_list<const char*> parts) {
    ordered_json list = ordered_json::array();
    for (const char* part : parts)
      if (std::find(ids.begin(), ids.end(), part) != ids.end()) list.push_back(part);
    return list;
  };
  ordered_json schemes = ordered_json::array();
  for (const looks::RobotScheme& s : looks::kRobotSchemes)
    schemes.push_back({{"name", s.name},
                       {"armour", rgb(s.armour)},
                       {"frame", rgb(s.frame)},
                       {"glow", rgb(s.glow)},
                       {"visor", rgb(s.visor)}});
  return {{"type", "RobotPaint"},
          {"fields",
           {{"armour", present({"torso", "head", "leftHand", "rightHand", "leftFoot", "rightFoot",
                                "leftForearm", "rightForearm", "leftShin", "rightShin"})},
            {"frame", present({"pelvis", "leftArm", "rightArm", "leftLeg", "rightLeg", "gun"})},
            {"glow", present({"chestLight"})},
            {"visor", present({"visor"})},
            {"schemes", std::move(schemes)}}}};
}

}  // namespace

ordered_json playerObject(const ordered_json& robotTemplate) {
  ordered_json robot = robotTemplate;
  if (!robot.contains("components")) robot["components"] = ordered_json::array();
  robot["components"].push_back(robotPaint(robotTemplate));
  const ordered_json controls = {
      {"TransformBtn", "transformButtons"},  {"sprintBtn", "robotSprintButton"},
      {"KickBtn", "robotKickButton"},        {"JumpBtn", "robotJumpButton"},
      {"MoveJoystick", "robotMoveJoystick"}, {"AimJoystick", "robotAimJoystick"},
      {"CarPickBtn", "robotCarPickButton"},  {"CarThrowBtn", "robotCarThrowButton"},
      {"Gunbtn", "robotGunButton"}};
  ordered_json o = sceneCopy(
      robot, "player", "player",
      {{"MyThirdPersonCharacter", {{"Camera_", "camera"}}}, {"UIControlsHandler", controls}});
  o["name"] = "Player";
  return o;
}

ordered_json dragonObject(const ordered_json& dragonTemplate) {
  ordered_json o =
      sceneCopy(dragonTemplate, "dragon", "dragon",
                {{"DragonController",
                  {{"Controls", "dragonControls"}, {"RobotControls", "mobileControls"}}}});
  o["position"] = vec(0, 0, -30);
  return o;
}

ordered_json startingFormObject() {
  return {{"id", "startingForm"},
          {"name", "StartingForm"},
          {"components",
           ordered_json::array(
               {{{"type", "StartingForm"},
                 {"fields",
                  {{"forms", ordered_json::array({"player", "dragon"})},
                   {"controls", ordered_json::array({"mobileControls", "dragonControls"})},
                   {"playerSpawner", "playerSpawner"},
                   {"cameraRig", "camera"},
                   {"dialogs", "gameDialogs"},
                   {"robotSpawner", "transformableAISpawner"},
                   {"policeSpawner", "policeAISpawner"}}}}})}};
}

namespace {

// The object with `id` in a tree of scene objects, or null.
const ordered_json* findObject(const ordered_json& objects, const std::string& id) {
  for (const auto& o : objects) {
    if (o.value("id", "") == id) return &o;
    if (o.contains("children"))
      if (const ordered_json* found = findObject(o["children"], id)) return found;
  }
  return nullptr;
}

}  // namespace

namespace {

ordered_json lightingVariant(const looks::CityLight& l) {
  return {{"name", l.name},         {"sunRotation", vec(l.sunPitch, l.sunHeading, 0)},
          {"sunColor", rgb(l.sun)}, {"intensity", l.intensity},
          {"skyColor", rgb(l.sky)}, {"ambientColor", rgb(l.ambient)},
          {"fogColor", rgb(l.fog)}, {"fogStart", l.fogStart},
          {"fogEnd", l.fogEnd}};
}

}  // namespace

ordered_json sunObject() {
  const looks::CityLight& day = looks::kCityLights[0];
  const ordered_json light = {{"type", "Light"},
                              {"fields",
                               {{"type", "directional"},
                                {"color", rgb(day.sun)},
                                {"intensity", day.intensity},
                                {"shadows", true}}}};
  const ordered_json environment = {{"type", "Environment"},
                                    {"fields",
                                     {{"skyColor", rgb(day.sky)},
                                      {"ambientColor", rgb(day.ambient)},
                                      {"fogColor", rgb(day.fog)},
                                      {"fogStart", day.fogStart},
                                      {"fogEnd", day.fogEnd}}}};
  ordered_json variants = ordered_json::array();
  for (const looks::CityLight& l : looks::kCityLights) variants.push_back(lightingVariant(l));
  const ordered_json lighting = {
      {"type", "CityLighting"},
      {"fields", {{"sun", "sun"}, {"environment", "sun"}, {"variants", std::move(variants)}}}};
  return {{"id", "sun"},
          {"name", "Sun"},
          {"rotation", vec(day.sunPitch, day.sunHeading, 0)},
          {"components", ordered_json::array({light, environment, lighting})}};
}

void placeCamera(ordered_json& camera, const std::string& target) {
  // Pitch 35 degrees over a centre 5 m up (the robot's chest), 24 m out: the camera stands about
  // 19 m up and 20 m back, over the robot's head, in a street 20 m wide.
  camera["rotation"] = vec(35, 0, 0);
  const ordered_json fields = {
      {"Camera", {{"fieldOfView", 50}}},
      {"CameraRotate",
       {{"targetObject", target},
        {"targetOffset", vec(0, -5, 0)},
        {"averageDistance", 24},
        {"maxDistance", 60},
        {"minDistance", 10},
        {"yMinLimit", -10},
        {"yMaxLimit", 70},
        {"rotateOnOff", 0}}},
      // In front of the buildings between the robot and the camera. Not overhangs: under one the
      // sphere meets the roof at once and the camera ends a few metres behind the robot, which
      // then fills the frame; over it the robot is hidden only while it passes beneath.
      {"CameraWallPull", {{"radius", 0.6}, {"mask", {"Building"}}}}};
  if (!camera.contains("components")) camera["components"] = ordered_json::array();
  for (auto& [type, values] : fields.items()) {
    ordered_json* component = nullptr;
    for (auto& c : camera["components"])
      if (c.value("type", "") == type) component = &c;
    if (!component) {
      camera["components"].push_back({{"type", type}});
      component = &camera["components"].back();
    }
    for (auto& [key, v] : values.items()) (*component)["fields"][key] = v;
  }
}

ordered_json dragonCityScene(const ordered_json& dragonTemplate, const ordered_json& gameplay) {
  ordered_json camera = {
      {"id", "camera"},           {"name", "Main Camera"},
      {"tag", "MainCamera"},      {"position", vec(0, 14, -60)},
      {"rotation", vec(0, 0, 0)}, {"components", ordered_json::array({{{"type", "Camera"}}})}};
  placeCamera(camera, "dragon");
  ordered_json dragon = dragonObject(dragonTemplate);
  // The canvas and the dragon's controls with their layouts, as in the gameplay scene.
  ordered_json canvas = {{"id", "canvas"}, {"name", "Canvas"}};
  const ordered_json* objects = gameplay.contains("objects") ? &gameplay["objects"] : nullptr;
  const ordered_json* gameplayCanvas = objects ? findObject(*objects, "canvas") : nullptr;
  const ordered_json* controls = objects ? findObject(*objects, "dragonControls") : nullptr;
  if (gameplayCanvas && gameplayCanvas->contains("components"))
    canvas["components"] = (*gameplayCanvas)["components"];
  ordered_json robotControls = {{"id", "mobileControls"}, {"name", "MobileControls"}};
  canvas["children"] = ordered_json::array();
  if (controls) canvas["children"].push_back(*controls);
  canvas["children"].push_back(robotControls);
  return {{"objects", ordered_json::array({cityObject(), sunObject(), camera, dragon, canvas,
                                           trafficObject("camera")})}};
}

}  // namespace mc::city
