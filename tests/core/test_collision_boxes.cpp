// Collision boxes and the geometry helpers beside them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Geometry.h"
#include "engine/core/NOBB.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Takes the centre and the half extents, so a half extent of 1 gives a box 2 wide.
CNOBB Box(Vector3 centre, Vector3 half) {
  return CNOBB({centre.x, centre.y, centre.z, 1}, {half.x, half.y, half.z, 1});
}

void ExpectVector(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(CollisionBoxes, ConstructionPlacementAndMerge) {
  const CNOBB empty;
  ExpectVector(XYZ(empty.GetHalfExtents()), {0.001f, 0.001f, 0.001f}, "default half extents");
  ExpectVector(empty.GetMin(), {-0.001f, -0.001f, -0.001f}, "default min");
  ExpectVector(empty.GetMax(), {0.001f, 0.001f, 0.001f}, "default max");

  CNOBB moved = Box({1, 2, 3}, {1, 1, 1});
  // The translation moves the centre from x 1 to 11, so with a half extent of 1 the box spans 10
  // to 12.
  moved.Transform(MatrixTranslation(10, 0, 0));
  ExpectVector(moved.GetMin(), {10, 1, 2}, "placed min");
  ExpectVector(moved.GetMax(), {12, 3, 4}, "placed max");
  // Plane 1 is the x maximum face. Its inward normal is -1 along x, so the plane -x + d = 0
  // through x = 12 has a d of 12.
  const Plane& xMax = moved.GetPlane(1);
  EXPECT_NEAR(xMax.a, -1.0f, 1e-6f);
  EXPECT_NEAR(xMax.b, 0.0f, 1e-6f);
  EXPECT_NEAR(xMax.c, 0.0f, 1e-6f);
  EXPECT_NEAR(xMax.d, 12.0f, 1e-5f);
  // Every face normal points inwards: the centre lies in front of all six planes.
  for (int p = 0; p < 6; ++p) EXPECT_GT(PlaneDotCoord(moved.GetPlane(p), {11, 2, 3}), 0.9f) << "plane " << p;

  CNOBB merged = Box({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f});
  merged.Merge(Box({2.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}));
  // On x the boxes span 0 to 1 and 2 to 3, merged 0 to 3: centre 1.5, half extent 1.5. On y they
  // span 0 to 1 and -1 to 0, merged -1 to 1.
  ExpectVector(XYZ(merged.GetCentre()), {1.5f, 0, 0.5f}, "merged centre");
  ExpectVector(XYZ(merged.GetHalfExtents()), {1.5f, 1, 0.5f}, "merged half extents");

  CNOBB negative = Box({0, 0, 0}, {-3, 0, 2});
  // Half extents below 0.001 are raised to it, not mirrored: -3 becomes 0.001 and not 3.
  ExpectVector(XYZ(negative.GetHalfExtents()), {0.001f, 0.001f, 2}, "raised half extents");
}

TEST(CollisionBoxes, BoxAgainstBox) {
  CNOBB turned = Box({0, 0, 0}, {4, 0.5f, 0.5f});
  // The long bar now lies along the diagonal x = y. The cube at (2.2, -2.2) is about 3.11 from
  // that line and reaches back 0.71, which leaves 2.4 against the bar's half width of 0.5,
  // although the bar's bounds extend to about 3.18 on each axis.
  turned.Rotate({0, 0, kPi / 4});
  struct Case {
    const char* what;
    CNOBB a, b;
    bool intersects;
  };
  const Case cases[] = {
      {"small inside large", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), Box({0, 0, 0}, {5, 5, 5}), true},
      {"large around small", Box({0, 0, 0}, {5, 5, 5}), Box({1, 1, 1}, {0.5f, 0.5f, 0.5f}), true},
      {"side by side with a gap", Box({0, 0, 0}, {1, 1, 1}), Box({2.5f, 0, 0}, {1, 1, 1}), false},
      {"touching faces", Box({0, 0, 0}, {1, 1, 1}), Box({2, 0, 0}, {1, 1, 1}), true},
      // A plus sign: neither box holds a corner of the other.
      {"crossing bars", Box({0, 0, 0}, {3, 0.5f, 0.5f}), Box({0, 0, 0}, {0.5f, 3, 0.5f}), true},
      {"turned bar through a cube", turned, Box({0, 0, 0}, {1, 1, 1}), true},
      // The bounds of the turned bar reach the cube, the bar itself passes it by.
      {"turned bar beside a cube", turned, Box({2.2f, -2.2f, 0}, {0.5f, 0.5f, 0.5f}), false},
  };
  // Each pair is tested both ways round, since the answer must not depend on which box asks.
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.IntersectsBox(c.b), c.intersects) << c.what;
    EXPECT_EQ(c.b.IntersectsBox(c.a), c.intersects) << c.what << " (swapped)";
  }
}

TEST(CollisionBoxes, ContainmentAndSegments) {
  const CNOBB box = Box({0, 0, 0}, {1, 1, 1});
  // Shared faces still count as contained, so a box contains itself.
  EXPECT_TRUE(box.ContainsBox(box));
  EXPECT_TRUE(box.ContainsBox(Box({0.5f, 0, 0}, {0.5f, 0.5f, 0.5f})));
  // Turned about z by a little, only corners of the near edge stick out.
  CNOBB turned = Box({0, 0, 0}, {0.9f, 0.9f, 0.9f});
  // A corner of the turned box reaches 0.9 * (cos 0.3 + sin 0.3), about 1.13, just beyond the
  // outer box at 1.
  turned.Rotate({0, 0, 0.3f});
  EXPECT_FALSE(box.ContainsBox(turned));

  // The near face is 4 away from the start, so a length of 5 reaches it and 3.9 falls short.
  EXPECT_TRUE(box.OverlapsSegment({0, 0, -5}, {0, 0, 1, 0}, 5));
  EXPECT_FALSE(box.OverlapsSegment({0, 0, -5}, {0, 0, 1, 0}, 3.9f));
  EXPECT_FALSE(box.OverlapsSegment({3, 0, 0}, {0, 1, 0, 0}, 10));
  EXPECT_TRUE(box.OverlapsSegment({1, 0.5f, 0}, {0.7071f, -0.7071f, 0, 0}, 2));
  // Its bounds overlap the box, the slanted segment passes the corner by.
  EXPECT_FALSE(box.OverlapsSegment({1.2f, 1.2f, 0}, {0.7071f, -0.7071f, 0, 0}, 2));
}

TEST(CollisionBoxes, RayEntersTheNearFaceOnly) {
  const CNOBB box = Box({0, 0, 0}, {1, 1, 1});
  Vector4 hit;
  Plane plane;
  // Goes in as the farthest distance accepted and comes out as the distance of the hit, so it has
  // to be set again before each new query.
  float t = 100;
  ASSERT_TRUE(box.IntersectRay({-5, 0.3f, 0.2f, 1}, {1, 0, 0, 0}, &hit, &t, &plane));
  EXPECT_NEAR(t, 4.0f, 1e-5f);
  ExpectVector(XYZ(hit), {-1, 0.3f, 0.2f}, "hit on the x minimum face");
  EXPECT_NEAR(plane.a, 1.0f, 1e-6f);

  t = 3.5f;
  EXPECT_FALSE(box.IntersectRay({-5, 0, 0, 1}, {1, 0, 0, 0}, &hit, &t, &plane)) << "beyond the distance accepted";
  // A refused hit leaves the caller's distance as it was.
  EXPECT_EQ(t, 3.5f);
  t = 100;
  // From inside, the ray only leaves through a face, and leaving does not count as a hit.
  EXPECT_FALSE(box.IntersectRay({0, 0, 0, 1}, {1, 0, 0, 0}, &hit, &t, &plane)) << "from inside";
  EXPECT_FALSE(box.IntersectRay({-5, 3, 0, 1}, {1, 0, 0, 0}, &hit, &t, &plane)) << "passing by";
  EXPECT_FALSE(box.IntersectRay({-5, 0, 0, 1}, {-1, 0, 0, 0}, &hit, &t, &plane)) << "running away";
}

TEST(CollisionBoxes, CircleSweepsAgainstFacesAndCorners) {
  const CNOBB box = Box({0, 0, 0}, {1, 1, 1});
  // From the right, moving left: the circle's edge meets the x maximum face.
  float t = 100;
  Vector3 hit{0, 0, 7};
  ASSERT_TRUE(box.SweepCircle({5, 0.2f, 0}, 0.5f, {-1, 0, 0}, &t, &hit));
  // The centre travels 5 - 1 - 0.5 = 3.5 until the circle's edge meets the face.
  EXPECT_NEAR(t, 3.5f, 1e-5f);
  ExpectVector(hit, {1, 0.2f, 0}, "face contact");

  // Passing above the top right corner, just grazing it.
  t = 100;
  hit = {0, 0, 7};
  ASSERT_TRUE(box.SweepCircle({5, 1.5f, 0}, 1.0f, {-1, 0, 0}, &t, &hit));
  // The centre passes 0.5 above the corner. With radius 1 they touch when the centre is sqrt(1 -
  // 0.25), about 0.866, to the right of it, so after 4 - 0.866 = 3.134.
  const float expected = 4.0f - std::sqrt(1.0f - 0.25f);
  EXPECT_NEAR(t, expected, 1e-5f);
  EXPECT_NEAR(hit.x, 1.0f + expected, 1e-5f);
  EXPECT_NEAR(hit.y, 1.0f, 1e-5f);
  EXPECT_EQ(hit.z, 7.0f) << "a corner contact leaves z alone";

  // Contact would come at 3.5, later than the 2 accepted, so the sweep is refused and t stays at
  // 2.
  t = 2;
  EXPECT_FALSE(box.SweepCircle({5, 0, 0}, 0.5f, {-1, 0, 0}, &t, &hit)) << "later than accepted";
  EXPECT_EQ(t, 2.0f);
  t = 100;
  EXPECT_FALSE(box.SweepCircle({5, 4, 0}, 0.5f, {-1, 0, 0}, &t, &hit)) << "passing by";
}

TEST(Geometry, Helpers) {
  const Plane ground{0, 1, 0, 0};
  // A distance of exactly 0.001 still counts as on the plane; anything farther falls to one side.
  EXPECT_EQ(ClassifyPointPlane({0, 0.001f, 0}, ground), kOnPlane);
  EXPECT_EQ(ClassifyPointPlane({0, 0.0011f, 0}, ground), kInFrontOfPlane);
  EXPECT_EQ(ClassifyPointPlane({0, -0.0011f, 0}, ground), kBehindPlane);
  EXPECT_EQ(ClassifyPointPlaneAt({0, 2, 0}, {5, 1, 5}, {0, 1, 0}), kBehindPlane);

  EXPECT_FLOAT_EQ(RayPlaneDistance({0, 5, 0}, {0, -1, 0}, ground), 5.0f);
  // A ray parallel to the plane never meets it, which is reported as -1.
  EXPECT_FLOAT_EQ(RayPlaneDistance({0, 5, 0}, {1, 0, 0}, ground), -1.0f);
  // The entry variant accepts only rays running along the plane's normal. The ray below comes down
  // against it and gets -1, although it would meet the plane after 5.
  EXPECT_FLOAT_EQ(RayPlaneEntryDistance({0, -5, 0}, {0, 1, 0}, ground), 5.0f);
  EXPECT_FLOAT_EQ(RayPlaneEntryDistance({0, 5, 0}, {0, -1, 0}, ground), -1.0f);
  // The result counts in multiples of the direction vector: 4 units down at 2 per step gives 2.
  EXPECT_FLOAT_EQ(RayPlaneDistanceAt({0, 5, 0}, {0, -2, 0}, {0, 1, 0}, {0, 1, 0}), 2.0f);

  EXPECT_FLOAT_EQ(RayCircleDistance({-5, 0, 0}, {1, 0, 0}, {0, 0, 0}, 1), 4.0f);
  EXPECT_FLOAT_EQ(RayCircleDistance({-5, 0, 0}, {0, 1, 0}, {0, 0, 0}, 1), -1.0f);

  // The last two numbers are half extents, so these boxes meet at x = 1, and touching counts as
  // overlap.
  EXPECT_TRUE(BoxesOverlap2D({0, 0, 1, 1}, {2, 0, 1, 1}));
  EXPECT_FALSE(BoxesOverlap2D({0, 0, 1, 1}, {2.1f, 0, 1, 1}));
}

TEST(Geometry, PointInTriangleInEachProjection) {
  // The triangles lie flat in the xy, xz or yz plane in turn, so a test fixed to one projection
  // would see some of them collapse to a line.
  struct Case {
    const char* what;
    Vector4 p, a, b, c;
    bool inside;
  };
  const Case cases[] = {
      {"inside, xy", {0.2f, 0.2f, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, true},
      {"outside, xy", {0.8f, 0.8f, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, false},
      {"inside, xz", {0.2f, 0, 0.2f, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, true},
      {"inside, yz", {0, 0.2f, 0.2f, 1}, {0, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, true},
      {"outside, yz", {0, -0.2f, 0.2f, 1}, {0, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, false},
      // On the line of the triangle's upright edge: that edge has no single height there.
      {"under an upright edge", {0, -0.5f, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, false},
      {"above an upright edge", {0, 2, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PointInTriangle(c.p, c.a, c.b, c.c), c.inside) << c.what;
}

}  // namespace
