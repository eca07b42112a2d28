/*
 * Reads a model template into a flat list of nodes, poses it by forward kinematics and writes the
 * result as a clip file's text. After loadTemplate the caller adds the joints, parents first;
 * writeClip then calls solve once per key time and turns the model-space poses into tracks local
 * to each object's parent. Both use jointsOf, so they agree on which joint moves an object. The
 * easing, angle and key-time helpers serve the code that authors the poses.
 */
#include "motion_rig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mc::motion {

namespace {

// A missing field or an array of another length gives the fallback; an element that is not a
// number throws.
Vector3 vec(const nlohmann::json& j, Vector3 fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Three numbers are Euler degrees, four are a quaternion, normalised because its text is rounded;
// anything else means no rotation.
Quaternion rot(const nlohmann::json& j) {
  if (j.is_array() && j.size() == 3)
    return Quaternion::euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  if (j.is_array() && j.size() == 4)
    return Quaternion(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>())
        .normalized();
  return Quaternion::identity();
}

// Goes depth first and stores a node before its children, so a parent's index is always lower than
// its child's. jointsOf relies on that order.
void addNodes(Rig& rig, const nlohmann::json& o, int parent) {
  Node n;
  n.name = o.value("name", "");
  n.parent = parent;
  n.position = vec(o.value("position", nlohmann::json()), Vector3::zero());
  n.rotation = rot(o.value("rotation", nlohmann::json()));
  n.scale = vec(o.value("scale", nlohmann::json()), Vector3::one());
  // The root keeps the default rest pose whatever its own position says, which makes its space the
  // model's space.
  if (parent >= 0) {
    const Node& p = rig.nodes[parent];
    n.restPosition = p.restPosition + p.restRotation * scale(p.restScale, n.position);
    n.restRotation = p.restRotation * n.rotation;
    n.restScale = scale(p.restScale, n.scale);
  }
  const int self = static_cast<int>(rig.nodes.size());
  rig.nodes.push_back(n);
  for (const auto& c : o.value("children", nlohmann::json::array())) addNodes(rig, c, self);
}

// Numbers as the files hold them: up to five decimals, no trailing zeros, no "-0".
std::string number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.5f", static_cast<double>(v));
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  // The point stops the loop above, so 100.00000 becomes "100." and then "100", not "1".
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string numbers(std::initializer_list<float> values) {
  std::string s = "[";
  for (float v : values) s += (s.size() > 1 ? ", " : "") + number(v);
  return s + "]";
}

struct JointFrame {
  Quaternion rotation;  // model space
  Vector3 pivot;        // where the pivot is now, model space
};

// Carries a point given at rest along with the joint. With the pivot unmoved at height 2, a half
// turn about x takes a point from height 1 to height 3.
Vector3 apply(const Joint& j, const JointFrame& f, Vector3 restPoint) {
  return f.pivot + f.rotation * (restPoint - j.pivot);
}

// Which joint moves each object: the one it is attached to, else its parent's (-1: none).
std::vector<int> jointsOf(const Rig& rig) {
  // One pass is enough because parents come first. An object's own attachment overrides what it
  // inherits, and if several joints name it the last one wins.
  std::vector<int> jointOf(rig.nodes.size(), -1);
  for (size_t n = 0; n < rig.nodes.size(); ++n) {
    if (rig.nodes[n].parent >= 0) jointOf[n] = jointOf[rig.nodes[n].parent];
    for (size_t j = 0; j < rig.joints.size(); ++j)
      for (const std::string& a : rig.joints[j].attached)
        if (a == rig.nodes[n].name) jointOf[n] = static_cast<int>(j);
  }
  return jointOf;
}

}  // namespace

// The first object of that name wins. An unknown name throws, so a misspelt one ends the run
// instead of yielding a wrong clip.
int Rig::node(const std::string& name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  throw std::runtime_error("no object " + name);
}

const Joint& Rig::joint(const std::string& name) const {
  for (const Joint& j : joints)
    if (j.name == name) return j;
  throw std::runtime_error("no joint " + name);
}

// Joints are appended in list order, so a parent must come before its children here too.
void Rig::jointsAtObjects(const std::vector<std::pair<std::string, std::string>>& list) {
  for (const auto& [name, parent] : list)
    joints.push_back({name, parent, nodes[node(name)].restPosition, {name}});
}

Rig loadTemplate(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  Rig rig;
  addNodes(rig, nlohmann::json::parse(in), -1);
  return rig;
}

// Works in three steps: a frame for each joint, then a pose for each object, then the exceptions
// for upright, pinned and following objects, which overwrite earlier results.
std::vector<PartPose> solve(const Rig& rig, const Pose& pose, const ClipSpec* clip) {
  std::vector<JointFrame> frames(rig.joints.size());
  std::map<std::string, size_t> index;
  for (size_t i = 0; i < rig.joints.size(); ++i) {
    const Joint& j = rig.joints[i];
    index[j.name] = i;
    JointFrame parent{Quaternion::identity(), j.pivot};
    if (!j.parent.empty()) {
      // Throws if the parent joint is not listed earlier, as its frame would not be computed yet.
      const size_t p = index.at(j.parent);
      parent = {frames[p].rotation, apply(rig.joints[p], frames[p], j.pivot)};
    }
    const auto it = pose.find(j.name);
    // A joint the pose leaves out just rides along with its parent.
    const JointPose jp = it == pose.end() ? JointPose{} : it->second;
    // The turn is made in the parent's turned axes, but the offset is added in the model's axes
    // and does not rotate with the parent.
    frames[i] = {(parent.rotation * Quaternion::euler(jp.euler)).normalized(),
                 parent.pivot + jp.offset};
  }
  // Each object moves with the joint it is attached to, else with its parent's.
  const std::vector<int> jointOf = jointsOf(rig);
  std::vector<PartPose> out(rig.nodes.size());
  for (size_t n = 0; n < rig.nodes.size(); ++n) {
    const Node& node = rig.nodes[n];
    const int j = jointOf[n];
    if (j < 0) {
      out[n] = {node.restPosition, node.restRotation};
      continue;
    }
    out[n] = {apply(rig.joints[j], frames[j], node.restPosition),
              (frames[j].rotation * node.restRotation).normalized()};
  }
  if (clip) {
    for (const std::string& name : clip->upright) {
      const Node& node = rig.nodes[rig.node(name)];
      out[rig.node(name)].rotation = node.restRotation;
    }
    // Comes after the upright pass, so an object in both lists is fully at rest. Only the named
    // object is reset; its children keep the poses their joints gave them.
    for (const std::string& name : clip->pinned) {
      const Node& node = rig.nodes[rig.node(name)];
      out[rig.node(name)] = {node.restPosition, node.restRotation};
    }
  }
  // Runs last to copy the leader's final position, pinned or not. The follower keeps its own
  // rotation.
  for (const auto& [follower, leader] : rig.follows)
    out[rig.node(follower)].position = out[rig.node(leader)].position;
  return out;
}

// The slope is zero at both ends, so joined segments meet without a jerk; 0.25 gives about 0.16.
float smooth(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  return u * u * (3 - 2 * u);
}

// Needs at least one key, in ascending time. Keys (0.25, 0) and (1, 1) at 0.625 give 0.5. Two keys
// at the same time make a step and never divide by zero, because t is past t0 whenever a segment
// is evaluated.
float keyed(const std::vector<std::pair<float, float>>& keys, float t) {
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].first) {
      const auto [t0, v0] = keys[i - 1];
      const auto [t1, v1] = keys[i];
      return v0 + (v1 - v0) * smooth((t - t0) / (t1 - t0));
    }
  return keys.back().second;
}

float wave(float t, float period, float phase) {
  return std::sin(2 * 3.14159265f * (t / period + phase));
}

Vector3 swing(float degrees) {
  // Tested once with a small turn of a downward vector: if it moves toward +z the sign is kept,
  // otherwise flipped. This keeps authored poses independent of the engine's rotation convention.
  static const float sign = (Quaternion::euler(10, 0, 0) * Vector3(0, -1, 0)).z > 0 ? 1.0f : -1.0f;
  return {sign * degrees, 0, 0};
}

Vector3 roll(float degrees) {
  static const float sign = (Quaternion::euler(0, 0, 10) * Vector3(0, -1, 0)).x > 0 ? 1.0f : -1.0f;
  return {0, 0, sign * degrees};
}

Vector3 turn(float degrees) {
  static const float sign = (Quaternion::euler(0, 10, 0) * Vector3(0, 0, 1)).x > 0 ? 1.0f : -1.0f;
  return {0, sign * degrees, 0};
}

std::vector<float> keyTimes(float length, float step, const std::vector<float>& extra) {
  std::vector<float> t;
  // The step is adjusted to divide the length evenly: 1.2 s at 0.05 gives 24 intervals, 1 s at 0.3
  // gives three of a third each.
  const int n = std::max(1, static_cast<int>(std::lround(length / step)));
  for (int i = 0; i <= n; ++i) t.push_back(length * static_cast<float>(i) / static_cast<float>(n));
  for (float e : extra) t.push_back(e);
  std::sort(t.begin(), t.end());
  std::vector<float> out;
  for (float v : t)
    if (out.empty() || v - out.back() > 1e-3f) out.push_back(v);
  // An extra time less than a millisecond before the end makes the loop drop the end itself; this
  // puts it back.
  out.back() = length;
  return out;
}

namespace {

// One object's track over the poses, or "" when it never leaves its rest pose.
std::string trackText(const Rig& rig, const ClipSpec& clip, size_t n,
                      const std::vector<std::vector<PartPose>>& poses) {
  const Node& node = rig.nodes[n];
  std::vector<std::string> positions, rotations;
  // A pinned object gets its position written even if it never moves, so that the clip still
  // overrides the layers below.
  bool moves = std::find(clip.pinned.begin(), clip.pinned.end(), node.name) != clip.pinned.end();
  bool turns = false;
  Quaternion last;
  for (const auto& pose : poses) {
    // Local to the parent as posed; parents of tracked objects are not scaled.
    const PartPose parent =
        node.parent >= 0 ? pose[node.parent] : PartPose{Vector3::zero(), Quaternion::identity()};
    const Quaternion inv = inverse(parent.rotation);
    const Vector3 p = inv * (pose[n].position - parent.position);
    Quaternion r = (inv * pose[n].rotation).normalized();
    // A quaternion and its negative are the same rotation. Taking the sign nearer to the previous
    // key keeps interpolation from going the long way round.
    if (!rotations.empty() && dot(r, last) < 0) r = {-r.x, -r.y, -r.z, -r.w};
    last = r;
    moves = moves || (p - node.position).magnitude() > 1e-4f;
    turns = turns || Quaternion::angle(r, node.rotation) > 0.01f;
    positions.push_back(numbers({p.x, p.y, p.z}));
    rotations.push_back(numbers({r.x, r.y, r.z, r.w}));
  }
  if (!moves && !turns) return {};
  auto channel = [&](const char* name, const std::vector<std::string>& values) {
    std::string out =
        std::string(",\n     \"") + name + "\": {\"interpolation\": \"cubic\", \"keys\": [";
    for (size_t k = 0; k < values.size(); ++k)
      out += std::string(k ? ", " : "") + "[" + number(clip.times[k]) + ", " + values[k] + "]";
    return out + "]}";
  };
  std::string track = "    {\"part\": \"" + node.name + "\"";
  if (moves) track += channel("position", positions);
  if (turns) track += channel("rotation", rotations);
  return track + "}";
}

std::string rootText(const ClipSpec& clip) {
  // A straight, even travel needs only its ends.
  std::vector<float> times = clip.times;
  const Vector3 end = clip.root(clip.length) - clip.root(0);
  bool even = true;
  // Each key is compared with the straight line from start to end: for 3 m in 1.2 s, the travel at
  // 0.6 s must be 1.5 m to within 0.1 mm.
  for (float t : times)
    even = even && (clip.root(t) - clip.root(0) - end * (t / clip.length)).magnitude() < 1e-4f;
  if (even) times = {0, clip.length};
  std::string out = ",\n  \"rootMotion\": {\"keys\": [";
  for (size_t k = 0; k < times.size(); ++k) {
    const Vector3 r = clip.root(times[k]);
    out +=
        std::string(k ? ", " : "") + "[" + number(times[k]) + ", " + numbers({r.x, r.y, r.z}) + "]";
  }
  return out + "]}";
}

}  // namespace

std::string writeClip(const Rig& rig, const ClipSpec& clip) {
  // The objects that carry tracks are those attached to a joint other than their parent's.
  const std::vector<int> jointOf = jointsOf(rig);
  std::vector<std::vector<PartPose>> poses;
  // Passing the clip makes solve apply its pinned and upright lists.
  for (float t : clip.times) poses.push_back(solve(rig, clip.pose(t), &clip));
  std::string tracks;
  for (size_t n = 0; n < rig.nodes.size(); ++n) {
    const Node& node = rig.nodes[n];
    // An object on its parent's joint moves rigidly with it, so its local pose stays constant and
    // needs no track. Pinned, upright and following objects must pass this test as well to be
    // written.
    if (jointOf[n] < 0 || (node.parent >= 0 && jointOf[node.parent] == jointOf[n])) continue;
    const std::string track = trackText(rig, clip, n, poses);
    if (!track.empty()) tracks += (tracks.empty() ? "" : ",\n") + track;
  }
  std::string out = "{\n  \"length\": " + number(clip.length) +
                    ",\n  \"loop\": " + (clip.loop ? "true" : "false");
  if (!clip.events.empty()) {
    out += ",\n  \"events\": [";
    for (size_t i = 0; i < clip.events.size(); ++i)
      out += std::string(i ? ", " : "") + "{\"time\": " + number(clip.events[i].time) +
             ", \"method\": \"" + clip.events[i].method + "\"}";
    out += "]";
  }
  if (clip.root) out += rootText(clip);
  return out + ",\n  \"tracks\": [\n" + tracks + "\n  ]\n}\n";
}

}  // namespace mc::motion
