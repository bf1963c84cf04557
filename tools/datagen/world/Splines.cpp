// "Data\Splines\<name>": the enemy flight paths of the wave table, each a smooth curve through
// its waypoints (Catmull-Rom turned into Bezier segments).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/LittleEndian.h"
#include "tools/datagen/Module.h"
#include "tools/datagen/world/WorldTables.h"

namespace {
using datagen::Point2;
using datagen::SplinePath;

void AppendFloat(std::vector<std::uint8_t>& out, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  AppendU32(out, bits);
}

void AppendPoint(std::vector<std::uint8_t>& out, Point2 p) {
  AppendFloat(out, p.x);
  AppendFloat(out, p.y);
  AppendFloat(out, 0.0f);
}

// Name, open, the segment count and each segment as P0, P3, P1, P2.
std::vector<std::uint8_t> SplineFile(const SplinePath& path) {
  const std::string name = path.name;
  std::vector<std::uint8_t> out;
  AppendU32(out, static_cast<std::uint32_t>(name.size()));
  for (char c : name) out.push_back(static_cast<std::uint8_t>(c));
  AppendU32(out, 0);
  const std::vector<Point2>& w = path.waypoints;
  AppendU32(out, static_cast<std::uint32_t>(w.size() - 1));
  for (std::size_t i = 0; i + 1 < w.size(); ++i) {
    const Point2 before = w[i == 0 ? 0 : i - 1];
    const Point2 after = w[i + 2 < w.size() ? i + 2 : i + 1];
    const Point2 p0 = w[i], p3 = w[i + 1];
    const Point2 p1{p0.x + (p3.x - before.x) / 6.0f, p0.y + (p3.y - before.y) / 6.0f};
    const Point2 p2{p3.x - (after.x - p0.x) / 6.0f, p3.y - (after.y - p0.y) / 6.0f};
    AppendPoint(out, p0);
    AppendPoint(out, p3);
    AppendPoint(out, p1);
    AppendPoint(out, p2);
  }
  return out;
}

void WriteSplines(datagen::Output& out) {
  for (const SplinePath& path : datagen::SplinePaths()) {
    out.Write(std::string("Data/Splines/") + path.name, SplineFile(path));
  }
}

}  // namespace

DATAGEN_MODULE("splines", WriteSplines, "world/Splines.cpp", "world/Waves.cpp", "world/WorldTables.h");
