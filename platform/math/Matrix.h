#pragma once
// 4x4 matrices for row vectors (p' = p * M), left-handed, with the translation in row 4 (_41.._43).
#include "platform/math/Vector.h"

struct Matrix {
  float m[4][4] = {};
};

Matrix MatrixIdentity();
Matrix MatrixMultiply(const Matrix& a, const Matrix& b);  // a then b
Matrix MatrixTranslation(float x, float y, float z);
Matrix MatrixScaling(float x, float y, float z);
Matrix MatrixRotationX(float angle);
Matrix MatrixRotationY(float angle);
Matrix MatrixRotationZ(float angle);
// Roll about z, then pitch about x, then yaw about y.
Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
Matrix MatrixRotationAxis(const Vector3& axis, float angle);
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
// False (and `out` untouched) for a singular matrix.
[[nodiscard]] bool MatrixInverse(const Matrix& in, Matrix* out);

Vector4 Vec4Transform(const Vector4& v, const Matrix& m);
Vector4 Vec3Transform(const Vector3& v, const Matrix& m);       // w = 1, no division
Vector3 Vec3TransformCoord(const Vector3& v, const Matrix& m);  // w = 1, divided by the result's w
Vector3 Vec3TransformNormal(const Vector3& v, const Matrix& m); // the 3x3 part only
