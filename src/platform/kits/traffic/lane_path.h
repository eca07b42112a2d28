#pragma once

#include <vector>

#include "platform/math/vector3.h"

namespace mc {

// A closed lane: the polyline a car drives, `offset` metres to the right of a loop's centre line
// (ahead along the loop). Corners up to a right angle take the point where the two offset lines
// meet; sharper ones (a two-point loop's turn round) take the end of one offset line and the
// start of the next, so the lane never shoots out to a far mitre point.
class LanePath {
 public:
  LanePath() = default;
  LanePath(const std::vector<Vector3>& centre, float offset);

  // Where a point stands along the lane: segment `segment` (from vertex `segment` to the next),
  // `along` metres from its start, `side` metres off it horizontally.
  struct Place {
    int segment = 0;
    float along = 0;
    float side = 0;
    Vector3 point;  // the nearest point of the segment
  };

  bool empty() const { return points_.size() < 2; }
  int segments() const { return static_cast<int>(points_.size()); }
  const std::vector<Vector3>& points() const { return points_; }
  Vector3 start(int segment) const { return points_[index(segment)]; }
  Vector3 end(int segment) const { return points_[index(segment + 1)]; }
  float length(int segment) const { return lengths_[index(segment)]; }
  Vector3 direction(int segment) const { return directions_[index(segment)]; }
  // The heading change at the end of `segment`, radians 0..pi.
  float turnAfter(int segment) const { return turns_[index(segment)]; }
  float totalLength() const { return total_; }

  // The nearest place to `p` on `segment` or, once `p` is past its end, on the segments after
  // it (a car moves forward only).
  Place follow(int segment, Vector3 p) const;
  // The point `distance` metres further along the lane from a place.
  Vector3 ahead(const Place& from, float distance) const;
  // The place at `distance` metres from the lane's first vertex (wrapping round).
  Place at(float distance) const;

  // Records where `other` (another lane) crosses this one.
  void addCrossings(const LanePath& other);
  // The next run of crossings ahead of a place, within `within` metres: crossings less than
  // `kCrossingRun` apart (the lanes of one road) are one run. Distances along the lane.
  struct Run {
    float entry = 0, exit = 0;  // to its first and last crossing
    int count = 0;
    Vector3 points[8];  // the first crossings of the run
  };
  static constexpr float kCrossingRun = 12;
  bool nextRun(const Place& from, float within, Run& run) const;

 private:
  int index(int segment) const;

  std::vector<Vector3> points_;
  std::vector<Vector3> directions_;  // horizontal unit vectors
  std::vector<float> lengths_;
  std::vector<float> turns_;
  std::vector<std::vector<float>> crossings_;  // per segment, distances along it, in order
  float total_ = 0;
};

}  // namespace mc
