#pragma once
// Spline files written from Bezier curves, for the tests and benchmarks of the paths, and the
// largest path a file may hold.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LittleEndian.h"
#include "platform/math/Vector.h"

struct Curve {
  Vector3 p0, p1, p2, p3;  // curve order
};

inline Curve Straight(Vector3 from, Vector3 to) {
  return {from, from + (to - from) * (1.0f / 3.0f), from + (to - from) * (2.0f / 3.0f), to};
}

// The file's bytes; `count` replaces the segment count written in the header.
inline std::vector<unsigned char> SplineFile(const std::vector<Curve>& curves, bool closed,
                                             std::optional<int> count = std::nullopt) {
  auto appendFloat = [](std::vector<unsigned char>& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    AppendU32(out, bits);
  };
  std::vector<unsigned char> out;
  const std::string name = "test";
  AppendU32(out, static_cast<std::uint32_t>(name.size()));
  for (char ch : name) out.push_back(static_cast<unsigned char>(ch));
  AppendU32(out, closed ? 1 : 0);
  AppendU32(out, static_cast<std::uint32_t>(count.value_or(static_cast<int>(curves.size()))));
  for (const Curve& c : curves) {
    for (const Vector3& v : {c.p0, c.p3, c.p1, c.p2}) {  // the file's order
      appendFloat(out, v.x);
      appendFloat(out, v.y);
      appendFloat(out, v.z);
    }
  }
  return out;
}

// 65,536 straight segments of chord 168 (a length of about 151.2 each, near 10^7 in all), from
// the origin alternately along +x and +y.
constexpr int kMaximalPathSegments = 65536;
constexpr float kMaximalPathChord = 168.0f;

inline std::vector<Curve> MaximalPath() {
  std::vector<Curve> stairs;
  Vector3 end{0, 0, 0};
  for (int i = 0; i < kMaximalPathSegments; ++i) {
    const Vector3 next = end + (i % 2 ? Vector3{0, kMaximalPathChord, 0} : Vector3{kMaximalPathChord, 0, 0});
    stairs.push_back(Straight(end, next));
    end = next;
  }
  return stairs;
}
