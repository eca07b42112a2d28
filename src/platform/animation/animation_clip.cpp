/*
 * Turns a clip's keys into values at a given moment and measures root motion between two moments.
 * A normalized time is first mapped to clip seconds; sampling then finds the key span around those
 * seconds and blends its two keys, linearly or through a cubic that also looks at the outer
 * neighbours. Rotations rely on per-span data that must be prepared after the keys are filled and
 * before the first sample.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace mc {

namespace {

// The key span holding `time`: keys k and k + 1 and the fraction between them; `time` outside
// the keys clamps to the first or the last key (k = -1 or the last index, fraction 0).
struct Span {
  int k = 0;
  float u = 0;
};

// Needs at least one key and strictly increasing times, or the division breaks. With keys at 0, 1
// and 3 and time 2, upper_bound lands on index 2, so k is 1 and u is (2 - 1) / (3 - 1) = 0.5.
Span find(const std::vector<float>& times, float time) {
  const int n = static_cast<int>(times.size());
  if (time <= times.front()) return {-1, 0};
  if (time >= times.back()) return {n - 1, 0};
  const int k =
      static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
  return {k, (time - times[k]) / (times[k + 1] - times[k])};
}

// Hermite between p1 and p2 with Catmull-Rom tangents over the uneven key spacing, flattened
// at a key that is a peak, a trough or the end of a held stretch, so nothing overshoots.
float tangent(float before, float at, float after, float span, float across) {
  // A zero product means the key equals a neighbour, which covers held stretches and also the
  // ends, where the caller passes the key as its own neighbour.
  if ((at - before) * (after - at) <= 0) return 0;
  // Scales the slope to the span being drawn, as u runs from 0 to 1 whatever its seconds. For
  // values 0, 1, 3 at times 0, 1, 3, the middle key's tangent over the second span is 3 * (2 / 3)
  // = 2.
  return (after - before) * (span / std::max(across, 1e-6f));
}

float cubic(float p0, float p1, float p2, float p3, float t0, float t1, float t2, float t3,
            float u) {
  const float span = t2 - t1;
  const float m1 = tangent(p0, p1, p2, span, t2 - t0);
  const float m2 = tangent(p1, p2, p3, span, t3 - t1);
  const float u2 = u * u, u3 = u2 * u;
  // At u = 0 only p1 has weight, at u = 1 only p2, so the curve passes exactly through its keys.
  return p1 * (2 * u3 - 3 * u2 + 1) + m1 * (u3 - 2 * u2 + u) + p2 * (-2 * u3 + 3 * u2) +
         m2 * (u3 - u2);
}

template <class T, int N>
T cubic(const T& p0, const T& p1, const T& p2, const T& p3, float t0, float t1, float t2, float t3,
        float u) {
  T out = p1;
  for (int i = 0; i < N; ++i) out[i] = cubic(p0[i], p1[i], p2[i], p3[i], t0, t1, t2, t3, u);
  return out;
}

struct Quat4 {
  float v[4];
  float& operator[](int i) { return v[i]; }
  float operator[](int i) const { return v[i]; }
};

// q and -q are the same rotation, but blending by component needs them on the same side; the sign
// with a non-negative dot product against ref is taken.
Quat4 near(Quaternion q, const Quat4& ref) {
  const float ref2[4] = {ref[0], ref[1], ref[2], ref[3]};
  const float d = q.x * ref2[0] + q.y * ref2[1] + q.z * ref2[2] + q.w * ref2[3];
  return d < 0 ? Quat4{{-q.x, -q.y, -q.z, -q.w}} : Quat4{{q.x, q.y, q.z, q.w}};
}

}  // namespace

void RotationChannel::prepare() {
  // The empty case is split off because size() - 1 would wrap around to a huge count.
  spans.assign(times.empty() ? 0 : times.size() - 1, {});
  for (size_t k = 0; k + 1 < times.size(); ++k) {
    float d = dot(values[k], values[k + 1]);
    Span& s = spans[k];
    s.flip = d < 0;
    d = std::fabs(d);
    // Leaves theta at 0, which sampling reads as the sign to use nlerp. The limit is a half turn
    // of about 0.032 radians, so keys less than roughly 3.6 degrees apart take this way.
    if (d > 0.9995f) continue;  // nearly the same: nlerp is as exact and has no 0/0
    s.theta = std::acos(std::min(d, 1.0f));
    s.inverseSine = 1 / std::sin(s.theta);
  }
}

Vector3 sample(const ClipChannel<Vector3>& c, float time) {
  const Span s = find(c.times, time);
  const int n = static_cast<int>(c.times.size());
  if (s.k < 0) return c.values.front();
  if (s.k >= n - 1) return c.values.back();
  const Vector3& a = c.values[s.k];
  const Vector3& b = c.values[s.k + 1];
  if (c.interpolation == Interpolation::Linear) return a + (b - a) * s.u;
  const int k0 = std::max(s.k - 1, 0), k3 = std::min(s.k + 2, n - 1);
  return cubic<Vector3, 3>(c.values[k0], a, b, c.values[k3], c.times[k0], c.times[s.k],
                           c.times[s.k + 1], c.times[k3], s.u);
}

Quaternion sample(const RotationChannel& c, float time) {
  const Span s = find(c.times, time);
  const int n = static_cast<int>(c.times.size());
  if (s.k < 0) return c.values.front();
  if (s.k >= n - 1) return c.values.back();
  const Quaternion a = c.values[s.k];
  Quaternion b = c.values[s.k + 1];
  const RotationChannel::Span& span = c.spans[s.k];
  if (span.flip) b = {-b.x, -b.y, -b.z, -b.w};
  if (c.interpolation == Interpolation::Cubic) {
    const int k0 = std::max(s.k - 1, 0), k3 = std::min(s.k + 2, n - 1);
    const Quat4 pa{{a.x, a.y, a.z, a.w}};
    const Quat4 pb{{b.x, b.y, b.z, b.w}};
    // The outer keys are aligned to their own inner neighbour, and pb already carries the flip, so
    // all four lie in one consistent chain of signs.
    const Quat4 q = cubic<Quat4, 4>(near(c.values[k0], pa), pa, pb, near(c.values[k3], pb),
                                    c.times[k0], c.times[s.k], c.times[s.k + 1], c.times[k3], s.u);
    return Quaternion(q[0], q[1], q[2], q[3]).normalized();
  }
  float wa = 1 - s.u, wb = s.u;
  // Slerp weights: for theta = pi / 3 and u = 0.5 each is 0.5 * 1.155, about 0.577. They keep unit
  // length, while the plain weights of the other case shorten the result and need normalizing.
  if (span.theta > 0) {
    wa = std::sin(wa * span.theta) * span.inverseSine;
    wb = std::sin(wb * span.theta) * span.inverseSine;
  }
  Quaternion q(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w);
  if (span.theta == 0) q = q.normalized();
  return q;
}

// With length 4, a normalized 2.25 gives second 1 on a looping clip and second 4 on a held one.
// Exactly 1 wraps to 0 when looping.
float AnimationClip::timeAt(float normalizedTime) const {
  if (loop) return (normalizedTime - std::floor(normalizedTime)) * length;
  return clamp01(normalizedTime) * length;
}

Vector3 AnimationClip::rootDelta(float from, float to) const {
  if (rootMotion.empty() || to == from) return Vector3::zero();
  if (!loop)
    return sample(rootMotion, clamp01(to) * length) - sample(rootMotion, clamp01(from) * length);
  // Counts the loop ends crossed, so a wrap does not read as a jump back. For steady motion from 0
  // to 4 metres, 0.75 to 1.25 crosses one end: 4 + 1 - 3 = 2 metres.
  const float loops = std::floor(to) - std::floor(from);
  const Vector3 whole = rootMotion.values.back() - rootMotion.values.front();
  return whole * loops + sample(rootMotion, timeAt(to)) - sample(rootMotion, timeAt(from));
}

}  // namespace mc
