// The player robot's clips. Its model is a tree of joints (Hips, Spine, Head, shoulders,
// elbows, hips and knees); the hands, feet and hand targets sit at the robot's root for the game
// logic, so the clips carry them along with the forearm or shin they end. Walking feet are
// placed by a two-bone solve on the leg, so the planted foot moves back exactly as fast as the
// clip's root motion carries the robot forward.
#include <algorithm>
#include <cmath>

#include "motion_clips_internal.h"

namespace mc::motion {

namespace {

constexpr float kThigh = 1.5f;         // hip joint to knee joint
const Vector3 kShin(0, -1.45f, 0.3f);  // knee joint to the foot at rest
constexpr float kHipY = 3.3f;          // the leg joints at rest
constexpr float kAnkleY = 0.35f;       // the feet at rest
constexpr float kFootZ = 0.3f;
constexpr float kLegX = 0.8f;
constexpr float kDeg = 57.2957795f;

// What a robot clip sets at one moment; legs either reach for foot targets or take angles.
struct Body {
  Vector3 hips;         // shift of the hips joint
  float hipsSwing = 0;  // the whole body, forward (negative: falls back)
  float lean = 0, twist = 0, headNod = 0;
  bool footTargets = true;
  Vector3 footL{-kLegX, kAnkleY, kFootZ}, footR{kLegX, kAnkleY, kFootZ};
  float hipL = 0, kneeL = 0, hipR = 0, kneeR = 0;  // forward swings when not reaching
  float spreadL = 0, spreadR = 0;                  // legs outward
  float shoulderL = 0, elbowL = 10, shoulderR = 0, elbowR = 10;
  float armOutL = 0, armOutR = 0;
};

// Hip and knee swings that put the foot on `foot` (model space), the knee bent forward.
std::pair<float, float> reach(Vector3 hip, Vector3 foot) {
  const float shin = kShin.magnitude();
  const float restShin = std::atan2(kShin.z, -kShin.y);
  const float hz = hip.z, hy = hip.y;
  float dz = foot.z - hz, dy = foot.y - hy;
  float d = std::sqrt(dz * dz + dy * dy);
  const float uz = dz / d, uy = dy / d;
  d = std::clamp(d, std::fabs(kThigh - shin) + 1e-3f, kThigh + shin - 1e-3f);
  const float cosA =
      std::clamp((kThigh * kThigh + d * d - shin * shin) / (2 * kThigh * d), -1.0f, 1.0f);
  const float sinA = std::sqrt(1 - cosA * cosA);
  const float kz = hz + kThigh * (cosA * uz + sinA * -uy);
  const float ky = hy + kThigh * (cosA * uy + sinA * uz);
  const float fz = hz + uz * d, fy = hy + uy * d;
  const float thigh = std::atan2(kz - hz, -(ky - hy));
  const float lower = std::atan2(fz - kz, -(fy - ky));
  return {thigh * kDeg, (lower - restShin - thigh) * kDeg};
}

Pose pose(const Body& b) {
  Pose p;
  p["Hips"] = {swing(b.hipsSwing), b.hips};
  p["Spine"] = {swing(-b.lean) + turn(b.twist), {}};
  p["Head"] = {swing(-b.headNod), {}};
  float hipL = b.hipL, kneeL = b.kneeL, hipR = b.hipR, kneeR = b.kneeR;
  if (b.footTargets) {
    const Vector3 hips = Vector3(0, 0, 0) + b.hips;
    std::tie(hipL, kneeL) = reach(Vector3(-kLegX, kHipY, 0) + hips, b.footL);
    std::tie(hipR, kneeR) = reach(Vector3(kLegX, kHipY, 0) + hips, b.footR);
  }
  p["LeftHip"] = {swing(hipL) + roll(-b.spreadL), {}};
  p["LeftKnee"] = {swing(kneeL), {}};
  p["RightHip"] = {swing(hipR) + roll(b.spreadR), {}};
  p["RightKnee"] = {swing(kneeR), {}};
  p["LeftShoulder"] = {swing(b.shoulderL) + roll(-b.armOutL), {}};
  p["LeftElbow"] = {swing(b.elbowL), {}};
  p["RightShoulder"] = {swing(b.shoulderR) + roll(b.armOutR), {}};
  p["RightElbow"] = {swing(b.elbowR), {}};
  return p;
}

// A foot's place over a step cycle: planted for `stance` of it, sliding back at the body's
// speed, then lifted forward.
Vector3 footAt(float x, float phase, float stride, float stance, float lift) {
  phase -= std::floor(phase);
  float z, y = kAnkleY;
  if (phase < stance) {
    z = stride / 2 - stride * phase / stance;
  } else {
    const float u = (phase - stance) / (1 - stance);
    z = -stride / 2 + stride * smooth(u);
    y += lift * std::sin(3.14159265f * u);
  }
  return {x, y, kFootZ + z};
}

struct Gait {
  float speed;   // m/s, the root motion; negative walks backwards
  float length;  // s per cycle
  float stance;  // share of the cycle a foot is planted
  float lift, bob, lean, armSwing, crouch = 0;
};

Body gaitBody(const Gait& g, float t) {
  const float phase = t / g.length;
  const float stride = g.speed * g.stance * g.length;
  // Low enough that both feet reach the ground at the ends of the stride.
  const float reachY = std::sqrt(std::pow(0.97f * (kThigh + kShin.magnitude()), 2.0f) -
                                 std::pow(std::fabs(stride) / 2 + kFootZ, 2.0f));
  const float crouch = std::max(g.crouch, kHipY + g.bob - (kAnkleY + reachY));
  Body b;
  b.hips = {0, -crouch + g.bob * std::cos(4 * 3.14159265f * phase), 0};
  b.lean = g.lean;
  b.twist = 4 * wave(t, g.length);
  b.footR = footAt(kLegX, phase, stride, g.stance, g.lift);
  b.footL = footAt(-kLegX, phase + 0.5f, stride, g.stance, g.lift);
  const float arm = g.armSwing * wave(t, g.length) * (g.speed < 0 ? -1.0f : 1.0f);
  b.shoulderR = -arm;
  b.shoulderL = arm;
  b.elbowL = b.elbowR = 15 + g.armSwing * 0.5f;
  return b;
}

ClipSpec loopClip(const std::string& name, float length, const std::function<Body(float)>& body,
                  float speed = 0) {
  ClipSpec c{name, length, true, keyTimes(length, length / 16), nullptr, nullptr, {}, {}, {}};
  c.pose = [body](float t) { return pose(body(t)); };
  if (speed != 0) c.root = [speed](float t) { return Vector3(0, 0, speed * t); };
  return c;
}

ClipSpec gaitClip(const std::string& name, const Gait& g) {
  return loopClip(
      name, g.length, [g](float t) { return gaitBody(g, t); }, g.speed);
}

ClipSpec oneShot(const std::string& name, float length, const std::vector<float>& exact,
                 const std::function<Body(float)>& body) {
  ClipSpec c{name, length, false, keyTimes(length, 0.05f, exact), nullptr, nullptr, {}, {}, {}};
  c.pose = [body](float t) { return pose(body(t)); };
  return c;
}

using Keys = std::vector<std::pair<float, float>>;

// Side steps: the legs swing outward in turn while the hips sway toward the step.
Body sideStep(float t, float length, float side) {
  const float phase = t / length;
  Body b;
  b.footTargets = false;
  const float lead = std::max(0.0f, wave(t, length)), trail = std::max(0.0f, -wave(t, length));
  b.spreadR = side > 0 ? 14 * lead : 6 * trail;
  b.spreadL = side > 0 ? 6 * trail : 14 * lead;
  b.hipR = 25 * lead;
  b.kneeR = -45 * lead;
  b.hipL = 25 * trail;
  b.kneeL = -45 * trail;
  b.hips = {side * 0.25f * std::sin(2 * 3.14159265f * phase), -0.3f, 0};
  b.lean = 8;
  b.shoulderL = b.shoulderR = 12;
  b.armOutL = side < 0 ? 12 * lead : 4;
  b.armOutR = side > 0 ? 12 * lead : 4;
  return b;
}

}  // namespace

void robotClips(const std::string& assets, Clips& out) {
  Rig rig = loadTemplate(assets + "/templates/Robot.json");
  rig.jointsAtObjects({{"Hips", ""},
                       {"Spine", "Hips"},
                       {"Head", "Spine"},
                       {"LeftShoulder", "Spine"},
                       {"LeftElbow", "LeftShoulder"},
                       {"RightShoulder", "Spine"},
                       {"RightElbow", "RightShoulder"},
                       {"LeftHip", "Hips"},
                       {"LeftKnee", "LeftHip"},
                       {"RightHip", "Hips"},
                       {"RightKnee", "RightHip"}});
  // The parts at the root go where the limbs they end go.
  for (Joint& j : rig.joints) {
    if (j.name == "LeftElbow") j.attached.insert(j.attached.end(), {"LeftHand", "LeftHandTarget"});
    if (j.name == "RightElbow")
      j.attached.insert(j.attached.end(), {"RightHand", "RightHandTarget"});
    if (j.name == "LeftKnee") j.attached.push_back("LeftFoot");
    if (j.name == "RightKnee") j.attached.push_back("RightFoot");
  }
  rig.follows = {{"LeftHandTarget", "LeftHand"}, {"RightHandTarget", "RightHand"}};
  // The hands carry the game's triggers, weapons and the held car's pose: they go with the
  // arms but keep their rest rotation.
  auto add = [&](ClipSpec c) {
    c.upright = {"LeftHand", "RightHand"};
    out.emplace_back(c.name, writeClip(rig, c));
  };
  // The car is held in a pose of the right hand made for its rest place (over the head), so
  // the car clips keep that hand there while the arms reach up to the car.
  auto addCarClip = [&](ClipSpec c) {
    c.pinned = {"RightHand", "RightHandTarget"};
    add(std::move(c));
  };

  // "Grounded" blends these by "Forward" at -1, 0, 0.5, 0.75 and 1, their root motion the
  // robot's speeds there (-4, 0, 4, 7 and 12 m/s), all over its 1.1 s cycle.
  add(loopClip("robot_idle", 1.1f, [](float t) {
    Body b;
    b.hips = {0, -0.05f - 0.05f * wave(t, 1.1f), 0};
    b.lean = 2 + 1.5f * wave(t, 1.1f);
    b.headNod = -1.5f * wave(t, 1.1f, 0.25f);
    b.shoulderL = b.shoulderR = 3 + 2 * wave(t, 1.1f);
    b.armOutL = b.armOutR = 4;
    return b;
  }));
  add(gaitClip("robot_walk_back", {-4, 1.1f, 0.6f, 0.6f, 0.08f, -2, 14}));
  add(gaitClip("robot_walk", {4, 1.1f, 0.6f, 0.7f, 0.1f, 4, 20}));
  add(gaitClip("robot_walk_fast", {7, 1.1f, 0.5f, 0.9f, 0.14f, 7, 30}));
  add(gaitClip("robot_run", {12, 1.1f, 0.34f, 1.4f, 0.22f, 14, 45}));
  // "Movement" (combat steps) keeps its parameter-driven speeds; these are its looks, blended
  // by "Horizontal Input" and "Forward Input".
  add(loopClip("robot_strafe_forward", 1.1f, [](float t) {
    Body b = gaitBody({7, 1.1f, 0.5f, 0.8f, 0.1f, 6, 12}, t);
    b.shoulderR = b.shoulderL = 20;  // arms kept up, ready
    b.elbowL = b.elbowR = 50;
    return b;
  }));
  add(loopClip("robot_strafe_back", 1.1f, [](float t) {
    Body b = gaitBody({-6, 1.1f, 0.55f, 0.6f, 0.08f, 0, 12}, t);
    b.shoulderR = b.shoulderL = 20;
    b.elbowL = b.elbowR = 50;
    return b;
  }));
  add(loopClip("robot_strafe_left", 1.1f, [](float t) { return sideStep(t, 1.1f, -1); }));
  add(loopClip("robot_strafe_right", 1.1f, [](float t) { return sideStep(t, 1.1f, 1); }));

  // "Crouching" (1.4 s): low, by "Forward" at 0 and 0.75.
  add(loopClip("robot_crouch_idle", 1.4f, [](float t) {
    Body b;
    b.hips = {0, -2.3f - 0.04f * wave(t, 1.4f), -0.3f};
    b.lean = 24;
    b.headNod = -18;
    b.shoulderL = b.shoulderR = 25;
    b.elbowL = b.elbowR = 40;
    return b;
  }));
  add(loopClip("robot_crouch_walk", 1.4f, [](float t) {
    Body b = gaitBody({3.5f, 1.4f, 0.6f, 0.5f, 0.06f, 26, 18, 2.3f}, t);
    b.hips.z = -0.3f;
    b.headNod = -18;
    b.elbowL = b.elbowR = 40;
    return b;
  }));

  // "Airborne" blends by "Jump" (vertical speed): landing at -10, the top at 0, rising at 10.
  auto air = [](float hip, float knee, float arms, float out) {
    return [=](float t) {
      Body b;
      b.footTargets = false;
      b.hipL = hip + 4 * wave(t, 1);
      b.hipR = hip * 0.6f - 4 * wave(t, 1);
      b.kneeL = knee;
      b.kneeR = knee * 0.7f;
      b.shoulderL = b.shoulderR = arms;
      b.armOutL = b.armOutR = out;
      b.elbowL = b.elbowR = 25;
      b.lean = 6;
      return b;
    };
  };
  add(loopClip("robot_jump_up", 1, air(45, -80, 35, 10)));
  add(loopClip("robot_jump_air", 1, air(25, -45, 15, 25)));
  add(loopClip("robot_jump_land", 1, air(12, -12, -5, 35)));

  // The kick (1 s): the right foot is fully out from 38 % to 48 % of it, when the kick
  // trigger closes, and back by 80 %.
  add(oneShot("robot_kick", 1, {0.15f, 0.38f, 0.48f, 0.8f}, [](float t) {
    Body b;
    b.footTargets = false;
    const Keys chamber{{0, 0},      {0.15f, 0},  {0.3f, 70}, {0.38f, 85},
                       {0.48f, 85}, {0.65f, 40}, {0.8f, 0}};
    const Keys knee{{0, 0},      {0.15f, -20}, {0.27f, -95}, {0.38f, -5},
                    {0.48f, -5}, {0.6f, -70},  {0.8f, 0}};
    b.hipR = keyed(chamber, t);
    b.kneeR = keyed(knee, t);
    b.hipL = keyed({{0, 0}, {0.15f, 8}, {0.38f, -12}, {0.48f, -12}, {0.8f, 0}}, t);
    b.kneeL = keyed({{0, 0}, {0.15f, -20}, {0.38f, -8}, {0.48f, -8}, {0.8f, 0}}, t);
    b.hips = {keyed({{0, 0}, {0.15f, -0.35f}, {0.8f, -0.35f}, {1, 0}}, t),
              keyed({{0, 0}, {0.15f, -0.4f}, {0.38f, -0.2f}, {0.8f, -0.2f}, {1, 0}}, t), 0};
    b.lean = keyed({{0, 0}, {0.15f, 4}, {0.38f, -18}, {0.48f, -18}, {0.8f, 0}}, t);
    b.shoulderL = keyed({{0, 0}, {0.38f, 35}, {0.48f, 35}, {0.8f, 0}}, t);
    b.shoulderR = keyed({{0, 0}, {0.38f, -30}, {0.48f, -30}, {0.8f, 0}}, t);
    b.armOutL = b.armOutR = keyed({{0, 0}, {0.38f, 25}, {0.48f, 25}, {0.9f, 0}}, t);
    b.elbowL = b.elbowR = keyed({{0, 10}, {0.38f, 60}, {0.48f, 60}, {0.9f, 10}}, t);
    return b;
  }));

  // The ground punch (1 s, looping while held): both fists up by 20 %, on the ground at 31 %,
  // when the impact comes, then back up.
  add(oneShot("robot_ground_punch", 1, {0.2f, 0.31f, 0.5f}, [](float t) {
    Body b;
    const Keys arms{{0, 0}, {0.2f, 170}, {0.31f, 55}, {0.5f, 55}, {0.9f, 0}};
    b.shoulderL = b.shoulderR = keyed(arms, t);
    b.elbowL = b.elbowR = keyed({{0, 10}, {0.2f, 30}, {0.31f, 5}, {0.5f, 5}, {0.9f, 10}}, t);
    b.hips = {0, keyed({{0, 0}, {0.2f, 0.3f}, {0.31f, -2.1f}, {0.5f, -2.1f}, {0.95f, 0}}, t),
              keyed({{0, 0}, {0.31f, -0.5f}, {0.5f, -0.5f}, {0.95f, 0}}, t)};
    b.lean = keyed({{0, 0}, {0.2f, -12}, {0.31f, 48}, {0.5f, 48}, {0.95f, 0}}, t);
    b.headNod = keyed({{0, 0}, {0.31f, -20}, {0.5f, -20}, {0.95f, 0}}, t);
    return b;
  }));

  // The car pick-up (1.6 s): a dip and the left arm down to the car, gripped by half way,
  // the car overhead on the left arm by 85 %, so the throw button (past 90 %) shows once the car
  // is up; the pose then holds. The right arm stays down by the hand that holds the car's pose.
  auto pickBody = [](float t) {
    const float n = t / 1.6f;
    Body b;
    b.hips = {0, keyed({{0, 0}, {0.15f, -0.1f}, {0.45f, -0.6f}, {0.5f, -0.6f}, {0.85f, 0}}, n),
              keyed({{0, 0}, {0.45f, -0.2f}, {0.5f, -0.2f}, {0.85f, 0}}, n)};
    b.lean = keyed({{0, 0}, {0.45f, 14}, {0.5f, 14}, {0.85f, -4}}, n);
    b.shoulderL = keyed({{0, 0}, {0.45f, 60}, {0.5f, 65}, {0.85f, 172}}, n);
    b.elbowL = keyed({{0, 10}, {0.45f, 15}, {0.5f, 25}, {0.85f, 18}}, n);
    b.armOutL = keyed({{0, 0}, {0.45f, 10}, {0.85f, -18}}, n);
    b.armOutR = keyed({{0, 0}, {0.85f, 6}}, n);
    b.headNod = keyed({{0, 0}, {0.45f, 25}, {0.85f, -10}}, n);
    return b;
  };
  addCarClip(oneShot("robot_car_pick", 1.6f, {0.45f * 1.6f, 0.5f * 1.6f, 0.85f * 1.6f, 0.9f * 1.6f},
                     pickBody));

  // The throw (1.3 s) from the overhead hold: wound back by 12 %, the car let go at 21 % with
  // the arm swung over the head to the front, followed through, and at rest by 90 %.
  addCarClip(
      oneShot("robot_car_throw", 1.3f, {0.12f * 1.3f, 0.21f * 1.3f, 0.9f * 1.3f}, [](float t) {
        const float n = t / 1.3f;
        Body b;
        const Keys arm{{0, 172}, {0.12f, 205}, {0.21f, 128}, {0.4f, 40}, {0.7f, 8}, {0.9f, 0}};
        b.shoulderL = keyed(arm, n);
        b.elbowL = keyed({{0, 18}, {0.12f, 55}, {0.21f, 5}, {0.4f, 5}, {0.9f, 10}}, n);
        b.armOutL = keyed({{0, -18}, {0.21f, -10}, {0.9f, 0}}, n);
        b.armOutR = keyed({{0, 6}, {0.9f, 0}}, n);
        b.lean = keyed({{0, -4}, {0.12f, -10}, {0.21f, 6}, {0.4f, 12}, {0.9f, 0}}, n);
        b.twist = keyed({{0, 0}, {0.12f, 12}, {0.21f, -10}, {0.4f, -14}, {0.9f, 0}}, n);
        b.hips = {0, keyed({{0, 0}, {0.12f, -0.1f}, {0.21f, -0.3f}, {0.4f, -0.35f}, {0.9f, 0}}, n),
                  keyed({{0, 0}, {0.12f, -0.2f}, {0.21f, 0.2f}, {0.9f, 0}}, n)};
        b.footL = {-kLegX, kAnkleY, kFootZ + keyed({{0, 0}, {0.21f, 1.0f}, {0.9f, 0}}, n)};
        return b;
      }));

  // The arms layer's aim (the right arm straight ahead, gun level) and fire (a recoil each
  // 0.3 s shot).
  add(loopClip("robot_aim", 1, [](float t) {
    Body b;
    b.shoulderR = 88 + 1.5f * wave(t, 1);
    b.elbowR = 2;
    return b;
  }));
  ClipSpec fire = loopClip("robot_fire", 0.3f, [](float t) {
    Body b;
    b.shoulderR = keyed({{0, 88}, {0.04f, 97}, {0.3f, 88}}, t);
    b.elbowR = keyed({{0, 2}, {0.04f, 14}, {0.3f, 2}}, t);
    return b;
  });
  fire.times = keyTimes(0.3f, 0.02f, {0.04f});
  add(fire);

  // Death (2.5 s): a stagger, then down on its back (the hips turned back about their joint)
  // by 40 %, where it stays.
  add(oneShot("robot_death", 2.5f, {0.25f, 1.0f}, [](float t) {
    const float n = t / 2.5f;
    Body b;
    b.footTargets = false;
    b.hipsSwing = keyed({{0, 0}, {0.1f, 6}, {0.4f, 84}}, n);
    b.hips = {0, keyed({{0, 0}, {0.1f, -0.2f}, {0.4f, -2.6f}}, n),
              keyed({{0, 0}, {0.1f, -0.6f}, {0.4f, -1.6f}}, n)};
    b.hipL = keyed({{0, 0}, {0.4f, -8}}, n);
    b.hipR = keyed({{0, 0}, {0.4f, 4}}, n);
    b.kneeL = keyed({{0, 0}, {0.4f, -25}}, n);
    b.kneeR = keyed({{0, 0}, {0.4f, -10}}, n);
    b.shoulderL = keyed({{0, 0}, {0.1f, 30}, {0.4f, 100}}, n);
    b.shoulderR = keyed({{0, 0}, {0.1f, 20}, {0.4f, 80}}, n);
    b.armOutL = b.armOutR = keyed({{0, 0}, {0.4f, 40}}, n);
    b.headNod = keyed({{0, 0}, {0.1f, -20}, {0.4f, 10}}, n);
    return b;
  }));
}

}  // namespace mc::motion
