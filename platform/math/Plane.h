#pragma once
// Planes (a, b, c, d): the signed distance of p is a*x + b*y + c*z + d.
#include "platform/math/Vector.h"

struct Plane {
  float a = 0, b = 0, c = 0, d = 0;
};

inline float PlaneDotCoord(const Plane& p, const Vector3& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }
