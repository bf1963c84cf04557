#pragma once
// Planes (a, b, c, d): the signed distance of p is a*x + b*y + c*z + d.
#include "platform/math/Vector.h"

struct Plane {
  float a = 0, b = 0, c = 0, d = 0;
};

inline float PlaneDotCoord(const Plane& p, const Vector3& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }
// All four components: a point with w = 1 gives the signed distance.
inline float PlaneDot(const Plane& p, const Vector4& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d * v.w; }

// The plane through three points with the unit normal (p2 - p1) x (p3 - p1); a degenerate triangle
// gives the zero normal.
Plane PlaneFromPointsNormalized(const Vector3& p1, const Vector3& p2, const Vector3& p3);
