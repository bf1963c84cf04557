// "Data\Splines\spline1.spl" .. "spline10.spl": enemy flight paths over the 640x480 play field.
// Every path enters from beyond the right edge and ends beyond x = -200, where ships are retired.
// Each is a smooth curve through waypoints (Catmull-Rom turned into Bezier segments).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/LittleEndian.h"
#include "tools/datagen/Module.h"

namespace {

struct Point {
  float x, y;
};

struct Path {
  std::vector<Point> waypoints;
};

const Path kPaths[] = {
    // 1: a gentle wave through the middle.
    {{{760, 240}, {560, 160}, {360, 320}, {160, 160}, {-40, 320}, {-260, 240}}},
    // 2: in high, diving to the bottom.
    {{{760, 60}, {520, 90}, {340, 250}, {200, 400}, {0, 420}, {-260, 380}}},
    // 3: in low, climbing to the top.
    {{{760, 420}, {520, 390}, {340, 230}, {200, 80}, {0, 60}, {-260, 100}}},
    // 4: a loop in the middle of the screen.
    {{{760, 250}, {500, 250}, {360, 330}, {270, 250}, {340, 160}, {420, 240}, {260, 330}, {-40, 300}, {-260, 280}}},
    // 5: a step down from the top third to the bottom third.
    {{{760, 120}, {560, 120}, {420, 240}, {280, 360}, {80, 360}, {-260, 360}}},
    // 6: a wide zigzag.
    {{{760, 120}, {560, 360}, {360, 120}, {160, 360}, {-40, 120}, {-260, 300}}},
    // 7: a fast pass along the top.
    {{{760, 80}, {480, 110}, {200, 70}, {-260, 100}}},
    // 8: a fast pass along the bottom.
    {{{760, 400}, {480, 370}, {200, 410}, {-260, 380}}},
    // 9: a spiral that curls through the centre.
    {{{760, 240}, {520, 120}, {320, 140}, {250, 260}, {350, 330}, {430, 250}, {360, 180}, {200, 230}, {-260, 260}}},
    // 10: up from the bottom right, levelling out, off to the top left.
    {{{760, 440}, {540, 340}, {380, 250}, {220, 210}, {0, 120}, {-260, 60}}},
};

void AppendFloat(std::vector<std::uint8_t>& out, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  AppendU32(out, bits);
}

void AppendPoint(std::vector<std::uint8_t>& out, Point p) {
  AppendFloat(out, p.x);
  AppendFloat(out, p.y);
  AppendFloat(out, 0.0f);
}

// Name, open, the segment count and each segment as P0, P3, P1, P2.
std::vector<std::uint8_t> SplineFile(const std::string& name, const Path& path) {
  std::vector<std::uint8_t> out;
  AppendU32(out, static_cast<std::uint32_t>(name.size()));
  for (char c : name) out.push_back(static_cast<std::uint8_t>(c));
  AppendU32(out, 0);
  const std::vector<Point>& w = path.waypoints;
  AppendU32(out, static_cast<std::uint32_t>(w.size() - 1));
  for (std::size_t i = 0; i + 1 < w.size(); ++i) {
    const Point before = w[i == 0 ? 0 : i - 1];
    const Point after = w[i + 2 < w.size() ? i + 2 : i + 1];
    const Point p0 = w[i], p3 = w[i + 1];
    const Point p1{p0.x + (p3.x - before.x) / 6.0f, p0.y + (p3.y - before.y) / 6.0f};
    const Point p2{p3.x - (after.x - p0.x) / 6.0f, p3.y - (after.y - p0.y) / 6.0f};
    AppendPoint(out, p0);
    AppendPoint(out, p3);
    AppendPoint(out, p1);
    AppendPoint(out, p2);
  }
  return out;
}

void WriteSplines(datagen::Output& out) {
  int number = 1;
  for (const Path& path : kPaths) {
    const std::string name = "spline" + std::to_string(number++);
    out.Write("Data/Splines/" + name + ".spl", SplineFile(name, path));
  }
}

}  // namespace

DATAGEN_MODULE("splines", WriteSplines, "Splines.cpp");
