// The track-node ring of a path and the queries that use it.
#include <algorithm>
#include <cmath>

#include "engine/core/NSpline.h"

namespace {

constexpr double kNodeStep = 10.5;
// A ring costs memory and load time per node, so a path makes at most this many nodes per
// segment its file holds, and the pieces of a path whose segments are longer on average than
// 1024 x 10.5 = 10,752 (more than a straight line across the largest screen, 7680 x 4320) grow
// longer than 10.5. A short file of one absurdly long segment then costs what its bytes do.
constexpr double kMaxNodesPerSegment = 1024;
constexpr double kSampleStep = 0.5;
constexpr float kNearRadius = 15.0f;
constexpr float kPi = 3.14159265358979f;

void FillNode(TrackNode& node, const Vector3& start, const Vector3& end) {
  node.start = start;
  node.end = end;
  float dx = end.x - start.x, dy = end.y - start.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  dx /= length;
  dy /= length;
  node.nx = dy;
  node.ny = -dx;
  node.constant = start.y * dx - dy * start.x;
  const float angle = std::acos(std::clamp(dx, -1.0f, 1.0f));
  node.heading = (dy > 0.0f ? angle : -angle) + kPi;
  node.minX = std::min(start.x, end.x);
  node.minY = std::min(start.y, end.y);
  node.maxX = std::max(start.x, end.x);
  node.maxY = std::max(start.y, end.y);
  node.midpoint = Vector3{(node.minX + node.maxX) * 0.5f, (node.minY + node.maxY) * 0.5f, 0.0f};
}

float SquaredDistance2D(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Whether the node's midpoint is nearer than the best squared distance so far; lowers it if so.
bool IsNodeNearer(const TrackNode& node, const Vector3& point, float* bestSquared) {
  const float d = SquaredDistance2D(point, node.midpoint);
  if (d >= *bestSquared) return false;
  *bestSquared = d;
  return true;
}

// Finds the segments of sample distances that only grow, as GetPoint would for each, by moving
// on from the last one: a walk over the whole path costs its samples plus its segments, where
// starting every sample from the first segment would cost their product. Lengths add up in
// double: a float sum of many segments falls short of the path's end (by about a thousandth at
// 65,536 segments), and a float distance stops growing under small steps on a long path.
class SegmentCursor {
 public:
  explicit SegmentCursor(const std::vector<std::unique_ptr<SplineSegment>>& segments) : segments_(segments) {
    for (const auto& segment : segments_) length_ += segment->length;
  }

  double Length() const { return length_; }

  // The first segment that ends at or after the distance (the last one past the path's end),
  // with the distance into it.
  const SplineSegment& Seek(double distance, float* into) {
    while (index_ + 1 < segments_.size() && distance > start_ + segments_[index_]->length) {
      start_ += segments_[index_]->length;
      ++index_;
    }
    const SplineSegment& segment = *segments_[index_];
    *into = std::min(static_cast<float>(distance - start_), segment.length);
    return segment;
  }
  std::size_t Index() const { return index_; }

  // The point GetPoint gives there, without its direction.
  Vector3 PointAt(double distance) {
    float into;
    const SplineSegment& segment = Seek(distance, &into);
    Vector3 position;
    segment.Evaluate(segment.ParameterAt(into), &position);
    return position;
  }

 private:
  const std::vector<std::unique_ptr<SplineSegment>>& segments_;
  double length_ = 0;
  std::size_t index_ = 0;
  double start_ = 0;  // the length of the segments before index_
};

}  // namespace

void CNSpline::BuildNodeRing() {
  Vector3 pathEnd, direction;
  if (!GetPoint(length_, &pathEnd, &direction)) return;
  SegmentCursor cursor(segments_);
  // Samples are counted in whole steps, so this walk ends after length / step pieces.
  const double step =
      std::max(kNodeStep, cursor.Length() / (kMaxNodesPerSegment * static_cast<double>(segments_.size())));
  Vector3 start = cursor.PointAt(0.0);
  auto node = std::make_unique<TrackNode>();
  for (std::size_t i = 0; static_cast<double>(i) * step < cursor.Length(); ++i) {
    const double d = static_cast<double>(i + 1) * step;
    Vector3 end;
    // Past the end a closed path wraps, and the last piece of an open one ends at its end.
    if (d < cursor.Length()) {
      end = cursor.PointAt(d);
    } else if (!GetPoint(static_cast<float>(d), &end, &direction)) {
      end = pathEnd;
    }
    // Where start and end coincide, the same node takes the next piece.
    if (start.x != end.x || start.y != end.y) {
      FillNode(*node, start, end);
      if (!nodes_.empty()) {
        node->previous = nodes_.back().get();
        nodes_.back()->next = node.get();
      }
      nodes_.push_back(std::move(node));
      node = std::make_unique<TrackNode>();
    }
    start = end;
  }
  if (nodes_.empty()) return;
  first_ = nodes_.front().get();
  nodes_.back()->next = first_;
  first_->previous = nodes_.back().get();
  current_ = first_;
}

int CNSpline::FindSegmentNear(const Vector3& point, float* offset) {
  if (!(length_ > 0.0f)) return -1;
  SegmentCursor cursor(segments_);
  for (std::size_t i = 0; static_cast<double>(i) * kSampleStep < cursor.Length(); ++i) {
    const double d = static_cast<double>(i) * kSampleStep;
    if (IsPointInSquare(point, kNearRadius, cursor.PointAt(d))) {
      cursor.Seek(d, offset);
      return static_cast<int>(cursor.Index());
    }
  }
  return -1;
}

float CNSpline::FindNearestNode(const Vector3& point, float* halfSizeAndDistance, int back, TrackNode** node) {
  TrackNode* given = node && *node ? *node : current_;
  if (!given) return 0.0f;
  const float half = *halfSizeAndDistance;
  auto inSquare = [&](const TrackNode* n) {
    return IsPointInSquare(point, half, n->start) || IsPointInSquare(point, half, n->end);
  };

  TrackNode* best = given;
  float bestSquared = 100.0f * half;
  current_ = best;
  bool backActive = IsPointInSquare(point, half, given->start);
  bool forwardActive = IsPointInSquare(point, half, given->end);
  bool backDone = false, forwardDone = false;
  if (backActive || forwardActive) IsNodeNearer(*given, point, &bestSquared);

  // One direction of the walk: inactive until it meets the square, finished when it leaves it.
  auto look = [&](TrackNode* n, bool& active, bool& done) {
    if (done) return;
    const bool in = inSquare(n);
    if (!active) {
      active = in;
    } else if (!in) {
      done = true;
    } else if (IsNodeNearer(*n, point, &bestSquared)) {
      best = n;
    }
  };
  TrackNode* backward = given->previous;
  TrackNode* forward = given->next;
  for (std::size_t steps = 0; steps < nodes_.size(); ++steps) {
    if ((backDone && forwardDone) || backward == forward) break;
    look(backward, backActive, backDone);
    look(forward, forwardActive, forwardDone);
    backward = backward->previous;
    forward = forward->next;
  }

  current_ = best;
  if (node) *node = best;
  TrackNode* target = best;
  for (std::size_t i = back > 0 ? static_cast<std::size_t>(back) % nodes_.size() : 0; i > 0; --i) {
    target = target->previous;
  }
  const Vector3& s = target->start;
  const Vector3& e = target->end;
  *halfSizeAndDistance = ((s.x - e.x) * point.y + (e.y - s.y) * point.x - (e.y * s.x - e.x * s.y)) / Vec3Length(e - s);
  return target->heading;
}
