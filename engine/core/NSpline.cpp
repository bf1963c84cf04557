#include "engine/core/NSpline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NFileReader.h"
#include "engine/core/Trace.h"

namespace {
// Far beyond any path a level could use. The sampling queries cost time in proportion to the
// length; the node ring is bounded by the segments too (NSplineNodes.cpp).
constexpr float kMaxPathLength = 1.0e7f;
constexpr std::int32_t kMaxSegments = 65536;
constexpr std::uint32_t kSegmentBytes = 12 * 4;
// Paths of a few segments, which every wave path is, are walked from the first segment as they
// always were: their ships' positions rest on the walk's float subtractions, to the bit. Longer
// paths search the running lengths, where a walk would cost a step per segment on every query.
constexpr std::size_t kWalkedSegments = 32;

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
  ends_.clear();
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
    ends_.push_back(length_);
    segments_.push_back(std::move(segment));
  }
  if (!(length_ <= kMaxPathLength)) {
    TraceSink("Spline - %s is %g long, longer than the %g a path may be\n", path.c_str(), length_, kMaxPathLength);
    return false;
  }
  return true;
}

const SplineSegment* CNSpline::Locate(float& distance) const {
  if (segments_.size() <= kWalkedSegments) {
    for (const auto& segment : segments_) {
      if (segment->length >= distance) return segment.get();
      distance -= segment->length;
    }
  } else {
    const auto end = std::lower_bound(ends_.begin(), ends_.end(), distance);
    if (end != ends_.end()) {
      const std::size_t i = static_cast<std::size_t>(end - ends_.begin());
      distance = std::min(distance - (i == 0 ? 0.0f : ends_[i - 1]), segments_[i]->length);
      return segments_[i].get();
    }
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
