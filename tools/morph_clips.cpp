// The morph model's two clips. Its `MorphPose` stretches the body from the robot's shape to the
// vehicle's; these move the parts that shape alone cannot: the arms swing down and forward into
// the vehicle's sides and the head sinks into a cabin on its top. Both end exactly at normalized
// time 1, where the transformation swaps the morph for the form it becomes.
#include "motion_clips_internal.h"

namespace mc::motion {

namespace {

constexpr float kLength = 1.2f;  // the length of both of the morph's states

// The joints' pose `share` of the way from the robot's shape (0) to the vehicle's (1).
Pose folded(float share) {
  const float arms = keyed({{0, 0}, {0.65f, 1}}, share);
  const float head = keyed({{0.25f, 0}, {1, 1}}, share);
  Pose p;
  for (const char* side : {"ArmL", "ArmR"}) {
    const float sign = side[3] == 'L' ? -1.0f : 1.0f;
    // From tilted 25° out to lying along the vehicle's side, low on it.
    p[side] = {swing(90 * arms) + roll(sign * 25 * arms), {sign * -0.3f * arms, -1.7f * arms, 0}};
  }
  p["Head"] = {swing(-10 * head), {0, -2.0f * head, -0.6f * head}};
  return p;
}

ClipSpec morphClip(const std::string& name, bool toVehicle) {
  auto pose = [toVehicle](float t) {
    const float n = t / kLength;
    return folded(toVehicle ? n : 1 - n);
  };
  return {name, kLength, false, keyTimes(kLength, 0.05f), pose, nullptr, {}, {}, {}};
}

}  // namespace

void morphClips(const std::string& assets, Clips& out) {
  Rig rig = loadTemplate(assets + "/templates/MorphModel.json");
  auto at = [&rig](const char* name) { return rig.nodes[rig.node(name)].restPosition; };
  rig.joints = {{"ArmL", "", at("ArmL"), {"ArmL"}},
                {"ArmR", "", at("ArmR"), {"ArmR"}},
                {"Head", "", at("Head"), {"Head"}}};
  for (const ClipSpec& c :
       {morphClip("morph_robot_to_vehicle", true), morphClip("morph_vehicle_to_robot", false)})
    out.emplace_back(c.name, writeClip(rig, c));
}

}  // namespace mc::motion
