#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

// The authoring side of the game's animation clips: a model's rest pose read from its template,
// joints that turn groups of its parts about pivots, and clips written as poses of those joints
// over time. Forward kinematics turns each pose into the local position and rotation of every
// part whose joint differs from its parent's, which is what a clip file holds.
namespace mc::motion {

// One object of a template, its local pose and its pose at rest in the model's space.
struct Node {
  std::string name;
  int parent = -1;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  Vector3 restPosition;  // in the model's (the template root's) space
  Quaternion restRotation;
  Vector3 restScale = Vector3::one();
};

// A joint turns the parts attached to it (and their children) about its pivot, after its
// parent joint has moved them. Pivots are in the model's space at rest.
struct Joint {
  std::string name;
  std::string parent;  // empty: the model
  Vector3 pivot;
  std::vector<std::string> attached;
};

// A joint's pose: a local turn (Euler degrees) and a shift of its pivot (model space, metres).
struct JointPose {
  Vector3 euler;
  Vector3 offset;
};
using Pose = std::map<std::string, JointPose>;

struct Rig {
  std::vector<Node> nodes;
  std::vector<Joint> joints;  // parents before children
  // Objects kept where another one is (an IK target on its hand, so the solve leaves the
  // clip's hand where the clip put it): follower, leader.
  std::vector<std::pair<std::string, std::string>> follows;

  int node(const std::string& name) const;
  const Joint& joint(const std::string& name) const;
  // A joint at each named object's own origin, attached to that object.
  void jointsAtObjects(const std::vector<std::pair<std::string, std::string>>& nameAndParent);
};

// Reads ASSETS/templates/NAME.json.
Rig loadTemplate(const std::string& file);

struct Event {
  float time = 0;  // seconds
  std::string method;
};

struct ClipSpec {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<float> times;            // key times, from 0 to length
  std::function<Pose(float)> pose;     // the joints' pose at a time
  std::function<Vector3(float)> root;  // the root's travel so far (model space); null: none
  std::vector<Event> events;
  // Objects held at rest (and written so, to override the layers below): the game's own
  // parts that a pose must not carry off.
  std::vector<std::string> pinned;
  // Objects that keep their rest rotation while their joint carries them.
  std::vector<std::string> upright;
};

// The part poses of `pose`, in the model's space, by node.
struct PartPose {
  Vector3 position;
  Quaternion rotation;
};
std::vector<PartPose> solve(const Rig& rig, const Pose& pose, const ClipSpec* clip = nullptr);

// The clip file's text.
std::string writeClip(const Rig& rig, const ClipSpec& clip);

// Eased from 0 to 1 over u in [0, 1], held beyond.
float smooth(float u);
// A value authored as (time, value) keys, eased between them and held beyond the ends.
float keyed(const std::vector<std::pair<float, float>>& keys, float t);
// A sine wave of the clip's phase: a full turn over `period` seconds, shifted by `phase` turns.
float wave(float t, float period, float phase = 0);

// Signs of this engine's Euler angles, found from its own rotations: `swing` turns a limb that
// hangs down forward by `degrees`, `roll` turns it toward +x, `turn` turns +z toward +x.
Vector3 swing(float degrees);
Vector3 roll(float degrees);
Vector3 turn(float degrees);

// Key times every `step` seconds from 0 to `length`, with `extra` times merged in.
std::vector<float> keyTimes(float length, float step, const std::vector<float>& extra = {});

}  // namespace mc::motion
