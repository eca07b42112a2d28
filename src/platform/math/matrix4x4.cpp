/*
 * Builds and applies the 4x4 transforms used for object placement, cameras and projection. Affine
 * matrices are assembled directly from their columns, and inverseTrs uses the known factors to
 * avoid elimination. A general matrix goes through one Gauss-Jordan routine that serves both
 * inverse() and determinant(). Degenerate input, such as a zero scale or a zero w, is mapped to a
 * defined result instead of dividing by zero.
 */
#include "platform/math/matrix4x4.h"

#include <utility>

namespace mc {
namespace {

// The initialiser runs column by column to match the storage order; each fourth value belongs to
// the bottom row, which is fixed at 0 0 0 1.
Matrix4x4 fromColumns(Vector3 c0, Vector3 c1, Vector3 c2, Vector3 c3) {
  return {{c0.x, c0.y, c0.z, 0, c1.x, c1.y, c1.z, 0, c2.x, c2.y, c2.z, 0, c3.x, c3.y, c3.z, 1}};
}

float safeReciprocal(float v) {
  return v == 0.0f ? 0.0f : 1.0f / v;
}

}  // namespace

// Each column is the image of one scaled axis under the rotation, which equals T * R * S without
// any matrix product.
Matrix4x4 Matrix4x4::trs(Vector3 t, Quaternion r, Vector3 s) {
  return fromColumns(r * Vector3(s.x, 0, 0), r * Vector3(0, s.y, 0), r * Vector3(0, 0, s.z), t);
}

Matrix4x4 Matrix4x4::inverseTrs(Vector3 t, Quaternion r, Vector3 s) {
  // (T R S)^-1 = S^-1 R^-1 T^-1: rows of R^-1 scaled by 1/s.
  const Quaternion ri = Quaternion::inverse(r);
  const Vector3 is(safeReciprocal(s.x), safeReciprocal(s.y), safeReciprocal(s.z));
  Matrix4x4 out = scale(is) * rotate(ri);
  // The inverse translation is -t taken through the inverse rotation and scale. With t = (2,0,0),
  // no rotation and scale 2, p.x is -1, so x = 2 maps to 0.5 * 2 - 1 = 0.
  const Vector3 p = out.multiplyVector(-t);
  out.set(0, 3, p.x);
  out.set(1, 3, p.y);
  out.set(2, 3, p.z);
  return out;
}

Matrix4x4 Matrix4x4::translate(Vector3 t) {
  return fromColumns(Vector3::right(), Vector3::up(), Vector3::forward(), t);
}

Matrix4x4 Matrix4x4::rotate(Quaternion r) {
  return trs(Vector3::zero(), r, Vector3::one());
}

Matrix4x4 Matrix4x4::scale(Vector3 s) {
  return fromColumns({s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}, Vector3::zero());
}

Matrix4x4 Matrix4x4::perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  // Cotangent of half the vertical field of view: 90 degrees gives 1. Only the x scale is divided
  // by aspect.
  const float f = 1.0f / std::tan(fovDegrees * kDeg2Rad * 0.5f);
  const float depth = zFar - zNear;
  Matrix4x4 out;
  out.set(0, 0, aspect == 0.0f ? 0.0f : f / aspect);
  out.set(1, 1, f);
  out.set(2, 2, depth == 0.0f ? 0.0f : (zFar + zNear) / depth);
  out.set(2, 3, depth == 0.0f ? 0.0f : -2.0f * zFar * zNear / depth);
  // Copies view z into w, so the divide in multiplyPoint() produces the perspective. At z = zNear
  // the depth row then gives -1, and at zFar it gives 1.
  out.set(3, 2, 1.0f);
  return out;
}

Matrix4x4 Matrix4x4::lookAt(Vector3 eye, Vector3 target, Vector3 up) {
  // If eye equals target, lookRotation() returns identity and the view looks along +z.
  return inverseTrs(eye, Quaternion::lookRotation(target - eye, up), Vector3::one());
}

Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
  const Vector3 v = multiplyPoint3x4(p);
  const float w = get(3, 0) * p.x + get(3, 1) * p.y + get(3, 2) * p.z + get(3, 3);
  // A point with w = 0 has no finite image, so the undivided vector is returned.
  return w == 0.0f ? v : v / w;
}

Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const {
  return multiplyVector(p) + getPosition();
}

Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
  return {get(0, 0) * v.x + get(0, 1) * v.y + get(0, 2) * v.z,
          get(1, 0) * v.x + get(1, 1) * v.y + get(1, 2) * v.z,
          get(2, 0) * v.x + get(2, 1) * v.y + get(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.set(r, c, get(c, r));
  return out;
}

namespace {

// Gauss-Jordan with partial pivoting in double; returns the determinant (0 when singular).
double invertInto(const Matrix4x4& in, Matrix4x4* out) {
  // The left half is reduced to the identity while the same row operations turn the right half
  // from the identity into the inverse.
  double a[4][8];
  double largest = 0.0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = in.get(r, c);
      a[r][c + 4] = r == c ? 1.0 : 0.0;
      largest = std::fmax(largest, std::fabs(a[r][c]));
    }
  double det = 1.0;
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // The threshold is relative to the largest entry: a scale of 1e-13 beside entries of 1 counts
    // as singular. The negated test also rejects a NaN pivot. out is untouched on this path.
    if (!(std::fabs(a[pivot][c]) > largest * 1e-12)) return 0.0;
    if (pivot != c) {
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
      // Swapping two rows flips the sign of the determinant.
      det = -det;
    }
    const double p = a[c][c];
    // The determinant is the product of the pivots, taken before the row is divided by its pivot.
    det *= p;
    for (int k = 0; k < 8; ++k) a[c][k] /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == c || a[r][c] == 0.0) continue;
      const double f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  if (out)
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) out->set(r, c, static_cast<float>(a[r][c + 4]));
  return det;
}

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
  Matrix4x4 out;
  // out still holds its initial contents after a singular result, so the zero matrix is returned
  // explicitly.
  if (invertInto(*this, &out) == 0.0) return zero();
  return out;
}

float Matrix4x4::determinant() const {
  return static_cast<float>(invertInto(*this, nullptr));
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.get(r, k) * b.get(k, c);
      out.set(r, c, sum);
    }
  return out;
}

// Exact elementwise comparison with no tolerance; a matrix holding NaN is not even equal to
// itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

}  // namespace mc
