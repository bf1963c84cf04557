#pragma once
// Free geometry helpers of the collision boxes: plane classification, ray distances, a moving circle
// against a plane, point in triangle and a two-dimensional box overlap.
#include "platform/math/Plane.h"

// Classification of a point against a plane.
constexpr int kInFrontOfPlane = 1;  // distance above 0.001
constexpr int kBehindPlane = 16;    // distance below -0.001
constexpr int kOnPlane = 256;       // within 0.001

int ClassifyPointPlane(const Vector3& p, const Plane& plane);
int ClassifyPointPlaneAt(const Vector3& planePoint, const Vector3& p, const Vector3& normal);

// Distances along a ray to a plane; -1 when the ray runs parallel to it.
float RayPlaneDistance(const Vector3& origin, const Vector3& direction, const Plane& plane);
// Only when the ray runs along the plane's normal (into a box through this face); -1 otherwise.
float RayPlaneEntryDistance(const Vector3& origin, const Vector3& direction, const Plane& plane);
float RayPlaneDistanceAt(const Vector3& origin, const Vector3& direction, const Vector3& planePoint,
                         const Vector3& normal);

// A circle of the radius moving from centre along direction reaches the plane from its outer side
// before *t: *t and *hit become the contact.
bool SweepCirclePlane(const Plane& plane, const Vector3& centre, float radius, const Vector3& direction, float* t,
                      Vector3* hit);
// In x and y: the distance along the ray from corner to the circle, negative when the circle lies
// behind or the corner inside it, -1 when the ray misses.
float RayCircleDistance(const Vector3& corner, const Vector3& direction, const Vector3& centre, float radius);
// Tested in the plane the triangle's normal is most perpendicular to.
bool PointInTriangle(const Vector4& p, const Vector4& a, const Vector4& b, const Vector4& c);

// A box of the 2D overlap test: centre and half sizes.
struct Box2D {
  float x = 0, y = 0, halfWidth = 0, halfHeight = 0;
};
// Touching boxes overlap.
bool BoxesOverlap2D(Box2D box1, Box2D box2);
