// The dragon's clips. Its model is flat (every part a child of Model), so its joints are
// pivots in the model's space: the body, the neck and head (with the flame launcher at the
// mouth), the tail, the wings at their roots and the feet at their tops.
#include <cmath>

#include "motion_clips_internal.h"

namespace mc::motion {

namespace {

using Keys = std::vector<std::pair<float, float>>;

struct Dragon {
  Vector3 body;               // shift of the whole body
  float pitch = 0, roll = 0;  // of the body: nose up, over to the right
  float neck = 0, head = 0;   // nods: positive lowers toward the front
  Vector3 headShift;
  float tail = 0, tailLift = 0;
  float wingL = 0, wingR = 0;  // flaps, positive up
  float wingSweep = 0;
  float feet[4] = {0, 0, 0, 0};  // forward swings: LF, RF, LH, RH
};

Pose pose(const Dragon& d) {
  Pose p;
  p["Body"] = {swing(d.pitch) + roll(d.roll), d.body};
  p["Neck"] = {swing(-d.neck), {}};
  p["Head"] = {swing(-d.head), d.headShift};
  p["Tail"] = {turn(d.tail) + swing(-d.tailLift), {}};
  p["LeftWing"] = {roll(-d.wingL) + turn(d.wingSweep), {}};
  p["RightWing"] = {roll(d.wingR) + turn(-d.wingSweep), {}};
  const char* feet[] = {"LeftFrontFoot", "RightFrontFoot", "LeftHindFoot", "RightHindFoot"};
  for (int i = 0; i < 4; ++i) p[feet[i]] = {swing(d.feet[i]), {}};
  return p;
}

ClipSpec clip(const std::string& name, float length, bool loop, float step,
              const std::function<Dragon(float)>& body, const std::vector<float>& exact = {}) {
  ClipSpec c{name, length, loop, keyTimes(length, step, exact), nullptr, nullptr, {}, {}, {}};
  c.pose = [body](float t) { return pose(body(t)); };
  return c;
}

// Wings beating once a second: up, then a quicker down stroke.
float beat(float t, float amplitude, float offset = 0) {
  return offset + amplitude * wave(t, 1, 0.25f);
}

// The breath (1.5 s): the head rears back, lunges forward at 20 % (when the flame shows) and
// holds there, shaking a little, until 90 %, then comes back.
void breathe(Dragon& d, float t) {
  const float n = t / 1.5f;
  const Keys lunge{{0, 0}, {0.14f, -1}, {0.2f, 1}, {0.9f, 1}, {1, 0}};
  const float k = keyed(lunge, n);
  const float shake = n > 0.2f && n < 0.9f ? 1.5f * wave(t, 0.15f) : 0;
  d.neck = 12 * k + shake;
  d.head = 10 * k;
  d.headShift = {0, -0.25f * k, 0.9f * std::max(k, 0.0f)};
}

}  // namespace

void dragonClips(const std::string& assets, Clips& out) {
  Rig rig = loadTemplate(assets + "/templates/Dragon.json");
  rig.joints = {
      {"Body", "", {0, 2.6f, 0}, {"Body", "Belly"}},
      {"Neck", "Body", {0, 3.2f, 2.6f}, {"Neck"}},
      {"Head", "Neck", {0, 5.0f, 4.4f}, {"Head", "FireFx"}},
      {"Tail", "Body", {0, 2.4f, -2.9f}, {"Tail"}},
      {"LeftWing", "Body", {-1.5f, 3.7f, 0}, {"LeftWing"}},
      {"RightWing", "Body", {1.5f, 3.7f, 0}, {"RightWing"}},
      {"LeftFrontFoot", "Body", {-1.3f, 1.2f, 1.8f}, {"LeftFrontFoot"}},
      {"RightFrontFoot", "Body", {1.3f, 1.2f, 1.8f}, {"RightFrontFoot"}},
      {"LeftHindFoot", "Body", {-1.4f, 1.2f, -1.6f}, {"LeftHindFoot"}},
      {"RightHindFoot", "Body", {1.4f, 1.2f, -1.6f}, {"RightHindFoot"}},
  };
  auto add = [&](const ClipSpec& c) { out.emplace_back(c.name, writeClip(rig, c)); };

  // On the ground ("GroundMovment", 1.2 s), by "Forward": still at 0, walking at 1.
  add(clip("dragon_idle", 1.2f, true, 0.1f, [](float t) {
    Dragon d;
    d.body = {0, 0.05f * wave(t, 1.2f), 0};
    d.neck = 3 * wave(t, 1.2f, 0.2f);
    d.tail = 8 * wave(t, 1.2f);
    d.wingL = d.wingR = -4 + 2 * wave(t, 1.2f);
    return d;
  }));
  add(clip("dragon_walk", 1.2f, true, 0.075f, [](float t) {
    Dragon d;
    const float s = wave(t, 1.2f);
    d.feet[0] = d.feet[3] = 24 * s;  // diagonal pairs step together
    d.feet[1] = d.feet[2] = -24 * s;
    d.body = {0, 0.12f * std::fabs(s), 0};
    d.roll = 3 * s;
    d.neck = 4 * wave(t, 0.6f);
    d.tail = 14 * wave(t, 1.2f, 0.25f);
    d.wingL = d.wingR = -6;
    return d;
  }));

  // In the air ("Airborn Movment", 1 s), by "Forward" and "Jump": hovering at (0, 0), flying
  // at (1, 0), taking off (climbing hard) at (0, 8).
  add(clip("dragon_hover", 1, true, 0.0625f, [](float t) {
    Dragon d;
    d.pitch = 18;
    d.body = {0, 0.25f * wave(t, 1, 0.5f), 0};
    d.wingL = d.wingR = beat(t, 45, 5);
    d.wingSweep = 10 * wave(t, 1);
    d.feet[0] = d.feet[1] = -20;
    d.feet[2] = d.feet[3] = 15;
    d.tail = 6 * wave(t, 1);
    d.tailLift = -15;
    return d;
  }));
  add(clip("dragon_fly", 1, true, 0.0625f, [](float t) {
    Dragon d;
    d.pitch = -4;
    d.body = {0, 0.2f * wave(t, 1, 0.5f), 0};
    d.wingL = d.wingR = beat(t, 35, 8);
    d.feet[0] = d.feet[1] = -55;
    d.feet[2] = d.feet[3] = -65;
    d.neck = -8;
    d.tail = 4 * wave(t, 1);
    d.tailLift = 8;
    return d;
  }));
  add(clip("dragon_take_off", 1, true, 0.0625f, [](float t) {
    Dragon d;
    d.pitch = 28;
    d.body = {0, 0.35f * wave(t, 1, 0.5f), 0};
    d.wingL = d.wingR = beat(t, 60, 10);
    d.wingSweep = 18 * wave(t, 1);
    d.feet[0] = d.feet[1] = 10;
    d.feet[2] = d.feet[3] = 35;
    d.neck = -12;
    d.tailLift = -25;
    return d;
  }));

  // The breaths (1.5 s), on the ground and in the air.
  add(clip("dragon_fire", 1.5f, false, 0.05f,
           [](float t) {
             Dragon d;
             breathe(d, t);
             d.feet[0] = d.feet[1] = -8 * keyed({{0, 0}, {0.3f, 1}, {1.35f, 1}, {1.5f, 0}}, t);
             d.tail = 10 * wave(t, 1.5f);
             d.wingL = d.wingR = keyed({{0, -4}, {0.3f, 20}, {1.35f, 20}, {1.5f, -4}}, t);
             return d;
           },
           {0.21f, 0.3f, 1.35f}));
  add(clip("dragon_fly_fire", 1.5f, false, 0.05f,
           [](float t) {
             Dragon d;
             breathe(d, t);
             d.pitch = 6;
             d.wingL = d.wingR = beat(t, 30, 10);
             d.feet[0] = d.feet[1] = -40;
             d.feet[2] = d.feet[3] = -50;
             return d;
           },
           {0.21f, 0.3f, 1.35f}));

  // Death (2.5 s): over on its side by 40 %, wings and neck limp.
  add(clip("dragon_death", 2.5f, false, 0.1f,
           [](float t) {
             const float n = t / 2.5f;
             Dragon d;
             d.roll = keyed({{0, 0}, {0.1f, -8}, {0.4f, 78}}, n);
             d.body = {keyed({{0, 0}, {0.4f, 1.2f}}, n),
                       keyed({{0, 0}, {0.1f, 0.3f}, {0.4f, -0.9f}}, n), 0};
             d.neck = keyed({{0, 0}, {0.1f, -20}, {0.4f, 30}}, n);
             d.head = keyed({{0, 0}, {0.4f, 25}}, n);
             d.wingL = keyed({{0, 0}, {0.1f, 40}, {0.4f, -30}}, n);
             d.wingR = keyed({{0, 0}, {0.1f, 40}, {0.4f, 10}}, n);
             d.tail = keyed({{0, 0}, {0.4f, 25}}, n);
             for (float& f : d.feet) f = keyed({{0, 0}, {0.4f, 30}}, n);
             return d;
           },
           {1.0f}));
}

}  // namespace mc::motion
