#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/NSpline.h"
#include "engine/core/Trace.h"
#include "tests/support/SplineFile.h"
#include "tests/support/TempFolder.h"

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class SplineTest : public testing::Test {
 protected:
  bool Load(const std::vector<unsigned char>& bytes) {
    folder_.Write("Data/Splines/test.spl", bytes);
    return spline_.Load("test.spl");
  }
  Vector3 At(float d) {
    Vector3 p{-1, -1, -1}, dir;
    EXPECT_TRUE(spline_.GetPoint(d, &p, &dir)) << d;
    return p;
  }
  TempFolder folder_;
  CNSpline spline_;
};

// The loop of the game's wave paths ("spline4.spl"), segments in curve order.
const std::vector<Curve> kLoopPath = {
    {{1100, 250, 0}, {1033.33337f, 250, 0}, {811.666687f, 236.666672f, 0}, {700, 250, 0}},
    {{700, 250, 0}, {588.333313f, 263.333344f, 0}, {491.666656f, 331.666656f, 0}, {430, 330, 0}},
    {{430, 330, 0}, {368.333344f, 328.333344f, 0}, {335, 270, 0}, {330, 240, 0}},
    {{330, 240, 0}, {325, 210, 0}, {371.666656f, 150, 0}, {400, 150, 0}},
    {{400, 150, 0}, {428.333344f, 150, 0}, {511.666656f, 210, 0}, {500, 240, 0}},
    {{500, 240, 0}, {488.333344f, 270, 0}, {413.333344f, 320, 0}, {330, 330, 0}},
    {{330, 330, 0}, {246.666656f, 340, 0}, {125, 308.333344f, 0}, {0, 300, 0}},
    {{0, 300, 0}, {-125, 291.666656f, 0}, {-350, 283.333344f, 0}, {-420, 280, 0}},
};

// A circle of four quarter arcs, counter-clockwise with x right and y up: its normals point out.
std::vector<Curve> Circle(Vector3 centre, float radius) {
  const float k = radius * 0.5522847f;
  const Vector3 e{radius, 0, 0}, n{0, radius, 0}, ke{k, 0, 0}, kn{0, k, 0};
  return {
      {centre + e, centre + e + kn, centre + n + ke, centre + n},
      {centre + n, centre + n - ke, centre - e + kn, centre - e},
      {centre - e, centre - e - kn, centre - n - ke, centre - n},
      {centre - n, centre - n + ke, centre + e - kn, centre + e},
  };
}

// The node whose midpoint is nearest to the point, by looking at all of them.
std::size_t NearestMidpoint(const CNSpline& spline, const Vector3& point) {
  const auto& nodes = spline.GetNodes();
  std::size_t best = 0;
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    if (Vec3Length(nodes[i]->midpoint - point) < Vec3Length(nodes[best]->midpoint - point)) best = i;
  }
  return best;
}

// A chord of 100/9 has the length 10 (the chord to the curve point at t = 0.9 of an even line).
constexpr float kTenth = 100.0f / 9.0f;

}  // namespace

TEST(SplineSegment, LengthIsTheChordToTheCurvePointAtNineTenths) {
  SplineSegment line;
  const Curve c = Straight({0, 0, 0}, {10, 0, 0});
  line.P0 = c.p0, line.P1 = c.p1, line.P2 = c.p2, line.P3 = c.p3;
  line.ComputeLength();
  EXPECT_NEAR(line.length, 9.0f, 1e-5f);

  SplineSegment bend{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
  bend.ComputeLength();
  Vector3 at9;
  bend.Evaluate(0.9f, &at9);
  EXPECT_FLOAT_EQ(bend.length, Vec3Length(at9));
}

TEST_F(SplineTest, ReadsTheEndPointBeforeTheControlPoints) {
  const Curve c{{0, 0, 0}, {0, 90, 0}, {90, 90, 0}, {90, 0, 0}};
  ASSERT_TRUE(Load(SplineFile({c}, false)));
  EXPECT_EQ(spline_.GetName(), "test");
  EXPECT_FALSE(spline_.IsClosed());
  ExpectNear(At(0), c.p0);
  ExpectNear(At(spline_.GetLength()), c.p3);
  ExpectNear(At(spline_.GetLength() / 2), Vector3{45.0f, 67.5f, 0});  // B(0.5) in curve order
}

TEST_F(SplineTest, GetPointWalksTheSegments) {
  ASSERT_TRUE(Load(SplineFile({Straight({0, 0, 0}, {kTenth * 5, 0, 0}), Straight({kTenth * 5, 0, 0}, {kTenth * 5, kTenth * 5, 0})},
                              true)));
  ASSERT_NEAR(spline_.GetLength(), 100.0f, 1e-3f);
  struct Case {
    float distance;
    Vector3 expected;
  };
  const Case cases[] = {
      {0, {0, 0, 0}},
      {50, {kTenth * 5, 0, 0}},             // exactly a segment's length: its end point
      {50.5f, {kTenth * 5, 0.5f / 0.9f, 0}},  // just beyond: the start of the next
      {250, {kTenth * 5, 0, 0}},            // closed: wraps to 50
      {-9, {-10, 0, 0}},                    // before the start: extrapolated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    ExpectNear(At(c.distance), c.expected);
  }
  Vector3 p, direction;
  EXPECT_TRUE(spline_.GetPoint(10, &p, &direction));
  ExpectNear(direction, Vector3{kTenth * 0.5f, 0, 0});  // B(t + 0.1) - B(t), not normalised
}

// A short path is walked from its first segment and a long one searched: both land a distance
// on the same segment, a segment's end on that segment (its direction says which).
TEST_F(SplineTest, ShortAndLongPathsLandOnTheSameSegments) {
  for (int count : {8, 40}) {
    SCOPED_TRACE(count);
    std::vector<Curve> stairs;
    Vector3 corner{0, 0, 0};
    for (int i = 0; i < count; ++i) {
      const Vector3 next = corner + (i % 2 ? Vector3{0, kTenth * 5, 0} : Vector3{kTenth * 5, 0, 0});
      stairs.push_back(Straight(corner, next));
      corner = next;
    }
    ASSERT_TRUE(Load(SplineFile(stairs, true)));
    const float length = spline_.GetLength();
    ASSERT_NEAR(length, 50.0f * static_cast<float>(count), 1e-2f);
    SplineSegment first{stairs[0].p0, stairs[0].p1, stairs[0].p2, stairs[0].p3};
    first.ComputeLength();
    struct Case {
      float distance;
      Vector3 position;
      bool alongX;  // the direction of the segment it lands on
    };
    const Case cases[] = {
        {0, {0, 0, 0}, true},
        {first.length, {kTenth * 5, 0, 0}, true},  // exactly the first segment's length
        {50.5f, {kTenth * 5, 0.5f / 0.9f, 0}, false},
        {100, {kTenth * 5, kTenth * 5, 0}, false},
        {length, corner, false},
        {length + 50, {kTenth * 5, 0, 0}, true},
        {-9, {-10, 0, 0}, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.distance);
      Vector3 position, direction;
      ASSERT_TRUE(spline_.GetPoint(c.distance, &position, &direction));
      ExpectNear(position, c.position, 1e-2f);
      EXPECT_EQ(std::fabs(direction.x) > std::fabs(direction.y), c.alongX);
    }
  }
}

TEST_F(SplineTest, AnOpenPathEndsAtItsLength) {
  ASSERT_TRUE(Load(SplineFile({Straight({0, 0, 0}, {kTenth * 3, 0, 0})}, false)));
  Vector3 p{7, 7, 7}, dir{7, 7, 7};
  EXPECT_FALSE(spline_.GetPoint(spline_.GetLength() + 0.01f, &p, &dir));
  ExpectNear(p, {7, 7, 7});
  ExpectNear(dir, {7, 7, 7});
  ExpectNear(At(spline_.GetLength()), {kTenth * 3, 0, 0});
}

TEST_F(SplineTest, DegeneratePathsNeitherHangNorLeaveOutputsUnset) {
  CNSpline empty;
  Vector3 p{7, 7, 7}, dir;
  EXPECT_FALSE(empty.GetPoint(0, &p, &dir));
  EXPECT_FALSE(empty.GetPoint(5, &p, &dir));
  ExpectNear(p, {7, 7, 7});
  EXPECT_EQ(empty.FindSegmentNear({0, 0, 0}, nullptr), -1);
  float h = 10;
  EXPECT_EQ(empty.FindNearestNode({0, 0, 0}, &h, 0, nullptr), 0.0f);

  const Vector3 dot{3, 4, 0};
  ASSERT_TRUE(Load(SplineFile({Curve{dot, dot, dot, dot}, Curve{dot, dot, dot, dot}}, true)));
  EXPECT_EQ(spline_.GetLength(), 0.0f);
  for (float d : {0.0f, 5.0f, 1e9f}) {
    Vector3 q{-1, -1, -1}, qdir{-1, -1, -1};
    EXPECT_TRUE(spline_.GetPoint(d, &q, &qdir)) << d;
    ExpectNear(q, dot);
    EXPECT_TRUE(std::isfinite(qdir.x) && std::isfinite(qdir.y));
  }
  EXPECT_TRUE(spline_.GetNodes().empty());
  EXPECT_EQ(spline_.GetCurrentNode(), nullptr);
}

TEST_F(SplineTest, AHugeDistanceOnAClosedPathWrapsAtOnce) {
  ASSERT_TRUE(Load(SplineFile({Straight({0, 0, 0}, {kTenth * 10, 0, 0})}, true)));
  const float lap = spline_.GetLength();
  EXPECT_NEAR(At(1e7f + 30).x, std::fmod(1e7f + 30, lap) / 0.9f, 1e-3f);
}

TEST_F(SplineTest, TheNodeRingCloses) {
  // Length 42: the samples fall 10.5 apart, the last one on the path's end.
  ASSERT_TRUE(Load(SplineFile({Straight({0, 0, 0}, {42.0f / 0.9f, 0, 0})}, false)));
  const auto& nodes = spline_.GetNodes();
  ASSERT_GE(nodes.size(), 4u);
  ASSERT_LE(nodes.size(), 5u);  // rounding may leave a sliver at the end
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i]->next, nodes[(i + 1) % nodes.size()].get());
    EXPECT_EQ(nodes[i]->next->previous, nodes[i].get());
  }
  EXPECT_EQ(spline_.GetCurrentNode(), nodes.front().get());
  ExpectNear(nodes.back()->end, {42.0f / 0.9f, 0, 0}, 1e-2f);
  EXPECT_NEAR(nodes[1]->midpoint.x, (nodes[1]->start.x + nodes[1]->end.x) / 2, 1e-4f);
  EXPECT_FLOAT_EQ(nodes[1]->heading, 3.14159265f);  // heading along +x
  EXPECT_FLOAT_EQ(nodes[1]->nx * nodes[1]->start.x + nodes[1]->ny * nodes[1]->start.y + nodes[1]->constant, 0);
}

// The ring's cost follows the file's size: a path makes at most 1024 nodes per segment, so the
// pieces of very long segments grow beyond 10.5, equal along the path and still closing the ring.
TEST_F(SplineTest, LongSegmentsMakeAtMostTheirShareOfNodes) {
  struct Case {
    const char* name;
    std::vector<Curve> curves;
    bool closed;
    std::size_t nodes;
  };
  const Vector3 far{9.9e6f / 0.9f, 0, 0};
  const Case cases[] = {
      {"one segment of 9.9 million", {Straight({0, 0, 0}, far)}, false, 1024},
      {"two closed halves", {Straight({0, 0, 0}, far * 0.5f), Straight(far * 0.5f, {0, 0, 0})}, true, 2048},
      {"short enough for pieces of 10.5", {Straight({0, 0, 0}, {10500.0f / 0.9f, 0, 0})}, false, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load(SplineFile(c.curves, c.closed)));
    const auto& nodes = spline_.GetNodes();
    ASSERT_NEAR(static_cast<double>(nodes.size()), static_cast<double>(c.nodes), 1.0);
    const float piece = spline_.GetLength() / static_cast<float>(c.nodes) / 0.9f;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      ASSERT_EQ(nodes[i]->next, nodes[(i + 1) % nodes.size()].get()) << i;
      if (i + 1 < nodes.size()) {
        ASSERT_NEAR(Vec3Length(nodes[i]->end - nodes[i]->start), piece, piece * 1e-3f) << i;
        ASSERT_EQ(nodes[i + 1]->start.x, nodes[i]->end.x) << i;
      }
    }
  }
}

TEST_F(SplineTest, NodeQueriesFindThePieceNearAPoint) {
  ASSERT_TRUE(Load(SplineFile({Straight({0, 0, 0}, {kTenth * 10, 0, 0})}, false)));
  float offset = -1;
  EXPECT_EQ(spline_.FindSegmentNear({60, 10, 0}, &offset), 0);
  EXPECT_NEAR(offset, 45 * 0.9f, 0.5f);  // the first sample within 15 in x: x = 45
  EXPECT_EQ(spline_.FindSegmentNear({60, 40, 0}, &offset), -1);

  TrackNode* node = spline_.GetNodes().front().get();
  float h = 12;
  const float heading = spline_.FindNearestNode({26, 5, 0}, &h, 0, &node);
  EXPECT_NE(node, spline_.GetNodes().front().get());
  EXPECT_LE(std::fabs(node->midpoint.x - 26), 10.5f / 0.9f / 2 + 0.01f);
  EXPECT_EQ(spline_.GetCurrentNode(), node);
  EXPECT_NEAR(h, -5.0f, 1e-3f);  // beside a path along +x, +y is against the normal (0, -1)
  EXPECT_FLOAT_EQ(heading, node->heading);
  float h2 = 12;
  TrackNode* same = node;
  spline_.FindNearestNode({26, 5, 0}, &h2, 1 + 1000 * static_cast<int>(spline_.GetNodes().size()), &same);
  EXPECT_EQ(same, node);  // moving back is applied after the write-back
}

TEST_F(SplineTest, DamagedFilesLoadAsEmptyPaths) {
  const Curve c = Straight({0, 0, 0}, {50, 0, 0});
  std::vector<unsigned char> truncated = SplineFile({c, c}, false);
  truncated.resize(truncated.size() - 1);
  const float nan = std::nanf("");
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"truncated segment", truncated, "is truncated or damaged"},
      {"count beyond the bytes", SplineFile({c}, false, 1000000), "is truncated or damaged"},
      {"negative count", SplineFile({c}, false, -2), "is truncated or damaged"},
      {"header only", std::vector<unsigned char>{4, 0, 0, 0, 't'}, "is truncated or damaged"},
      {"name of 4 GiB", std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, "is truncated or damaged"},
      {"not a number", SplineFile({Curve{{nan, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, false), "not a number"},
      {"absurdly long", SplineFile({Straight({0, 0, 0}, {1e30f, 0, 0})}, true), "longer than the 1e+07"},
      {"just over the length", SplineFile({Straight({0, 0, 0}, {1.0001e7f / 0.9f, 0, 0})}, false),
       "longer than the 1e+07"},
      {"one segment too many", SplineFile(std::vector<Curve>(65537, c), false),
       "has 65537 segments, more than the 65536"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FlushTrace();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Load(k.bytes));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("Spline - Data\\Splines\\test.spl"), std::string::npos);
    EXPECT_NE(message.find(k.message), std::string::npos) << message;
    EXPECT_EQ(spline_.GetSegmentCount(), 0u);
    EXPECT_EQ(spline_.GetLength(), 0.0f);
    EXPECT_TRUE(spline_.GetNodes().empty());
  }
  EXPECT_FALSE(spline_.Load("missing.spl"));
}

// The largest path a file may hold: 65,536 segments and a length near 10^7. Loading builds its
// whole node ring, a ship flies it in steps of 2.5 and each query below walks the samples to the
// far end; the time is bound by that work (the test's ctest timeout is the guard), where a walk
// from the first segment for every sample or point, or a float distance that stops growing,
// would not end in hours.
TEST_F(SplineTest, APathAtTheCapsLoadsAndIsWalkedToItsEnd) {
  const std::vector<Curve> stairs = MaximalPath();
  const Vector3 end = stairs.back().p3;
  double length = 0;  // far from the origin the float lengths of the segments vary a little
  for (const Curve& c : stairs) {
    SplineSegment segment{c.p0, c.p1, c.p2, c.p3};
    segment.ComputeLength();
    length += segment.length;
  }
  ASSERT_TRUE(Load(SplineFile(stairs, false)));
  EXPECT_EQ(spline_.GetSegmentCount(), static_cast<std::size_t>(kMaximalPathSegments));
  // The float sum of the lengths falls behind by about a thousandth at this size.
  EXPECT_NEAR(spline_.GetLength(), length, length * 2e-3);

  // The ring follows the whole path in pieces of 10.5, each starting where the one before ends,
  // the last at the path's end.
  const auto& nodes = spline_.GetNodes();
  EXPECT_EQ(nodes.size(), static_cast<std::size_t>(std::ceil(length / 10.5)));
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TrackNode& node = *nodes[i];
    ASSERT_LT(Vec3Length(node.end - node.start), 15.0f) << i;  // 11.7, give or take the rounding
    ASSERT_EQ(node.next, nodes[(i + 1) % nodes.size()].get()) << i;
    if (i + 1 < nodes.size()) {
      ASSERT_EQ(nodes[i + 1]->start.x, node.end.x) << i;
    }
  }
  ExpectNear(nodes.back()->end, end, 0.0f);

  // A ship flying the whole path: every query lands on the stairs (x + y grows by the distance
  // travelled / 0.9, give or take the rounding of float points millions from the origin; a wrong
  // segment would be 150 away), and the path's length is its end.
  Vector3 previous = At(0);
  float travelled = 0;
  for (double d = 2.5; d < spline_.GetLength(); d += 2.5) {
    const Vector3 here = At(static_cast<float>(d));
    const float step = static_cast<float>(d) - travelled;
    ASSERT_NEAR(here.x + here.y - previous.x - previous.y, step / 0.9f, 8.0f) << d;
    previous = here;
    travelled = static_cast<float>(d);
  }
  ExpectNear(At(spline_.GetLength()), end, 0.0f);

  float offset = -1;
  // Beside the last segment (along +y), 50 before its end: the first sample within 15 is 65
  // before the end.
  EXPECT_EQ(spline_.FindSegmentNear(end - Vector3{0, 50, 0}, &offset), kMaximalPathSegments - 1);
  EXPECT_NEAR(offset, (kMaximalPathChord - 65) * 0.9f, 1.0f);
  EXPECT_EQ(spline_.FindSegmentNear({-1000, 0, 0}, &offset), -1);
}

// Positions, nodes and query results of a real wave path as they were when every sample walked
// the segments from the first. Ships see the same positions to the bit; the node ring and the
// queries walk with a cursor that sums lengths in double, so they agree to float rounding.
TEST_F(SplineTest, AWavePathGivesThePinnedResults) {
  ASSERT_TRUE(Load(SplineFile(kLoopPath, false)));
  EXPECT_EQ(spline_.GetLength(), 1846.18347f);
  const auto& nodes = spline_.GetNodes();
  ASSERT_EQ(nodes.size(), 176u);

  struct PointCase {
    float distance;
    Vector3 position, direction;
  };
  const PointCase points[] = {
      {0, {1100, 250, 0}, {-24.3851318f, -0.360015869f, 0}},
      {123.25f, {989.050293f, 246.960388f, 0}, {-44.0834961f, -1.28604126f, 0}},
      {500, {540.753906f, 297.850647f, 0}, {-26.4140625f, 10.5940552f, 0}},
      {1000.5f, {496.565826f, 246.68869f, 0}, {-7.84887695f, 10.1748047f, 0}},
      {1846.18347f, {-420, 280, 0}, {-16.0949707f, -0.845001221f, 0}},
  };
  for (const PointCase& c : points) {
    SCOPED_TRACE(c.distance);
    Vector3 position, direction;
    ASSERT_TRUE(spline_.GetPoint(c.distance, &position, &direction));
    EXPECT_EQ(position.x, c.position.x);
    EXPECT_EQ(position.y, c.position.y);
    EXPECT_EQ(direction.x, c.direction.x);
    EXPECT_EQ(direction.y, c.direction.y);
  }

  struct NodeCase {
    std::size_t index;
    Vector3 start, end;
    float heading, constant;
  };
  const NodeCase pinnedNodes[] = {
      {0, {1100, 250, 0}, {1093.84082f, 249.967575f, 0}, 0.00525903702f, -244.205673f},
      {37, {668.494019f, 255.203674f, 0}, {655.541016f, 258.124512f, 0}, 6.06139946f, -396.002563f},
      {88, {464.911224f, 183.677429f, 0}, {475.648224f, 193.094864f, 0}, 3.8616116f, -168.474426f},
      {175, {-415.162231f, 280.22699f, 0}, {-420, 280, 0}, 0.0468869209f, -299.377197f},
  };
  for (const NodeCase& c : pinnedNodes) {
    SCOPED_TRACE(c.index);
    const TrackNode& node = *nodes[c.index];
    ExpectNear(node.start, c.start);
    ExpectNear(node.end, c.end);
    EXPECT_NEAR(node.heading, c.heading, 1e-5f);
    EXPECT_NEAR(node.constant, c.constant, 1e-3f);
  }
  // Every piece runs from one sample of GetPoint to the next.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(nodes[i]->start, At(static_cast<float>(i) * 10.5f));
    ExpectNear(nodes[i]->end, At(std::min(static_cast<float>(i + 1) * 10.5f, spline_.GetLength())));
  }

  struct NearCase {
    Vector3 point;
    int segment;
    float offset;
  };
  const NearCase near[] = {
      {{330, 330, 0}, 5, 159.013718f},
      {{-400, 280, 0}, 7, 343.371826f},
      {{5000, 0, 0}, -1, -1},
  };
  for (const NearCase& c : near) {
    SCOPED_TRACE(c.point.x);
    float offset = -1;
    EXPECT_EQ(spline_.FindSegmentNear(c.point, &offset), c.segment);
    EXPECT_NEAR(offset, c.offset, 1e-3f);
  }

  TrackNode* node = nodes.front().get();
  float h = 20;
  EXPECT_NEAR(spline_.FindNearestNode({450, 240, 0}, &h, 2, &node), 0.0456211567f, 1e-5f);
  EXPECT_EQ(node, nodes.front().get());
  EXPECT_NEAR(h, -79.6400223f, 1e-3f);
}

// The heading of a node and the signed distance of a point from it depend on the direction of
// travel: the distance is positive on the side of the node's normal (dy, -dx).
TEST_F(SplineTest, HeadingsAndSignedDistancesFollowTheDirectionOfTravel) {
  constexpr float kPi = 3.14159265f;
  const float diagonal = 3.0f * std::sqrt(2.0f);
  struct Case {
    const char* name;
    std::vector<Curve> curves;
    bool closed;
    Vector3 point;
    float heading, distance, tolerance;
  };
  const Case cases[] = {
      {"along +x", {Straight({0, 100, 0}, {300, 100, 0})}, false, {150, 104, 0}, kPi, -4, 1e-3f},
      {"along -x", {Straight({300, 100, 0}, {0, 100, 0})}, false, {150, 104, 0}, 0, 4, 1e-3f},
      {"along -y", {Straight({100, 500, 0}, {100, 0, 0})}, false, {96, 250, 0}, kPi / 2, 4, 1e-3f},
      {"along +y", {Straight({100, 0, 0}, {100, 500, 0})}, false, {96, 250, 0}, 3 * kPi / 2, -4, 1e-3f},
      {"diagonal +x +y", {Straight({0, 0, 0}, {300, 300, 0})}, false, {153, 147, 0}, 5 * kPi / 4, diagonal, 1e-3f},
      {"diagonal -x +y", {Straight({300, 0, 0}, {0, 300, 0})}, false, {153, 153, 0}, 7 * kPi / 4, diagonal, 1e-3f},
      // At the bottom of the circle the travel is along +x.
      {"outside a loop", Circle({200, 200, 0}, 100), true, {200, 90, 0}, kPi, 10, 0.3f},
      {"inside a loop", Circle({200, 200, 0}, 100), true, {200, 110, 0}, kPi, -10, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load(SplineFile(c.curves, c.closed)));
    const auto& nodes = spline_.GetNodes();
    ASSERT_GT(nodes.size(), 8u);
    const std::size_t nearest = NearestMidpoint(spline_, c.point);
    // The walk starts at the node before the nearest, whose end is in the square, and has to
    // find the nearest going forward.
    TrackNode* node = nodes[(nearest + nodes.size() - 1) % nodes.size()].get();
    float h = 15;
    const float heading = spline_.FindNearestNode(c.point, &h, 0, &node);
    EXPECT_EQ(node, nodes[nearest].get());
    EXPECT_NEAR(heading, c.heading, c.tolerance);
    EXPECT_NEAR(h, c.distance, c.tolerance);
    EXPECT_NEAR(node->nx * c.point.x + node->ny * c.point.y + node->constant, c.distance, c.tolerance);
  }
}

// Moving back goes towards the path's start, and the distance is taken from the node moved to.
TEST_F(SplineTest, WalkingBackMovesTowardsTheStart) {
  ASSERT_TRUE(Load(SplineFile(Circle({200, 200, 0}, 100), true)));
  const auto& nodes = spline_.GetNodes();
  const Vector3 point{200, 92, 0};
  const std::size_t nearest = NearestMidpoint(spline_, point);
  for (int back : {1, 3}) {
    SCOPED_TRACE(back);
    TrackNode* node = nodes[nearest].get();
    float h = 12;
    const float heading = spline_.FindNearestNode(point, &h, back, &node);
    EXPECT_EQ(node, nodes[nearest].get());
    const TrackNode& moved = *nodes[(nearest + nodes.size() - static_cast<std::size_t>(back)) % nodes.size()];
    EXPECT_EQ(heading, moved.heading);
    EXPECT_LT(heading, nodes[nearest]->heading);  // the circle turns left: earlier pieces head less
    EXPECT_NEAR(h, moved.nx * point.x + moved.ny * point.y + moved.constant, 1e-3f);
  }
}

TEST_F(SplineTest, FindSegmentNearCountsTheOffsetAlongTheTravel) {
  // Along -y, a segment of length 0 at the corner, then diagonally to +x -y.
  const Vector3 corner{100, 200, 0};
  ASSERT_TRUE(Load(SplineFile(
      {Straight({100, 300, 0}, corner), Curve{corner, corner, corner, corner}, Straight(corner, {200, 100, 0})}, false)));
  ASSERT_NEAR(spline_.GetLength(), 90.0f + 90.0f * std::sqrt(2.0f), 1e-3f);
  struct Case {
    Vector3 point;
    int segment;
    float offset;
  };
  const Case cases[] = {
      {{100, 310, 0}, 0, 0},                         // the start is the first sample
      {{100, 250, 0}, 0, 35 * 0.9f},                 // first within 15 in y: y = 265
      {{170, 130, 0}, 2, 55 * std::sqrt(2.0f) * 0.9f},  // first within 15 in x and y: (155, 145)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.y);
    float offset = -1;
    EXPECT_EQ(spline_.FindSegmentNear(c.point, &offset), c.segment);
    EXPECT_NEAR(offset, c.offset, 0.5f);
  }
}

// Repeated subtraction leaves a whole number of laps at the path's end, not at its start (the
// end of this path is not its start).
TEST_F(SplineTest, WholeLapsOnAClosedPathLandAtItsEnd) {
  const Vector3 end{kTenth * 5, kTenth * 5, 0};
  ASSERT_TRUE(Load(SplineFile({Straight({0, 0, 0}, {kTenth * 5, 0, 0}), Straight({kTenth * 5, 0, 0}, end)}, true)));
  const float lap = spline_.GetLength();
  for (float laps : {1.0f, 2.0f, 4.0f, 64.0f}) {
    SCOPED_TRACE(laps);
    ExpectNear(At(laps * lap), end);
    ExpectNear(At(laps * lap + 5), {5 / 0.9f, 0, 0});
  }
}
