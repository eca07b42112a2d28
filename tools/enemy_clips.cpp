// The clips of the police man, the enemy robot (its humanoid and its car form) and the police
// car's door. Their models are flat, so their joints are pivots in the model's space.
#include <cmath>

#include "motion_clips_internal.h"

namespace mc::motion {

namespace {

using Keys = std::vector<std::pair<float, float>>;

ClipSpec clip(const std::string& name, float length, bool loop, float step,
              std::function<Pose(float)> pose, const std::vector<float>& exact = {}) {
  return {name, length, loop, keyTimes(length, step, exact), std::move(pose), nullptr, {}, {}, {}};
}

void policeMan(const std::string& assets, Clips& out) {
  Rig rig = loadTemplate(assets + "/templates/PoliceMan.json");
  rig.joints = {
      {"Root", "", {0, 0, 0}, {"LeftLeg", "RightLeg", "Torso", "Head", "Cap", "RightHand"}},
      {"Body", "Root", {0, 0.9f, 0}, {"Torso", "Head", "Cap", "RightHand"}},
      {"LeftLeg", "Root", {-0.12f, 0.9f, 0}, {"LeftLeg"}},
      {"RightLeg", "Root", {0.12f, 0.9f, 0}, {"RightLeg"}},
      {"Gun", "Body", {0.35f, 1.2f, 0.25f}, {"RightHand"}},
  };
  auto add = [&](const ClipSpec& c) { out.emplace_back(c.name, writeClip(rig, c)); };

  // Getting out of the car (1.5 s): crouched in the door, up on his feet by 45 %, a shove of
  // the door shut at 60 % (when the car's "Close" goes), squared up to chase by 98 %.
  add(clip("police_get_out", 1.5f, false, 0.05f,
           [](float t) {
             const float n = t / 1.5f;
             Pose p;
             p["Root"] = {turn(keyed({{0, -70}, {0.45f, -40}, {0.6f, -30}, {0.98f, 0}}, n)),
                          {0, keyed({{0, -0.35f}, {0.45f, 0}}, n), 0}};
             p["Body"] = {swing(-keyed({{0, 30}, {0.45f, 5}, {0.6f, -8}, {0.8f, 0}}, n)) +
                              turn(keyed({{0, 0}, {0.5f, 0}, {0.6f, -25}, {0.98f, 0}}, n)),
                          {}};
             p["LeftLeg"] = {swing(keyed({{0, 70}, {0.3f, 35}, {0.45f, 0}}, n)), {}};
             p["RightLeg"] = {swing(keyed({{0, 60}, {0.45f, 10}, {0.55f, 0}}, n)), {}};
             return p;
           },
           {0.45f * 1.5f, 0.6f * 1.5f, 0.98f * 1.5f}));
  add(clip("police_run", 0.8f, true, 0.05f, [](float t) {
    Pose p;
    const float s = wave(t, 0.8f);
    p["Root"] = {{}, {0, 0.04f * std::fabs(s), 0}};
    p["Body"] = {swing(-10) + turn(6 * s), {}};
    p["LeftLeg"] = {swing(35 * s), {}};
    p["RightLeg"] = {swing(-35 * s), {}};
    return p;
  }));
  add(clip("police_dying", 1.2f, false, 0.05f, [](float t) {
    const float n = t / 1.2f;
    Pose p;
    p["Root"] = {swing(keyed({{0, 0}, {0.15f, 10}, {0.6f, 88}}, n)),
                 {0, keyed({{0, 0}, {0.6f, 0.15f}}, n), keyed({{0, 0}, {0.6f, -0.2f}}, n)}};
    p["LeftLeg"] = {swing(keyed({{0, 0}, {0.6f, -15}}, n)), {}};
    p["RightLeg"] = {swing(keyed({{0, 0}, {0.6f, 10}}, n)), {}};
    return p;
  }));
  // The upper body's layer moves the gun hand: raised and level by 10 % of "rifle idle" (his
  // first shot waits for it) and held so, lowered across the body to run, dropped when down.
  add(clip("police_rifle_idle", 1, false, 0.05f,
           [](float t) {
             Pose p;
             p["Gun"] = {
                 swing(keyed({{0, 35}, {0.1f, 0}}, t)) + turn(keyed({{0, -25}, {0.1f, 0}}, t)), {}};
             return p;
           },
           {0.1f}));
  add(clip("police_rifle_run", 0.8f, true, 0.1f, [](float t) {
    Pose p;
    p["Gun"] = {swing(35 + 4 * wave(t, 0.4f)) + turn(-30), {0, 0.03f * wave(t, 0.4f), 0}};
    return p;
  }));
  add(clip("police_down", 1, false, 0.1f, [](float t) {
    Pose p;
    p["Gun"] = {swing(keyed({{0, 0}, {0.5f, 75}}, t)), {0, keyed({{0, 0}, {0.5f, -0.3f}}, t), 0}};
    return p;
  }));
}

void enemyRobot(const std::string& assets, Clips& out) {
  Rig rig = loadTemplate(assets + "/templates/EnemyRobot.json");
  // The humanoid: its parts are under the object "Humanoid", at the robot's origin.
  Rig humanoid = rig;
  humanoid.joints = {
      {"Root",
       "",
       {0, 0, 0},
       {"Pelvis", "LegLeft", "LegRight", "Chest", "Head", "ArmLeft", "ArmRight"}},
      {"Hips",
       "Root",
       {0, 2.1f, 0},
       {"Pelvis", "LegLeft", "LegRight", "Chest", "Head", "ArmLeft", "ArmRight"}},
      {"Chest", "Hips", {0, 2.4f, 0}, {"Chest", "Head", "ArmLeft", "ArmRight"}},
      {"LegLeft", "Hips", {-0.4f, 2.0f, 0}, {"LegLeft"}},
      {"LegRight", "Hips", {0.4f, 2.0f, 0}, {"LegRight"}},
      {"ArmLeft", "Chest", {-1.05f, 3.7f, 0.2f}, {"ArmLeft"}},
      {"ArmRight", "Chest", {1.05f, 3.6f, 0.3f}, {"ArmRight"}},
  };
  auto addHumanoid = [&](const ClipSpec& c) { out.emplace_back(c.name, writeClip(humanoid, c)); };
  addHumanoid(clip("enemy_idle", 2, true, 0.125f, [](float t) {
    Pose p;
    p["Hips"] = {{}, {0, -0.04f + 0.04f * wave(t, 2), 0}};
    p["Chest"] = {swing(-2 * wave(t, 2)) + turn(3 * wave(t, 2, 0.25f)), {}};
    return p;
  }));
  addHumanoid(clip("enemy_walk", 1.4f, true, 0.0875f, [](float t) {
    Pose p;
    const float s = wave(t, 1.4f);
    p["Hips"] = {turn(4 * s), {0, 0.08f * std::fabs(s) - 0.08f, 0}};
    p["Chest"] = {swing(-6) + turn(-8 * s), {}};
    p["LegLeft"] = {swing(28 * s), {}};
    p["LegRight"] = {swing(-28 * s), {}};
    p["ArmLeft"] = {swing(-22 * s), {}};
    p["ArmRight"] = {swing(6 * s), {}};
    return p;
  }));
  addHumanoid(clip("enemy_death", 2, false, 0.1f, [](float t) {
    const float n = t / 2;
    Pose p;
    p["Root"] = {swing(-keyed({{0, 0}, {0.15f, -8}, {0.6f, 84}}, n)),
                 {0, keyed({{0, 0}, {0.6f, 0.3f}}, n), keyed({{0, 0}, {0.6f, 0.4f}}, n)}};
    p["Chest"] = {swing(-keyed({{0, 0}, {0.15f, -15}, {0.6f, 10}}, n)), {}};
    p["ArmLeft"] = {swing(keyed({{0, 0}, {0.6f, 60}}, n)), {}};
    p["ArmRight"] = {swing(keyed({{0, 0}, {0.6f, 40}}, n)), {}};
    return p;
  }));
  // Its arms layer: the cannon up and the left hand toward the grip by 10 % of "rifle idle",
  // when it may fire, and held; slumped when it dies.
  addHumanoid(clip("enemy_rifle_idle", 1, false, 0.05f,
                   [](float t) {
                     Pose p;
                     p["ArmRight"] = {swing(keyed({{0, 40}, {0.1f, 0}}, t)), {}};
                     p["ArmLeft"] = {swing(keyed({{0, 0}, {0.1f, 55}}, t)) +
                                         turn(keyed({{0, 0}, {0.1f, 35}}, t)),
                                     {}};
                     return p;
                   },
                   {0.1f}));
  addHumanoid(clip("enemy_slumped", 1, false, 0.1f, [](float t) {
    Pose p;
    p["ArmRight"] = {swing(keyed({{0, 0}, {0.6f, 55}}, t)), {}};
    p["ArmLeft"] = {swing(keyed({{0, 0}, {0.6f, -5}}, t)), {}};
    return p;
  }));

  // The car form: wheels rolling while it drives, then the 2 s transformation (body up on
  // end, cabin folded back, wheels drawn in), ending on its event, and the folded pose held.
  Rig car = rig;
  const char* wheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  car.joints = {{"Body", "", {0, 0.75f, -1.2f}, {"Body", "Cabin"}},
                {"Cabin", "Body", {0, 1.15f, -1.4f}, {"Cabin"}}};
  for (const char* w : wheels)
    car.joints.push_back({w, "", car.nodes[car.node(w)].restPosition, {w}});
  auto addCar = [&](const ClipSpec& c) { out.emplace_back(c.name, writeClip(car, c)); };
  addCar(clip("enemy_car_drive", 1, true, 0.0625f, [&wheels](float t) {
    Pose p;
    for (const char* w : wheels) p[w] = {swing(-360 * t), {}};
    return p;
  }));
  auto folded = [&wheels](float n) {
    Pose p;
    const float k = keyed({{0, 0}, {0.6f, 1}, {0.8f, 0.92f}, {1, 1}}, n);
    p["Body"] = {swing(70 * k), {0, 1.4f * k, 0}};  // up on its rear end
    p["Cabin"] = {swing(60 * k), {}};
    for (int i = 0; i < 4; ++i) {
      const float side = i % 2 ? 1.0f : -1.0f;
      p[wheels[i]] = {roll(side * 90 * k) + swing(-200 * std::min(n * 2, 1.0f)),
                      {-side * 0.35f * k, 0.8f * k * (i < 2 ? 2.0f : 0.4f), 0}};
    }
    return p;
  };
  ClipSpec transform = clip("enemy_car_transform", 2, false, 0.05f,
                            [folded](float t) { return folded(t / 2); }, {1.2f, 1.6f});
  transform.events = {{2, "TransformationComplete"}};
  addCar(transform);
  addCar(clip("enemy_car_folded", 1, true, 1, [folded](float) { return folded(1); }));
}

void policeCar(const std::string& assets, Clips& out) {
  Rig rig = loadTemplate(assets + "/templates/PoliceCar.json");
  // The left door turns on its front edge.
  rig.joints = {{"Door", "", {-1.0f, 0.9f, 0.9f}, {"DoorLeft"}}};
  auto add = [&](const ClipSpec& c) { out.emplace_back(c.name, writeClip(rig, c)); };
  auto door = [](float degrees) {
    Pose p;
    p["Door"] = {turn(degrees), {}};
    return p;
  };
  add(clip("police_car_door_opening", 0.4f, false, 0.05f, [door](float t) {
    return door(keyed({{0, 0}, {0.4f, 70}}, t));
  }));
  add(clip("police_car_door_opened", 1, true, 1, [door](float) { return door(70); }));
  add(clip("police_car_door_closing", 0.4f, false, 0.05f, [door](float t) {
    return door(keyed({{0, 70}, {0.4f, 0}}, t));
  }));
}

}  // namespace

void enemyClips(const std::string& assets, Clips& out) {
  policeMan(assets, out);
  enemyRobot(assets, out);
  policeCar(assets, out);
}

}  // namespace mc::motion
