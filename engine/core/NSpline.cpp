#include "engine/core/NSpline.h"

#include <cmath>

#include "engine/core/NFileReader.h"
#include "engine/core/Trace.h"

namespace {
// Far beyond any path a level could use. The node ring (a piece every 10.5) and the sampling
// queries cost time, and the ring memory, in proportion to the length.
constexpr float kMaxPathLength = 1.0e7f;
constexpr std::int32_t kMaxSegments = 65536;
constexpr std::uint32_t kSegmentBytes = 12 * 4;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 ReadVector(CNFileReader& reader) {
  Vector3 v;
  v.x = reader.ReadFloat();
  v.y = reader.ReadFloat();
  v.z = reader.ReadFloat();
  return v;
}
}  // namespace

void CNSpline::Clear() {
  segments_.clear();
  nodes_.clear();
  closed_ = false;
  length_ = 0;
  name_.clear();
  current_ = first_ = nullptr;
}

bool CNSpline::Load(const std::string& name) {
  Clear();
  const std::string path = "Data\\Splines\\" + name;
  CNFileReader reader(path, false);
  if (FAILED(reader.Load())) {
    TraceSink("Spline - %s not found\n", path.c_str());
    return false;
  }
  if (!ReadSegments(reader, path)) {
    Clear();
    return false;
  }
  BuildNodeRing();
  return true;
}

bool CNSpline::ReadSegments(CNFileReader& reader, const std::string& path) {
  name_ = reader.ReadString();
  closed_ = reader.ReadInt() != 0;
  const std::int32_t count = reader.ReadInt();
  const std::uint32_t left = reader.GetSize() - reader.GetPosition();
  if (reader.HasError() || count < 0 || static_cast<std::uint64_t>(count) * kSegmentBytes > left) {
    TraceSink("Spline - %s is truncated or damaged\n", path.c_str());
    return false;
  }
  if (count > kMaxSegments) {
    TraceSink("Spline - %s has %d segments, more than the %d a path may have\n", path.c_str(), count, kMaxSegments);
    return false;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    auto segment = std::make_unique<SplineSegment>();
    segment->P0 = ReadVector(reader);  // the end point comes second in the file
    segment->P3 = ReadVector(reader);
    segment->P1 = ReadVector(reader);
    segment->P2 = ReadVector(reader);
    if (!IsFinite(segment->P0) || !IsFinite(segment->P1) || !IsFinite(segment->P2) || !IsFinite(segment->P3)) {
      TraceSink("Spline - %s holds a point that is not a number\n", path.c_str());
      return false;
    }
    segment->ComputeLength();
    length_ += segment->length;
    segments_.push_back(std::move(segment));
  }
  if (!(length_ <= kMaxPathLength)) {
    TraceSink("Spline - %s is %g long, longer than the %g a path may be\n", path.c_str(), length_, kMaxPathLength);
    return false;
  }
  return true;
}

const SplineSegment* CNSpline::Locate(float& distance) const {
  for (const auto& segment : segments_) {
    if (segment->length >= distance) return segment.get();
    distance -= segment->length;
  }
  // Rounding left the distance just past the last segment: that is the path's end.
  distance = segments_.back()->length;
  return segments_.back().get();
}

bool CNSpline::GetPoint(float distance, Vector3* position, Vector3* direction) {
  if (segments_.empty()) return false;
  if (!closed_ && distance > length_) return false;
  if (closed_ && distance > length_ && length_ > 0.0f) {
    // The remainder of repeated subtraction, in constant time; a whole number of laps stays at
    // the end of the path as the subtraction would leave it.
    distance = std::fmod(distance, length_);
    if (distance == 0.0f) distance = length_;
  }
  const SplineSegment* segment = Locate(distance);
  segment->EvaluateAtDistance(distance, position, direction);
  return true;
}
