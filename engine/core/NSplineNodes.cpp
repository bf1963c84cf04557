// The track-node ring of a path and the queries that use it.
#include <algorithm>
#include <cmath>

#include "engine/core/NSpline.h"

namespace {

constexpr float kNodeStep = 10.5f;
constexpr float kSampleStep = 0.5f;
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

}  // namespace

void CNSpline::BuildNodeRing() {
  Vector3 start, end, direction;
  Vector3 pathEnd;
  if (!GetPoint(length_, &pathEnd, &direction)) return;
  auto node = std::make_unique<TrackNode>();
  // The path length is capped on loading, so this walk ends after at most length / step pieces.
  for (float d = 0.0f; d < length_; ) {
    (void)GetPoint(d, &start, &direction);
    d += kNodeStep;
    // Past the end of an open path the last piece ends at the path's end.
    if (!GetPoint(d, &end, &direction)) end = pathEnd;
    if (start.x == end.x && start.y == end.y) continue;
    FillNode(*node, start, end);
    if (!nodes_.empty()) {
      node->previous = nodes_.back().get();
      nodes_.back()->next = node.get();
    }
    nodes_.push_back(std::move(node));
    node = std::make_unique<TrackNode>();
  }
  if (nodes_.empty()) return;
  first_ = nodes_.front().get();
  nodes_.back()->next = first_;
  first_->previous = nodes_.back().get();
  current_ = first_;
}

int CNSpline::FindSegmentNear(const Vector3& point, float* offset) {
  if (!(length_ > 0.0f)) return -1;
  Vector3 sample, direction;
  for (float d = 0.0f; d < length_; d += kSampleStep) {
    if (!GetPoint(d, &sample, &direction) || !IsPointInSquare(point, kNearRadius, sample)) continue;
    float into = d;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
      if (segments_[i]->length >= into || i + 1 == segments_.size()) {
        *offset = into;
        return static_cast<int>(i);
      }
      into -= segments_[i]->length;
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
