#pragma once
// A path of cubic Bezier segments read from "Data\Splines\<name>". Enemy ships ask it for the
// point and direction at a distance travelled; loading also builds a ring of short straight
// pieces, the track nodes, for nearest-piece queries.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

struct SplineSegment {
  Vector3 P0, P1, P2, P3;  // start, control 1, control 2, end
  float length = 0;        // straight distance from P0 to the curve point at t = 0.9

  void Evaluate(float t, Vector3* out) const;
  // t = d / length (0 on a segment of length 0).
  float ParameterAt(float d) const;
  // B(t) at t = ParameterAt(d); direction = B(t + 0.1) - B(t), not normalised.
  void EvaluateAtDistance(float d, Vector3* position, Vector3* direction) const;
  void ComputeLength();
};

struct TrackNode {
  std::uint8_t flag = 0;
  Vector3 start, end;
  float minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
  Vector3 midpoint;
  float heading = 0;  // radians
  float nx = 0, ny = 0;  // unit normal of the piece
  float constant = 0;    // nx * x + ny * y + constant is 0 on the piece's line
  TrackNode* previous = nullptr;
  TrackNode* next = nullptr;
};

// |point - centre| <= half in x and in y.
bool IsPointInSquare(const Vector3& centre, float half, const Vector3& point);

class CNSpline {
 public:
  CNSpline() = default;
  virtual ~CNSpline() = default;
  CNSpline(const CNSpline&) = delete;
  CNSpline& operator=(const CNSpline&) = delete;

  // Reads the file and builds the node ring; false (and an empty path) when it cannot be read or
  // is malformed.
  [[nodiscard]] bool Load(const std::string& name);
  // The point and direction at a distance along the path (a closed path wraps). False, outputs
  // untouched, for an empty path or past the end of an open one.
  [[nodiscard]] bool GetPoint(float distance, Vector3* position, Vector3* direction);
  // The segment holding the first sample (every 0.5) within 15 of the point, with the distance
  // into it; -1 when there is none.
  int FindSegmentNear(const Vector3& point, float* offset);
  // The node nearest to the point among those around the given one (see the source); the node,
  // moved back by `back` nodes, gives the result (its heading) and the point's signed distance
  // from its line through halfSizeAndDistance. 0 and nothing changed without a ring.
  float FindNearestNode(const Vector3& point, float* halfSizeAndDistance, int back, TrackNode** node);

  float GetLength() const { return length_; }
  bool IsClosed() const { return closed_; }
  const std::string& GetName() const { return name_; }
  std::size_t GetSegmentCount() const { return segments_.size(); }
  const std::vector<std::unique_ptr<TrackNode>>& GetNodes() const { return nodes_; }
  TrackNode* GetCurrentNode() const { return current_; }

 private:
  void Clear();
  [[nodiscard]] bool ReadSegments(class CNFileReader& reader, const std::string& path);
  void BuildNodeRing();
  // Where GetPoint lands for a distance inside [0, length]: the segment and the distance into it.
  const SplineSegment* Locate(float& distance) const;

  std::vector<std::unique_ptr<SplineSegment>> segments_;
  // Where each segment ends along the path, summed as the length is, so the last is the length.
  std::vector<float> ends_;
  bool closed_ = false;
  float length_ = 0;
  std::string name_;
  TrackNode* current_ = nullptr;
  std::vector<std::unique_ptr<TrackNode>> nodes_;
  TrackNode* first_ = nullptr;
};
