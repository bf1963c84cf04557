/*
 * Checks the vector, matrix and plane functions against values worked out by hand. Vectors are
 * rows multiplied from the left, so in a product the first matrix acts first and the translation
 * sits in the last row. Matrices are tested mostly by what they do to a point, and the projection
 * also entry by entry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Matrix.h"
#include "platform/math/Plane.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The tolerance is needed because kPi / 2 is rounded: its cosine comes out near -4e-8 instead of
// 0.
void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(Math, RotationsTurnRowVectorsLeftHanded) {
  struct Case {
    const char* what;
    Matrix m;
    Vector3 in, out;
  };
  // In the combined case the arguments are yaw, pitch, roll but roll acts first. Pitch takes (0,
  // 1, 0) to (0, 0, 1) and yaw takes that to (1, 0, 0); the other order would end at (0, 0, 1).
  // The axis (0, 0, 2) is not of unit length, so it also checks that the length does not matter.
  const Case cases[] = {
      {"z by 90 degrees", MatrixRotationZ(kPi / 2), {1, 0, 0}, {0, 1, 0}},
      {"x by 90 degrees", MatrixRotationX(kPi / 2), {0, 1, 0}, {0, 0, 1}},
      {"y by 90 degrees", MatrixRotationY(kPi / 2), {0, 0, 1}, {1, 0, 0}},
      {"axis z equals rotation z", MatrixRotationAxis({0, 0, 2}, kPi / 2), {1, 0, 0}, {0, 1, 0}},
      {"roll, then pitch, then yaw", MatrixRotationYawPitchRoll(kPi / 2, kPi / 2, 0), {0, 1, 0}, {1, 0, 0}},
      {"translation moves points", MatrixTranslation(1, 2, 3), {1, 1, 1}, {2, 3, 4}},
      {"scaling", MatrixScaling(2, 3, 4), {1, 1, 1}, {2, 3, 4}},
  };
  for (const Case& c : cases) ExpectNear(Vec3TransformCoord(c.in, c.m), c.out, c.what);
  ExpectNear(Vec3TransformNormal({1, 1, 1}, MatrixTranslation(5, 5, 5)), {1, 1, 1}, "normals ignore translation");
}

TEST(Math, LookAtAndPerspectiveMatchHandComputedValues) {
  // Eye at (0, 0, -10) looking at the origin: the view only moves z by 10.
  const Matrix view = MatrixLookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  ExpectNear(Vec3TransformCoord({1, 2, 3}, view), {1, 2, 13}, "look-at");
  const Matrix projection = MatrixPerspectiveFovLH(kPi / 2, 2.0f, 1.0f, 101.0f);
  // A 90 degree field of view gives a y scale of 1 / tan(45) = 1, and the aspect of 2 halves it
  // for x. The depth scale is 101 / (101 - 1) = 1.01, and the offset is that times the near
  // distance, negated.
  EXPECT_NEAR(projection.m[0][0], 0.5f, 1e-6f);
  EXPECT_NEAR(projection.m[1][1], 1.0f, 1e-6f);
  EXPECT_NEAR(projection.m[2][2], 1.01f, 1e-6f);
  EXPECT_NEAR(projection.m[3][2], -1.01f, 1e-6f);
  // This entry copies the view depth into w, which the perspective divide then uses.
  EXPECT_EQ(projection.m[2][3], 1.0f);
  EXPECT_EQ(projection.m[3][3], 0.0f);
  // The near plane maps to depth 0 and the far plane to 1.
  EXPECT_NEAR(Vec3TransformCoord({0, 0, 1}, projection).z, 0.0f, 1e-6f);
  // Traced through: 101 * 1.01 - 1.01 = 101, divided by w = 101, gives 1.
  EXPECT_NEAR(Vec3TransformCoord({0, 0, 101}, projection).z, 1.0f, 1e-6f);
}

TEST(Math, InverseUndoesAMatrixAndRefusesASingularOne) {
  const Matrix m = MatrixMultiply(MatrixRotationYawPitchRoll(0.3f, -0.7f, 1.1f), MatrixTranslation(4, -2, 9));
  Matrix inverse;
  ASSERT_TRUE(MatrixInverse(m, &inverse));
  const Matrix product = MatrixMultiply(m, inverse);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);
  }
  Matrix untouched = MatrixIdentity();
  // A matrix without an inverse is reported by the return value, and the output keeps what it held
  // before.
  EXPECT_FALSE(MatrixInverse(Matrix{}, &untouched));
  EXPECT_EQ(untouched.m[0][0], 1.0f);
}

TEST(Math, VectorsAndPlanes) {
  ExpectNear(Vec3Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}, "cross");
  EXPECT_EQ(Vec3Length({3, 4, 0}), 5.0f);
  // A zero vector has no direction; dividing by its length would give NaN.
  ExpectNear(Vec3Normalize({0, 0, 0}), {0, 0, 0}, "zero stays zero");
  ExpectNear(Vec3Normalize({0, 3, 4}), {0, 0.6f, 0.8f}, "normalize");
  const Vector2 zero = Vec2Normalize({0, 0});
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  const Vector2 diagonal = Vec2Normalize({1, 1});
  EXPECT_NEAR(diagonal.x, 0.70710678f, 1e-6f);
  EXPECT_NEAR(diagonal.y, 0.70710678f, 1e-6f);
  const Plane p{0, 2, 0, -4};
  // A coordinate counts d, so 2 * 3 - 4 = 2. PlaneDot multiplies d by the fourth component, which
  // is 0 here, and gives 6.
  EXPECT_EQ(PlaneDotCoord(p, {7, 3, 1}), 2.0f);
  EXPECT_EQ(PlaneDot(p, {7, 3, 1, 0}), 6.0f);
  // Counter-clockwise seen from +z: the unit normal is +z and the plane holds the points.
  const Plane through = PlaneFromPointsNormalized({0, 0, 2}, {3, 0, 2}, {0, 3, 2});
  EXPECT_FLOAT_EQ(through.c, 1.0f);
  // d is minus the normal's dot product with a point of the plane: -(1 * 2) = -2.
  EXPECT_FLOAT_EQ(through.d, -2.0f);
  // With w = 0 the translation row contributes nothing, so x stays 1.
  const Vector4 w = Vec4Transform({1, 2, 3, 0}, MatrixTranslation(9, 9, 9));
  EXPECT_EQ(w.x, 1.0f);
  EXPECT_EQ(w.w, 0.0f);
}

}  // namespace
