/*
 * Converts rotations between quaternions, Euler angles, angle-axis pairs and basis vectors, and
 * interpolates between them. A quaternion and its negation are the same rotation, so the blending
 * and measuring code picks the sign that gives the shorter turn. Most results pass through
 * normalized(), which stops rounding errors from building up and turns a near-zero quaternion into
 * identity. Directions without length likewise lead to identity.
 */
#include "platform/math/quaternion.h"

namespace mc {
namespace {

// Expects an atan2 result, so a single added turn is enough: -90 becomes 270. A tiny negative
// angle can round to exactly 360 after the addition, which the second test brings back to 0.
float wrapDegrees(float radians) {
  float d = radians * kRad2Deg;
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d + 0.0f;  // turns -0 into +0
}

Quaternion negated(Quaternion q) {
  return {-q.x, -q.y, -q.z, -q.w};
}

}  // namespace

Quaternion Quaternion::euler(float x, float y, float z) {
  const float hx = x * kDeg2Rad * 0.5f, hy = y * kDeg2Rad * 0.5f, hz = z * kDeg2Rad * 0.5f;
  const Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
  const Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
  const Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // The matrix entry formulas below hold only for a unit quaternion.
  const Quaternion q = normalized();
  // Rotation matrix entries m<row><col> of q.
  const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z), m01 = 2 * (q.x * q.y - q.w * q.z);
  const float m02 = 2 * (q.x * q.z + q.w * q.y), m12 = 2 * (q.y * q.z - q.w * q.x);
  const float m20 = 2 * (q.x * q.z - q.w * q.y), m21 = 2 * (q.y * q.z + q.w * q.x);
  const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  // R = Ry(h) Rx(p) Rz(r): m12 = -sin p, (m02, m22) = cos p (sin h, cos h).
  const float pitch = std::atan2(-m12, std::hypot(m02, m22));
  const float heading = std::atan2(m02, m22);
  // Roll from Ry(-h) R = Rx(p) Rz(r), whose first row is (cos r, -sin r, 0); stays exact at the
  // poles.
  const float ch = std::cos(heading), sh = std::sin(heading);
  const float roll = std::atan2(sh * m21 - ch * m01, ch * m00 - sh * m20);
  return {wrapDegrees(pitch), wrapDegrees(heading), wrapDegrees(roll)};
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  // Vector3::normalized() returns exact zero for very short vectors, so the exact comparison is
  // reliable here.
  if (n == Vector3::zero()) return identity();
  const float h = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = normalized();
  // Choosing w >= 0 keeps the reported angle within [0, 180]: 270 degrees about up is returned as
  // 90 degrees about down.
  if (q.w < 0) q = negated(q);
  const Vector3 v(q.x, q.y, q.z);
  const float s = v.magnitude();
  degrees = 2.0f * std::atan2(s, q.w) * kRad2Deg;
  // Almost no rotation leaves no usable axis, so an arbitrary unit axis is returned rather than
  // dividing by nearly zero.
  axis = s < 1e-7f ? Vector3::right() : v / s;
}

Quaternion Quaternion::fromBasis(Vector3 r, Vector3 u, Vector3 f) {
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the square root for a component known to be large and divides by it, which
  // avoids dividing by a value near zero. A half turn about up has trace -1 and m11 = 1, so the
  // third branch gets s = 4 and y = 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  // up need not be perpendicular to forward: it only fixes the right axis, and the true up is
  // rebuilt from f and r below.
  const Vector3 r = cross(up, f).normalized();
  if (r == Vector3::zero()) return fromToRotation(Vector3::forward(), f);
  return fromBasis(r, cross(f, r), f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  const float d = mc::dot(a, b);
  // For nearly opposite vectors both the cross product and 1 + d approach zero, so the formula
  // below would lose its axis.
  if (d < -0.999999f) {
    Vector3 axis = cross(a, Vector3::right());
    // The first choice vanishes when a lies along x; up is then perpendicular to it.
    if (axis.sqrMagnitude() < 1e-6f) axis = cross(a, Vector3::up());
    return angleAxis(180.0f, axis);
  }
  const Vector3 c = cross(a, b);
  // (a x b, 1 + a.b) points along the half-angle quaternion. At 90 degrees both parts have length
  // 1, and normalising gives sine and cosine of 45 degrees.
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  return slerpUnclamped(a, b, clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
  a = a.normalized();
  b = b.normalized();
  float d = dot(a, b);
  // A negative dot means the long way round; flipping b keeps the rotation but shortens the path.
  if (d < 0.0f) {
    b = negated(b);
    d = -d;
  }
  // Below about 3.6 degrees of turn sin(theta) gets too small to divide by, and the straight blend
  // is practically the same.
  if (d > 0.9995f) return lerpUnclamped(a, b, t);
  const float theta = std::acos(clamp(d, -1.0f, 1.0f));
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                    wa * a.w + wb * b.w)
      .normalized();
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
  return lerpUnclamped(a, b, clamp01(t));
}

Quaternion Quaternion::lerpUnclamped(Quaternion a, Quaternion b, float t) {
  // Blends along the chord and normalises, so the turning speed is not constant over t as it is
  // with slerp.
  if (dot(a, b) < 0.0f) b = negated(b);
  return Quaternion(mc::lerpUnclamped(a.x, b.x, t), mc::lerpUnclamped(a.y, b.y, t),
                    mc::lerpUnclamped(a.z, b.z, t), mc::lerpUnclamped(a.w, b.w, t))
      .normalized();
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float total = angle(from, to);
  // Covers the zero angle before the division below. Otherwise 30 of 90 degrees becomes t = 1/3; a
  // negative maxDegrees turns away from the target.
  if (total == 0.0f || maxDegrees >= total) return to;
  return slerpUnclamped(from, to, maxDegrees / total);
}

float Quaternion::angle(Quaternion a, Quaternion b) {
  const Quaternion r = inverse(a) * b.normalized();
  const float s = Vector3(r.x, r.y, r.z).magnitude();
  // atan2 depends only on the ratio of its arguments, so a need not be unit length; fabs picks the
  // shorter of the two equivalent turns.
  return 2.0f * std::atan2(s, std::fabs(r.w)) * kRad2Deg;
}

Quaternion Quaternion::inverse(Quaternion q) {
  const float n = dot(q, q);
  // Squared length, so this matches the 1e-10 length limit in normalized(). Dividing by n makes
  // the inverse right for non-unit input too.
  if (n < 1e-20f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::normalized() const {
  const float n = std::sqrt(dot(*this, *this));
  if (n < 1e-10f) return identity();
  return {x / n, y / n, z / n, w / n};
}

}  // namespace mc
