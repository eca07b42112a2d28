#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

// Column-major: element (row, col) is m[col * 4 + row]; points are column vectors (M * p).
struct Matrix4x4 {
  float m[16] = {};

  static constexpr Matrix4x4 identity() {
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  }
  static constexpr Matrix4x4 zero() { return {}; }
  // Scales, then rotates, then translates.
  static Matrix4x4 trs(Vector3 t, Quaternion r, Vector3 s);
  // Inverse of trs(t, r, s) without a general inversion; zero scale axes stay zero.
  static Matrix4x4 inverseTrs(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4x4 translate(Vector3 t);
  static Matrix4x4 rotate(Quaternion r);
  static Matrix4x4 scale(Vector3 s);
  // Left-handed view space (camera looks along +z) to clip space with depth -1 (near) .. 1 (far).
  static Matrix4x4 perspective(float fovDegrees, float aspect, float zNear, float zFar);
  // World to view for a camera at eye looking at target.
  static Matrix4x4 lookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());

  constexpr float get(int row, int col) const { return m[col * 4 + row]; }
  constexpr void set(int row, int col, float v) { m[col * 4 + row] = v; }
  Vector3 getColumn3(int col) const { return {get(0, col), get(1, col), get(2, col)}; }
  Vector3 getPosition() const { return getColumn3(3); }

  // Full projective transform: divides by w (unless w is 0).
  Vector3 multiplyPoint(Vector3 p) const;
  // Affine transform: ignores the bottom row.
  Vector3 multiplyPoint3x4(Vector3 p) const;
  // Direction: no translation.
  Vector3 multiplyVector(Vector3 v) const;

  // General inverse; a singular matrix yields the zero matrix.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
  return !(a == b);
}

}  // namespace mc
