#pragma once
// Vectors of the 3D code: plain floats in the D3DX memory layout.

struct Vector2 {
  float x = 0, y = 0;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
};

inline Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator*(const Vector2& a, float s) { return {a.x * s, a.y * s}; }
inline float Vec2LengthSq(const Vector2& v) { return v.x * v.x + v.y * v.y; }
float Vec2Length(const Vector2& v);
// A zero vector stays zero, as for Vec3Normalize.
Vector2 Vec2Normalize(const Vector2& v);

inline Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }

inline float Vec3Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Vec3Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vector3 XYZ(const Vector4& v) { return {v.x, v.y, v.z}; }

float Vec3Length(const Vector3& v);
// A zero vector stays zero (D3DX gives zero rather than dividing by it).
Vector3 Vec3Normalize(const Vector3& v);
