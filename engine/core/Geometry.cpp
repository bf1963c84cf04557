/*
 * Answers the plane, circle, triangle and box questions of collision testing, with no state kept
 * between calls. The plane tests share one tolerance through Classify, while the ray functions
 * solve for the multiple of direction that reaches the surface, which is a true distance only when
 * direction has unit length. SweepCirclePlane combines both: it classifies the circle's position,
 * then casts a ray from its nearest point.
 */
#include "engine/core/Geometry.h"

#include <cmath>

namespace {

constexpr float kPlaneEpsilon = 0.001f;

// A distance of exactly 0.001 on either side still counts as on the plane.
int Classify(float distance) {
  if (distance > kPlaneEpsilon) return kInFrontOfPlane;
  if (distance < -kPlaneEpsilon) return kBehindPlane;
  return kOnPlane;
}

Vector3 Normal(const Plane& plane) { return {plane.a, plane.b, plane.c}; }

}  // namespace

int ClassifyPointPlane(const Vector3& p, const Plane& plane) { return Classify(PlaneDotCoord(plane, p)); }

int ClassifyPointPlaneAt(const Vector3& planePoint, const Vector3& p, const Vector3& normal) {
  return Classify(Vec3Dot(normal, p - planePoint));
}

// Negative when the plane lies behind the origin. With normal (0, 0, 1), d = -2, the origin at
// zero and direction (0, 0, 1), the result is -(0 - 2) / 1 = 2.
float RayPlaneDistance(const Vector3& origin, const Vector3& direction, const Plane& plane) {
  const float along = Vec3Dot(Normal(plane), direction);
  if (along == 0.0f) return -1.0f;
  return -(Vec3Dot(Normal(plane), origin) + plane.d) / along;
}

float RayPlaneEntryDistance(const Vector3& origin, const Vector3& direction, const Plane& plane) {
  const float along = Vec3Dot(Normal(plane), direction);
  if (!(along > 0.0f)) return -1.0f;
  return -(Vec3Dot(Normal(plane), origin) + plane.d) / along;
}

float RayPlaneDistanceAt(const Vector3& origin, const Vector3& direction, const Vector3& planePoint,
                         const Vector3& normal) {
  const float along = Vec3Dot(normal, direction);
  if (along == 0.0f) return -1.0f;
  return (Vec3Dot(normal, planePoint) - Vec3Dot(normal, origin)) / along;
}

bool SweepCirclePlane(const Plane& plane, const Vector3& centre, float radius, const Vector3& direction, float* t,
                      Vector3* hit) {
  if (ClassifyPointPlane(centre, plane) == kInFrontOfPlane) return false;
  const Vector3 n = Normal(plane);
  // The circle's point furthest along the normal, which must have unit length for this to be
  // radius away. With the plane x = 0, its normal along +x, the centre at x = -5 and radius 2,
  // this is x = -3, and moving along +x makes contact at 3.
  Vector3 nearest = centre + n * radius;
  // When the circle already reaches through the plane, the centre's projection onto the plane is
  // used instead.
  if (ClassifyPointPlane(nearest, plane) == kInFrontOfPlane) nearest = centre + n * RayPlaneDistance(centre, n, plane);
  const float contact = RayPlaneDistance(nearest, direction, plane);
  // *t must hold the best contact so far on entry; a later or equal one leaves both outputs
  // unchanged.
  if (!(contact > 0.0f) || contact >= *t) return false;
  *t = contact;
  *hit = nearest + direction * contact;
  return true;
}

float RayCircleDistance(const Vector3& corner, const Vector3& direction, const Vector3& centre, float radius) {
  const Vector3 e{centre.x - corner.x, centre.y - corner.y, 0.0f};
  const float along = Vec3Dot(direction, e);
  // The squared half chord the ray cuts from the circle, for a direction of unit length in x and
  // y. With the centre at (10, 3) from the corner, radius 5 and direction (1, 0), it is 25 - (109
  // - 100) = 16, so the circle is entered at 10 - 4 = 6.
  const float disc = radius * radius - (Vec3Dot(e, e) - along * along);
  if (disc < 0.0f) return -1.0f;
  return along - std::sqrt(disc);
}

bool PointInTriangle(const Vector4& p, const Vector4& a, const Vector4& b, const Vector4& c) {
  // Dropping the axis where the normal is largest keeps the projected triangle from collapsing to
  // a line. The point's distance from the triangle's plane is not tested.
  const Vector3 n = Vec3Cross(XYZ(a) - XYZ(b), XYZ(c) - XYZ(b));
  const float nx = std::fabs(n.x), ny = std::fabs(n.y), nz = std::fabs(n.z);
  // The two axes of the projection: (x, y), (x, z) or (y, z).
  auto uv = [&](const Vector4& q, float* u, float* v) {
    if (nz >= nx && nz >= ny) {
      *u = q.x, *v = q.y;
    } else if (ny >= nz && ny >= nx) {
      *u = q.x, *v = q.z;
    } else {
      *u = q.y, *v = q.z;
    }
  };
  float pu, pv;
  uv(p, &pu, &pv);
  const Vector4* ends[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
  int counted = 0;
  for (const auto& edge : ends) {
    float u0, v0, u1, v1;
    uv(*edge[0], &u0, &v0);
    uv(*edge[1], &u1, &v1);
    if (pu < std::fmin(u0, u1) || pu > std::fmax(u0, u1)) continue;
    // An edge along the v axis has no single v at p.u: the upward ray runs along it, not across.
    if (u0 == u1) continue;
    // The edge's height at p.u. For (0, 0), (4, 0), (0, 4) and the point (1, 1), the slanted edge
    // is at 3 and counts, the bottom edge at 0 does not, so one crossing means inside.
    const float edgeV = v0 + (pu - u0) * (v1 - v0) / (u1 - u0);
    if (edgeV >= pv) ++counted;
  }
  return counted == 1;
}

bool BoxesOverlap2D(Box2D box1, Box2D box2) {
  return std::fabs(box2.x - box1.x) <= box1.halfWidth + box2.halfWidth &&
         std::fabs(box2.y - box1.y) <= box1.halfHeight + box2.halfHeight;
}
