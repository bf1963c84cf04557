/*
 * Holds a box as centre, half extents and orientation, and derives from them the corners, face
 * planes and bounds that the box, ray and circle tests read. Each change ends in Update, which
 * rebuilds all derived data at once. Transform places the box with an extra matrix for that
 * placement only: a later Set, Translate, Rotate or Merge rebuilds with the orientation alone, so
 * the box must then be placed again. ContainsBox and OverlapsSegment work from the centre, extents
 * and orientation and do not see the matrix given to Transform.
 */
#include "engine/core/NOBB.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Geometry.h"

namespace {

// A box flat in one direction would have faces whose three corners lie on one line or coincide,
// and such a plane has no normal.
constexpr float kMinHalfExtent = 0.001f;

// Corner k has the high x when bit 0 of this table's entry is set, high y for bit 1, high z for bit 2.
constexpr int kCornerSigns[8] = {0b000, 0b001, 0b011, 0b010, 0b100, 0b101, 0b111, 0b110};
// Each face plane through three corners, wound so that its normal points into the box.
constexpr int kPlaneCorners[6][3] = {{0, 1, 2}, {1, 5, 6}, {2, 6, 7}, {3, 7, 4}, {0, 4, 5}, {5, 4, 7}};
// The two triangles of each face, for the ray test.
constexpr int kFaceTriangles[6][2][3] = {{{0, 1, 2}, {0, 2, 3}}, {{1, 5, 6}, {1, 2, 6}}, {{2, 6, 7}, {2, 7, 3}},
                                         {{3, 4, 7}, {3, 4, 0}}, {{0, 4, 5}, {0, 5, 1}}, {{4, 5, 6}, {4, 6, 7}}};
// The side faces and their lower corners, in the order the circle sweep walks them.
constexpr int kSideFaces[4][3] = {{1, 1, 2}, {2, 2, 3}, {3, 3, 0}, {4, 0, 1}};

// The corners run round the low z face as 0 to 3 and round the high z face as 4 to 7. Corner 2 has
// the bits 011, so it takes high x, high y and low z.
Vector4 Corner(const Vector4& c, const Vector4& h, int k) {
  const int s = kCornerSigns[k];
  return {(s & 1) ? c.x + h.x : c.x - h.x, (s & 2) ? c.y + h.y : c.y - h.y, (s & 4) ? c.z + h.z : c.z - h.z, 1.0f};
}

// A placed box as a parallelepiped: its centre and three half-edge vectors.
struct Parallelepiped {
  Vector3 centre;
  Vector3 edge[3];
  // Normals come from cross products and not from the edges, because a placement matrix that skews
  // the box leaves its edges no longer perpendicular to its faces.
  Vector3 face[3];

  explicit Parallelepiped(const Vector4* corners) {
    const Vector3 c0 = XYZ(corners[0]);
    // Corner 6 lies diagonally opposite corner 0, and corners 1, 3 and 4 are its neighbours along
    // x, y and z, so these halves give the centre and the half edges.
    centre = (c0 + XYZ(corners[6])) * 0.5f;
    edge[0] = (XYZ(corners[1]) - c0) * 0.5f;
    edge[1] = (XYZ(corners[3]) - c0) * 0.5f;
    edge[2] = (XYZ(corners[4]) - c0) * 0.5f;
    face[0] = Vec3Cross(edge[1], edge[2]);
    face[1] = Vec3Cross(edge[2], edge[0]);
    face[2] = Vec3Cross(edge[0], edge[1]);
  }
  // Half the width of the box's shadow on the axis, multiplied by the axis length. Half edges of
  // 2, 1 and 1 along x, y and z give 2 on the axis (1, 0, 0).
  float Radius(const Vector3& axis) const {
    return std::fabs(Vec3Dot(edge[0], axis)) + std::fabs(Vec3Dot(edge[1], axis)) + std::fabs(Vec3Dot(edge[2], axis));
  }
};

bool Separates(const Parallelepiped& a, const Parallelepiped& b, const Vector3& axis) {
  // Both sides grow with the axis length, so the axis need not be normalized. The strict
  // comparison lets touching boxes count as meeting.
  return std::fabs(Vec3Dot(b.centre - a.centre, axis)) > a.Radius(axis) + b.Radius(axis);
}

// The separating axis test of two convex boxes: their face normals and the crosses of their edges.
bool SeparatingAxisExists(const Parallelepiped& a, const Parallelepiped& b) {
  for (int i = 0; i < 3; ++i) {
    if (Separates(a, b, a.face[i]) || Separates(a, b, b.face[i])) return true;
  }
  for (const Vector3& ea : a.edge) {
    for (const Vector3& eb : b.edge) {
      // The squared length of the cross is the product of both squared edge lengths and the
      // squared sine of the angle, so the limit below drops edges within about 0.00001 radians of
      // parallel, whatever the size of the boxes.
      const Vector3 axis = Vec3Cross(ea, eb);
      // Edges in (nearly) the same direction give no axis of their own; rounding would make one up.
      if (Vec3Dot(axis, axis) <= 1e-10f * Vec3Dot(ea, ea) * Vec3Dot(eb, eb)) continue;
      if (Separates(a, b, axis)) return true;
    }
  }
  return false;
}

// The two bounds may come in either order, as corners of a turned box do.
bool Within(float value, float a, float b) { return value >= std::fmin(a, b) && value <= std::fmax(a, b); }

}  // namespace

CNOBB::CNOBB() : CNOBB({0, 0, 0, 1}, {0, 0, 0, 1}) {}

CNOBB::CNOBB(const Vector4& centre, const Vector4& halfExtents)
    : centre_(centre), halfExtents_(halfExtents), orientation_(MatrixIdentity()), world_(MatrixIdentity()) {
  Update(orientation_);
}

void CNOBB::Set(const Vector4& centre, const Vector4& halfExtents) {
  centre_ = centre;
  halfExtents_ = halfExtents;
  Update(orientation_);
}

void CNOBB::Translate(const Vector4& delta) {
  centre_ = {centre_.x + delta.x, centre_.y + delta.y, centre_.z + delta.z, centre_.w + delta.w};
  Update(orientation_);
}

void CNOBB::Rotate(const Vector3& angles) {
  orientation_ = MatrixMultiply(orientation_, MatrixRotationYawPitchRoll(angles.y, angles.x, angles.z));
  Update(orientation_);
}

void CNOBB::Transform(const Matrix& m) {
  // The product goes to world_ and orientation_ stays as it was, so calling this every frame with
  // a new matrix does not accumulate.
  world_ = MatrixMultiply(orientation_, m);
  Update(world_);
}

void CNOBB::Update(const Matrix& m) {
  // The raised extents are stored, so GetHalfExtents reports them too and a box made with zero
  // extents becomes 0.002 wide.
  halfExtents_.x = std::max(halfExtents_.x, kMinHalfExtent);
  halfExtents_.y = std::max(halfExtents_.y, kMinHalfExtent);
  halfExtents_.z = std::max(halfExtents_.z, kMinHalfExtent);
  for (int k = 0; k < 8; ++k) corners_[k] = Vec4Transform(Corner(centre_, halfExtents_, k), m);
  for (int p = 0; p < 6; ++p) {
    const int* c = kPlaneCorners[p];
    planes_[p] = PlaneFromPointsNormalized(XYZ(corners_[c[0]]), XYZ(corners_[c[1]]), XYZ(corners_[c[2]]));
  }
  // Starting from a real corner avoids artificial limits and keeps bounds from an earlier
  // placement out of the result.
  min_ = max_ = XYZ(corners_[0]);
  for (int k = 1; k < 8; ++k) {
    min_ = {std::min(min_.x, corners_[k].x), std::min(min_.y, corners_[k].y), std::min(min_.z, corners_[k].z)};
    max_ = {std::max(max_.x, corners_[k].x), std::max(max_.y, corners_[k].y), std::max(max_.z, corners_[k].z)};
  }
}

void CNOBB::Merge(const CNOBB& other) {
  const Vector3 low{std::min(min_.x, other.min_.x), std::min(min_.y, other.min_.y), std::min(min_.z, other.min_.z)};
  const Vector3 high{std::max(max_.x, other.max_.x), std::max(max_.y, other.max_.y), std::max(max_.z, other.max_.z)};
  // Bounds of 0 to 2 and 1 to 5 on x join to 0 to 5, giving a half extent of 2.5 and a centre of
  // 2.5.
  const Vector3 half = (high - low) * 0.5f;
  const Vector3 centre = low + half;
  Set({centre.x, centre.y, centre.z, 1.0f}, {half.x, half.y, half.z, 1.0f});
}

bool CNOBB::IntersectsBox(const CNOBB& other) const {
  const Vector3 halfA = (max_ - min_) * 0.5f, halfB = (other.max_ - other.min_) * 0.5f;
  const Vector3 gap = (other.min_ + halfB) - (min_ + halfA);
  // A cheap first test: each box lies inside its own bounds, so bounds that are apart prove the
  // boxes apart, and the costlier axis tests run only for near pairs.
  if (std::fabs(gap.x) > halfA.x + halfB.x || std::fabs(gap.y) > halfA.y + halfB.y ||
      std::fabs(gap.z) > halfA.z + halfB.z) {
    return false;
  }
  return !SeparatingAxisExists(Parallelepiped(corners_), Parallelepiped(other.corners_));
}

bool CNOBB::ContainsBox(const CNOBB& other) const {
  Matrix inverse;
  // An orientation without an inverse offers no frame to compare in, so the answer is no.
  if (!MatrixInverse(orientation_, &inverse)) return false;
  const Matrix m = MatrixMultiply(inverse, other.orientation_);
  // A box is convex, so it lies inside when its eight corners do. Corners exactly on a face count
  // as inside.
  for (int k = 0; k < 8; ++k) {
    const Vector4 p = Vec4Transform(Corner(other.centre_, other.halfExtents_, k), m);
    if (std::fabs(p.x - centre_.x) > halfExtents_.x || std::fabs(p.y - centre_.y) > halfExtents_.y ||
        std::fabs(p.z - centre_.z) > halfExtents_.z) {
      return false;
    }
  }
  return true;
}

bool CNOBB::OverlapsSegment(const Vector3& midpoint, const Vector4& direction, float halfLength) const {
  const Vector3 d = XYZ(centre_) - midpoint;
  const Vector4 w = Vec4Transform(direction, orientation_);
  const float s = halfLength;
  const Vector4& h = halfExtents_;
  const float ax = std::fabs(w.x), ay = std::fabs(w.y), az = std::fabs(w.z);
  // On each box axis the reach is the half extent plus the segment's share. With h.x 1 and
  // halfLength 2, a segment along x overlaps up to an offset of 3, one along y only up to 1.
  if (std::fabs(d.x) > ax * s + h.x || std::fabs(d.y) > ay * s + h.y || std::fabs(d.z) > az * s + h.z) return false;
  // The last three axes are the crosses of the direction with the box axes. The segment is
  // perpendicular to them and shrinks to a point there, so halfLength has no part in these tests.
  if (std::fabs(d.y * w.z - d.z * w.y) > h.y * az + h.z * ay) return false;
  if (std::fabs(d.z * w.x - d.x * w.z) > h.x * az + h.z * ax) return false;
  return std::fabs(d.x * w.y - d.y * w.x) <= h.x * ay + h.y * ax;
}

bool CNOBB::IntersectRay(const Vector4& origin, const Vector4& direction, Vector4* hit, float* t, Plane* plane) const {
  for (int f = 0; f < 6; ++f) {
    const float distance = RayPlaneEntryDistance(XYZ(origin), XYZ(direction), planes_[f]);
    // Written as a negation so that a NaN distance is skipped as well; a plane at or beyond *t
    // cannot improve on the hit the caller already has.
    if (!(distance > 0.0f && distance < *t)) continue;
    const Vector4 p{origin.x + direction.x * distance, origin.y + direction.y * distance,
                    origin.z + direction.z * distance, origin.w + direction.w * distance};
    for (const auto& tri : kFaceTriangles[f]) {
      if (PointInTriangle(p, corners_[tri[0]], corners_[tri[1]], corners_[tri[2]])) {
        *plane = planes_[f];
        *hit = p;
        *t = distance;
        // A ray enters a convex box through one face, or through several at the same distance on a
        // shared edge, so the remaining faces need no look.
        return true;
      }
    }
  }
  return false;
}

bool CNOBB::SweepCircle(const Vector3& centre, float radius, const Vector3& direction, float* t, Vector3* hit) const {
  bool contact = false;
  // Moving the circle onto a corner covers the same distance as casting a ray from the corner back
  // to the resting circle. With radius 1 at x 0, moving along +x to a corner at x 5, both give 4.
  const Vector3 back = direction * -1.0f;
  for (const auto& side : kSideFaces) {
    const Vector4& a = corners_[side[1]];
    const Vector4& b = corners_[side[2]];
    // A copy, so that a contact off the side does not shorten *t for the tests that follow.
    float faceT = *t;
    Vector3 p;
    // The plane has no edges, so the contact must also fall between the side's two lower corners
    // in x and y; z is not compared.
    if (SweepCirclePlane(planes_[side[0]], centre, radius, direction, &faceT, &p) && faceT <= *t &&
        Within(p.x, a.x, b.x) && Within(p.y, a.y, b.y)) {
      *t = faceT;
      *hit = p;
      contact = true;
    }
    const float ta = RayCircleDistance(XYZ(a), back, centre, radius);
    const float tb = RayCircleDistance(XYZ(b), back, centre, radius);
    const Vector4* corner = nullptr;
    float cornerT = 0.0f;
    // A negative distance means the circle misses that corner. Of two corners that are met, the
    // nearer is taken, and it counts only if it is no later than the best contact so far.
    if (ta < 0.0f) {
      if (tb >= 0.0f && tb <= *t) corner = &b, cornerT = tb;
    } else if (tb < 0.0f) {
      if (ta <= *t) corner = &a, cornerT = ta;
    } else {
      const bool takeA = ta < tb;
      cornerT = takeA ? ta : tb;
      if (cornerT <= *t) corner = takeA ? &a : &b;
    }
    if (corner) {
      *t = cornerT;
      // Taking the travel back from the corner gives the point of the circle, at its starting
      // place, that will touch. In the example above that is x 5 - 4 = 1, on the rim.
      hit->x = corner->x - direction.x * cornerT;
      hit->y = corner->y - direction.y * cornerT;
      contact = true;
    }
  }
  return contact;
}
