/*
 * Builds a plane from three points; swapping two of them flips its normal.
 */
#include "platform/math/Plane.h"

Plane PlaneFromPointsNormalized(const Vector3& p1, const Vector3& p2, const Vector3& p3) {
  const Vector3 n = Vec3Normalize(Vec3Cross(p2 - p1, p3 - p1));
  return {n.x, n.y, n.z, -Vec3Dot(n, p1)};
}
