/*
 * Checks the 4x4 matrix against hand-worked points and against itself. Transforms act on column
 * vectors, so in a product the rightmost factor applies first. Inverses are tested by multiplying
 * back, and the shortcut for translation, rotation and scale is held against the general inverse.
 * The projection and view tests fix +z as the viewing direction.
 */
#include "platform/math/matrix4x4.h"

#include <gtest/gtest.h>

#include "math_expect.h"

namespace mc {
namespace {

void expectIdentity(const Matrix4x4& m, float tolerance) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(m.get(r, c), r == c ? 1 : 0, tolerance) << r << "," << c;
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
  const Matrix4x4 m = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(0, 90, 0), {2, 2, 2});
  // Scale gives (2, 0, 0), heading 90 turns that to (0, 0, -2), and the translation ends at (1, 2,
  // 1).
  expectNear(m.multiplyPoint({1, 0, 0}), {1, 2, 1});
  expectNear(m.multiplyPoint3x4({0, 0, 1}), {3, 2, 3});
  // A direction ignores the translation but keeps the scale, hence length 2.
  expectNear(m.multiplyVector({0, 0, 1}), {2, 0, 0});
  const Matrix4x4 composed = Matrix4x4::translate({1, 2, 3}) *
                             Matrix4x4::rotate(Quaternion::euler(0, 90, 0)) *
                             Matrix4x4::scale({2, 2, 2});
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], composed.m[i], 1e-6f);
}

TEST(Matrix4x4, StorageIsColumnMajor) {
  const Matrix4x4 t = Matrix4x4::translate({5, 6, 7});
  // An element sits at row + 4 * column, so the translation in column 3 fills slots 12 to 14, and
  // row 3 of column 0 is slot 3.
  EXPECT_EQ(t.m[12], 5);
  EXPECT_EQ(t.m[13], 6);
  EXPECT_EQ(t.m[14], 7);
  EXPECT_EQ(t.get(0, 3), 5);
  Matrix4x4 m = Matrix4x4::identity();
  m.set(3, 0, 9);
  EXPECT_EQ(m.m[3], 9);
  EXPECT_EQ(m.transpose().get(0, 3), 9);
  expectNear(t.getPosition(), {5, 6, 7});
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentity) {
  // Its bottom row is not 0, 0, 0, 1, so an inverse that assumes a plain transform would fail
  // here.
  Matrix4x4 general;
  const float values[16] = {2, 1, 0, 0.5f, -1, 3, 2, 0, 0, 1, 4, -2, 1, 0, 1, 3};
  for (int i = 0; i < 16; ++i) general.m[i] = values[i];
  const Matrix4x4 cases[] = {
      Matrix4x4::identity(),
      Matrix4x4::trs({1, 2, 3}, Quaternion::euler(10, 20, 30), {1, 1, 1}),
      Matrix4x4::trs({-4, 0, 9}, Quaternion::euler(-70, 200, 15), {0.5f, 3, 2}),
      Matrix4x4::trs({0, 100, 0}, Quaternion::euler(90, 0, 0), {0.01f, 0.01f, 0.01f}),
      Matrix4x4::perspective(60, 16.0f / 9.0f, 0.3f, 1000),
      general,
  };
  for (const Matrix4x4& m : cases) {
    // Both orders are checked, as a faulty inverse may cancel on one side within tolerance.
    expectIdentity(m.inverse() * m, 1e-4f);
    expectIdentity(m * m.inverse(), 1e-4f);
  }
  EXPECT_NEAR(general.determinant(), general.transpose().determinant(), 1e-4f);
  EXPECT_NEAR(Matrix4x4::scale({2, 3, 4}).determinant(), 24, 1e-5f);
  // The zero in the first pivot position is what forces the swap. Swapping twice restores the
  // axes, so the matrix is its own inverse.
  Matrix4x4 swapXY = Matrix4x4::identity();  // a mirror: needs a row swap to invert
  swapXY.set(0, 0, 0);
  swapXY.set(1, 1, 0);
  swapXY.set(0, 1, 1);
  swapXY.set(1, 0, 1);
  EXPECT_NEAR(swapXY.determinant(), -1, 1e-6f);
  EXPECT_EQ(swapXY.inverse(), swapXY);
}

TEST(Matrix4x4, SingularInverseIsZero) {
  // A zero y scale flattens space and cannot be undone; the zero matrix is the agreed answer, not
  // infinities.
  EXPECT_EQ(Matrix4x4::scale({1, 0, 1}).inverse(), Matrix4x4::zero());
  EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, InverseTrsMatchesGeneralInverse) {
  const Vector3 t(3, -2, 5), s(2, 0.5f, 4);
  const Quaternion r = Quaternion::euler(25, -40, 70);
  // Built straight from the three parts; the uneven scale would expose applying the inverses in
  // the wrong order.
  const Matrix4x4 fast = Matrix4x4::inverseTrs(t, r, s);
  const Matrix4x4 general = Matrix4x4::trs(t, r, s).inverse();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(fast.m[i], general.m[i], 1e-5f) << i;
  expectNear(fast.multiplyPoint3x4(Matrix4x4::trs(t, r, s).multiplyPoint3x4({1, 2, 3})), {1, 2, 3},
             1e-4f);
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipDepth) {
  const Matrix4x4 p = Matrix4x4::perspective(90, 2, 1, 101);
  // The near plane at 1 maps to depth -1 and the far plane at 101 to +1, after the divide by w.
  expectNear(p.multiplyPoint({0, 0, 1}), {0, 0, -1});
  expectNear(p.multiplyPoint({0, 0, 101}), {0, 0, 1}, 1e-4f);
  // At fov 90 the frustum edge at depth z is |y| = z, |x| = aspect * z.
  expectNear(p.multiplyPoint({20, -10, 10}), {1, -1, p.multiplyPoint({0, 0, 10}).z}, 1e-5f);
}

TEST(Matrix4x4, LookAtPutsTargetOnTheViewAxis) {
  const Vector3 eye(1, 2, 3), target(4, 2, 7);
  const Matrix4x4 view = Matrix4x4::lookAt(eye, target);
  expectNear(view.multiplyPoint3x4(eye), Vector3::zero());
  // The offset (3, 0, 4) has length 5, so the target lies 5 ahead on +z.
  expectNear(view.multiplyPoint3x4(target), {0, 0, 5}, 1e-5f);
  // Eye and target are level, so world up stays up in the view.
  expectNear(view.multiplyPoint3x4(eye + Vector3::up()), Vector3::up(), 1e-5f);
}

}  // namespace
}  // namespace mc
