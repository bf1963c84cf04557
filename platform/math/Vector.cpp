/*
 * Computes lengths and unit vectors; a vector so tiny that its squares underflow to zero is
 * normalised to zero as well.
 */
#include "platform/math/Vector.h"

#include <cmath>

float Vec3Length(const Vector3& v) { return std::sqrt(Vec3Dot(v, v)); }

Vector3 Vec3Normalize(const Vector3& v) {
  const float length = Vec3Length(v);
  if (length == 0.0f) return {};
  return v * (1.0f / length);
}

float Vec2Length(const Vector2& v) { return std::sqrt(Vec2LengthSq(v)); }

Vector2 Vec2Normalize(const Vector2& v) {
  const float length = Vec2Length(v);
  if (length == 0.0f) return {};
  return v * (1.0f / length);
}
