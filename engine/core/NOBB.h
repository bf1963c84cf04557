#pragma once
// The oriented collision box of the 3D scene objects: centre, half extents and orientation, and the
// world corners, face planes and axis-aligned bounds of its last placement. A plain value.
#include "platform/math/Matrix.h"
#include "platform/math/Plane.h"

class CNOBB {
 public:
  CNOBB();
  CNOBB(const Vector4& centre, const Vector4& halfExtents);
  virtual ~CNOBB() = default;
  CNOBB(const CNOBB&) = default;
  CNOBB& operator=(const CNOBB&) = default;

  void Set(const Vector4& centre, const Vector4& halfExtents);
  void Translate(const Vector4& delta);
  // Yaw angles.y, pitch angles.x, roll angles.z, after the orientation held.
  void Rotate(const Vector3& angles);
  // Places the box: world = orientation x m.
  void Transform(const Matrix& m);
  // Recomputes corners, planes and bounds with m (half extents raised to at least 0.001 first).
  void Update(const Matrix& m);
  // Grows this box to the axis-aligned box over both boxes' bounds.
  void Merge(const CNOBB& other);

  const Vector4& GetCentre() const { return centre_; }
  const Vector4& GetHalfExtents() const { return halfExtents_; }
  const Matrix& GetOrientation() const { return orientation_; }
  const Plane& GetPlane(int i) const { return planes_[i]; }
  const Vector3& GetMin() const { return min_; }
  const Vector3& GetMax() const { return max_; }

  // Whether the placed boxes share a point: their bounds overlap (touching counts) and no axis
  // separates them, so boxes that cross without holding a corner of each other intersect too.
  bool IntersectsBox(const CNOBB& other) const;
  // On centre, half extents and orientation only; the other box's corners are brought into this
  // box's frame with inverse(orientation) x other orientation, which is exact while the orientations
  // commute (identity ones included).
  bool ContainsBox(const CNOBB& other) const;
  // Separating axes in the box's frame; the offset of the segment is not rotated, so the test is
  // exact for an identity orientation.
  bool OverlapsSegment(const Vector3& midpoint, const Vector4& direction, float halfLength) const;
  // The first face the ray enters within *t: *t in is the farthest distance accepted, out the one
  // found. A ray from inside the box or running away from every face finds nothing.
  bool IntersectRay(const Vector4& origin, const Vector4& direction, Vector4* hit, float* t, Plane* plane) const;
  // A circle moving from centre along the unit direction against the four side faces and the four
  // lower corners; *t in is the latest contact accepted, out the earliest contact found.
  bool SweepCircle(const Vector3& centre, float radius, const Vector3& direction, float* t, Vector3* hit) const;

 private:
  Vector4 centre_;
  Vector4 halfExtents_;
  Matrix orientation_;
  Vector4 corners_[8];
  Vector3 min_, max_;
  Matrix world_;
  Plane planes_[6];
};
