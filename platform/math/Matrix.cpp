/*
 * Builds and applies 4x4 transforms for row vectors. The constructors fill in only the elements
 * that differ from a zero or identity matrix, and MatrixMultiply chains them in the order they are
 * to act. The Vec functions then run a vector through the result, differing in the w they supply
 * and in whether they divide by the w that comes out. Angles are in radians.
 */
#include "platform/math/Matrix.h"

#include <cmath>
#include <utility>

Matrix MatrixIdentity() {
  Matrix r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
  return r;
}

// With a translation by (1, 0, 0) as a and a scaling by 2 as b, row 4 of the product starts with
// 2: the point is moved first and the move is then scaled too.
Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  }
  return r;
}

Matrix MatrixTranslation(float x, float y, float z) {
  Matrix r = MatrixIdentity();
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

Matrix MatrixScaling(float x, float y, float z) {
  Matrix r;
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  r.m[3][3] = 1.0f;
  return r;
}

Matrix MatrixRotationX(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Matrix r = MatrixIdentity();
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

Matrix MatrixRotationY(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Matrix r = MatrixIdentity();
  r.m[0][0] = c;
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}

Matrix MatrixRotationZ(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Matrix r = MatrixIdentity();
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
  return MatrixMultiply(MatrixMultiply(MatrixRotationZ(roll), MatrixRotationX(pitch)), MatrixRotationY(yaw));
}

// The axis may have any length except zero, as it is normalised first. For (0, 0, 1) the result
// equals MatrixRotationZ.
Matrix MatrixRotationAxis(const Vector3& axis, float angle) {
  const Vector3 n = Vec3Normalize(axis);
  const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  Matrix r = MatrixIdentity();
  r.m[0][0] = t * n.x * n.x + c;
  r.m[0][1] = t * n.x * n.y + s * n.z;
  r.m[0][2] = t * n.x * n.z - s * n.y;
  r.m[1][0] = t * n.x * n.y - s * n.z;
  r.m[1][1] = t * n.y * n.y + c;
  r.m[1][2] = t * n.y * n.z + s * n.x;
  r.m[2][0] = t * n.x * n.z + s * n.y;
  r.m[2][1] = t * n.y * n.z - s * n.x;
  r.m[2][2] = t * n.z * n.z + c;
  return r;
}

// Builds the camera's axes as columns: z towards the target, x to the right, y completing the set.
// The target must differ from the eye, and `up` must not be parallel to the view direction, or the
// cross product is zero and leaves no x or y axis.
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up) {
  const Vector3 z = Vec3Normalize(at - eye);
  const Vector3 x = Vec3Normalize(Vec3Cross(up, z));
  const Vector3 y = Vec3Cross(z, x);
  Matrix r = MatrixIdentity();
  r.m[0][0] = x.x, r.m[1][0] = x.y, r.m[2][0] = x.z;
  r.m[0][1] = y.x, r.m[1][1] = y.y, r.m[2][1] = y.z;
  r.m[0][2] = z.x, r.m[1][2] = z.y, r.m[2][2] = z.z;
  // The eye's position along each axis is subtracted, so the eye itself maps to the origin.
  r.m[3][0] = -Vec3Dot(x, eye);
  r.m[3][1] = -Vec3Dot(y, eye);
  r.m[3][2] = -Vec3Dot(z, eye);
  return r;
}

// Depth runs from 0 at zNear to 1 at zFar after the division by w. With planes at 1 and 101, the z
// terms are 1.01 and -1.01: z = 1 gives 0, and z = 101 gives 101, divided by w = 101. The planes
// must differ, and aspect and fovY must not be zero.
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  Matrix r;
  r.m[0][0] = yScale / aspect;
  r.m[1][1] = yScale;
  r.m[2][2] = zFar / (zFar - zNear);
  // Copies the view-space z into w, which makes the later division shrink distant points.
  r.m[2][3] = 1.0f;
  r.m[3][2] = -zNear * zFar / (zFar - zNear);
  return r;
}

bool MatrixInverse(const Matrix& in, Matrix* out) {
  // Gauss-Jordan elimination with partial pivoting on [in | I].
  float a[4][8];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      a[i][j] = in.m[i][j];
      a[i][j + 4] = i == j ? 1.0f : 0.0f;
    }
  }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    // The pivot is the largest entry left in the column, so zero here means that no row can supply
    // one.
    if (a[pivot][col] == 0.0f || !std::isfinite(a[pivot][col])) return false;
    if (pivot != col) {
      for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
    }
    const float scale = 1.0f / a[col][col];
    for (int j = 0; j < 8; ++j) a[col][j] *= scale;
    for (int row = 0; row < 4; ++row) {
      if (row == col) continue;
      // Saved first, because the loop below overwrites this element with zero.
      const float factor = a[row][col];
      for (int j = 0; j < 8; ++j) a[row][j] -= factor * a[col][j];
    }
  }
  // Written only after every column has succeeded, from the working copy, so `out` may also be the
  // input matrix.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) out->m[i][j] = a[i][j + 4];
  }
  return true;
}

Vector4 Vec4Transform(const Vector4& v, const Matrix& m) {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float r[4];
  for (int j = 0; j < 4; ++j) r[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
  return {r[0], r[1], r[2], r[3]};
}

Vector4 Vec3Transform(const Vector3& v, const Matrix& m) { return Vec4Transform({v.x, v.y, v.z, 1.0f}, m); }

Vector3 Vec3TransformCoord(const Vector3& v, const Matrix& m) {
  const Vector4 r = Vec3Transform(v, m);
  // A result with w = 0 gives the zero vector instead of infinities.
  const float inv = r.w != 0.0f ? 1.0f / r.w : 0.0f;
  return {r.x * inv, r.y * inv, r.z * inv};
}

Vector3 Vec3TransformNormal(const Vector3& v, const Matrix& m) {
  // With w = 0 the translation row contributes nothing. Scaling still changes the length, and the
  // result is not normalised again.
  const Vector4 r = Vec4Transform({v.x, v.y, v.z, 0.0f}, m);
  return {r.x, r.y, r.z};
}
