#include <cmath>

#include "engine/core/NSpline.h"

void SplineSegment::Evaluate(float t, Vector3* out) const {
  const float u = 1.0f - t;
  *out = P0 * (u * u * u) + P1 * (3.0f * t * u * u) + P2 * (3.0f * t * t * u) + P3 * (t * t * t);
}

float SplineSegment::ParameterAt(float d) const {
  // A segment of length 0 has no parameter to speak of: its start stands for all of it.
  return length > 0.0f ? d / length : 0.0f;
}

void SplineSegment::EvaluateAtDistance(float d, Vector3* position, Vector3* direction) const {
  const float t = ParameterAt(d);
  Evaluate(t, position);
  Vector3 ahead;
  Evaluate(t + 0.1f, &ahead);
  *direction = ahead - *position;
}

void SplineSegment::ComputeLength() {
  // Single-precision steps: the sum passes 1.0 right after 0.9, so the last sample is t = 0.9.
  // Speeds along every path rest on this length.
  for (float t = 0.1f; t <= 1.0f; t += 0.1f) {
    Vector3 point;
    Evaluate(t, &point);
    length = Vec3Length(point - P0);
  }
}

bool IsPointInSquare(const Vector3& centre, float half, const Vector3& point) {
  return std::fabs(point.x - centre.x) <= half && std::fabs(point.y - centre.y) <= half;
}
