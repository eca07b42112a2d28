#pragma once

#include <string>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

// Linear, or smooth: a cubic through the keys with tangents from the neighbouring keys
// (Catmull-Rom), so motion eases through every key without overshooting a held pose.
enum class Interpolation { Linear, Cubic };

// One animated value over a clip's time line: keys in increasing time order (seconds).
template <class T>
struct ClipChannel {
  std::vector<float> times;
  std::vector<T> values;
  Interpolation interpolation = Interpolation::Linear;

  bool empty() const { return times.empty(); }
};

// Rotation keys keep, for each span between two keys, what slerp needs of it, worked out once
// when the clip is read: sampling then costs two sines, not an arc cosine and three sines.
struct RotationChannel : ClipChannel<Quaternion> {
  struct Span {
    float theta = 0;        // half the turn between the keys, radians; 0 where nlerp serves
    float inverseSine = 0;  // 1 / sin(theta)
    bool flip = false;      // the next key is negated to take the short way
  };
  std::vector<Span> spans;  // one fewer than the keys

  void prepare();
};

// The keys of one named part of a model: a child object of the animator's object, found by a
// name or a '/' path. A channel without keys leaves that value at the part's rest pose.
struct ClipTrack {
  std::string part;
  ClipChannel<Vector3> position;
  RotationChannel rotation;
  ClipChannel<Vector3> scale;
};

// assets/animations/NAME.json, read once and shared by every controller that plays it.
struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;  // normalized times (their seconds over the length), sorted
  // The root's motion over the time line (local position of the animator's object, metres);
  // empty when the clip carries none.
  ClipChannel<Vector3> rootMotion;

  // Clip seconds for a state's normalized time: wrapped on a looping clip, held at the ends
  // of one that does not.
  float timeAt(float normalizedTime) const;
  // How far the root moves from normalized time `from` to `to` (both ≥ 0), counting whole
  // loops on a looping clip; zero without root motion.
  Vector3 rootDelta(float from, float to) const;
};

Vector3 sample(const ClipChannel<Vector3>& channel, float time);
Quaternion sample(const RotationChannel& channel, float time);

}  // namespace mc
