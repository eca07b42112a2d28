/*
 * Builds a closed lane beside a centre line, then answers where a point stands on it, what lies
 * further along and where other lanes cross it. The constructor fills points, directions, lengths
 * and turns as parallel arrays indexed by segment, which the queries walk forward, wrapping from
 * the last to the first. Lengths and gaps are horizontal, while returned points keep the height
 * interpolated between vertices. nextRun finds only what earlier addCrossings calls stored.
 */
#include "platform/kits/traffic/lane_path.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace mc {

namespace {

constexpr float kSamePoint = 1e-3f;

Vector3 flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// Right of a horizontal heading, with +y up and +z forward: (0,0,1) gives (1,0,0).
Vector3 rightOf(Vector3 heading) {
  return {heading.z, 0, -heading.x};
}

// Compares horizontally, so points stacked at different heights also merge. The loop closes
// itself, so trailing points that meet the first are dropped too; otherwise the closing segment
// would have almost no length or direction.
std::vector<Vector3> withoutRepeats(const std::vector<Vector3>& points) {
  std::vector<Vector3> out;
  for (Vector3 p : points)
    if (out.empty() || distance(flat(out.back()), flat(p)) > kSamePoint) out.push_back(p);
  while (out.size() > 1 && distance(flat(out.back()), flat(out.front())) <= kSamePoint)
    out.pop_back();
  return out;
}

}  // namespace

LanePath::LanePath(const std::vector<Vector3>& centre, float offset) {
  const std::vector<Vector3> c = withoutRepeats(centre);
  const size_t n = c.size();
  if (n < 2) return;
  std::vector<Vector3> lane;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 before = c[(i + n - 1) % n], here = c[i], after = c[(i + 1) % n];
    const Vector3 in = rightOf(flat(here - before).normalized());
    const Vector3 out = rightOf(flat(after - here).normalized());
    const float cosTurn = dot(in, out);
    // Dividing by 1 + cosTurn keeps the corner `offset` from both lines: straight on gives the
    // plain offset, and a right angle with offset 2 lands about 2.83 from the vertex. Sharper
    // turns would drive the divisor towards zero.
    if (cosTurn >= -kSamePoint) {
      lane.push_back(here + (in + out) * (offset / (1 + cosTurn)));
    } else {
      lane.push_back(here + in * offset);
      lane.push_back(here + out * offset);
    }
  }
  points_ = withoutRepeats(lane);
  if (points_.size() < 2) {
    points_.clear();
    return;
  }
  const size_t m = points_.size();
  for (size_t i = 0; i < m; ++i) {
    const Vector3 d = flat(points_[(i + 1) % m] - points_[i]);
    lengths_.push_back(d.magnitude());
    directions_.push_back(d.normalized());
    total_ += lengths_.back();
  }
  crossings_.resize(m);
  // Rounding can take the dot product of unit vectors just past 1, where acos returns NaN.
  for (size_t i = 0; i < m; ++i)
    turns_.push_back(std::acos(clamp(dot(directions_[i], directions_[(i + 1) % m]), -1.0f, 1.0f)));
}

// C++ `%` keeps the sign, so with 4 segments -1 becomes 3 only after adding n. The lane must not
// be empty, or this divides by zero.
int LanePath::index(int segment) const {
  const int n = segments();
  return ((segment % n) + n) % n;
}

namespace {

struct Nearest {
  float along;
  float side;
  float gap;  // horizontal distance to the segment
  Vector3 point;
};

Nearest nearestOn(Vector3 start, Vector3 end, Vector3 direction, float length, Vector3 p) {
  const Vector3 offset = flat(p - start);
  const float along = clamp(dot(offset, direction), 0.0f, length);
  const Vector3 point = lerp(start, end, length > 0 ? along / length : 0);
  const Vector3 away = flat(p - point);
  // Positive is right of the lane. Beyond a segment's end the overshoot counts in it as well.
  const float side = dot(away, rightOf(direction)) < 0 ? -away.magnitude() : away.magnitude();
  return {along, side, away.magnitude(), point};
}

}  // namespace

LanePath::Place LanePath::follow(int segment, Vector3 p) const {
  if (empty()) return {};
  int s = index(segment);
  Nearest here = nearestOn(start(s), end(s), direction(s), length(s), p);
  // Past the segment's end, or nearer the next one (a car that cut the corner): move on.
  for (int i = 0; i < segments(); ++i) {
    const int next = index(s + 1);
    const Nearest there = nearestOn(start(next), end(next), direction(next), length(next), p);
    const bool past = dot(flat(p - start(s)), direction(s)) >= length(s);
    if (!past && there.gap >= here.gap) break;
    s = next;
    here = there;
  }
  return {s, here.along, here.side, here.point};
}

Vector3 LanePath::ahead(const Place& from, float distance) const {
  if (empty()) return {};
  int s = index(from.segment);
  // Whole laps drop out: on two segments of 10, 25 metres from along 8 gives 13, which is 3 into
  // the next segment.
  float along = from.along + std::fmod(std::max(distance, 0.0f), total_);
  for (int i = 0; i <= segments() && along > length(s); ++i) {
    along -= length(s);
    s = index(s + 1);
  }
  along = std::min(along, length(s));
  return lerp(start(s), end(s), length(s) > 0 ? along / length(s) : 0);
}

LanePath::Place LanePath::at(float distance) const {
  if (empty()) return {};
  float along = std::fmod(std::max(distance, 0.0f), total_);
  int s = 0;
  for (int i = 0; i < segments() - 1 && along > length(s); ++i) {
    along -= length(s);
    ++s;
  }
  along = std::min(along, length(s));
  return {s, along, 0, lerp(start(s), end(s), length(s) > 0 ? along / length(s) : 0)};
}

namespace {

float across(Vector3 a, Vector3 b) {
  return a.x * b.z - a.z * b.x;
}

}  // namespace

void LanePath::addCrossings(const LanePath& other) {
  for (int i = 0; i < segments(); ++i) {
    for (int k = 0; k < other.segments(); ++k) {
      const Vector3 d = flat(other.start(k) - start(i));
      const float sine = across(direction(i), other.direction(k));
      if (std::abs(sine) < 1e-3f) continue;  // parallel lanes never cross
      // Solves where both lines meet: heading +z from the origin, against +x from (-5,0,3), gives
      // mine 3 and theirs 5.
      const float mine = across(d, other.direction(k)) / sine;
      const float theirs = across(d, direction(i)) / sine;
      if (mine < 0 || mine >= length(i) || theirs < 0 || theirs >= other.length(k)) continue;
      auto& list = crossings_[index(i)];
      // Kept sorted because nextRun reads the list in driving order.
      list.insert(std::upper_bound(list.begin(), list.end(), mine), mine);
    }
  }
}

bool LanePath::nextRun(const Place& from, float within, Run& run) const {
  if (empty()) return false;
  run = {};
  float base = -from.along;  // distance from the place to the start of segment s
  int s = index(from.segment);
  for (int i = 0; i <= segments() && base <= within; ++i) {
    for (float along : crossings_[s]) {
      const float ahead = base + along;
      if (ahead < 0) continue;
      // The gap is measured from the latest crossing, so crossings at 5, 15 and 25 form one run.
      if (run.count > 0 && ahead - run.exit > kCrossingRun) return true;
      if (run.count == 0) {
        if (ahead > within) return false;
        run.entry = ahead;
      }
      run.exit = ahead;
      // `count` goes on past the 8 stored points, so readers must cap their index.
      if (run.count < 8) run.points[run.count] = lerp(start(s), end(s), along / length(s));
      ++run.count;
    }
    base += length(s);
    s = index(s + 1);
  }
  return run.count > 0;
}

}  // namespace mc
