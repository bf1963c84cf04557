/*
 * Makes outlines as lists of points, turns them into per-texel coverage, and supplies repeatable
 * noise for surfaces. The functions keep no state, so equal arguments give equal art on each run.
 */
#include "tools/datagen/art/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace datagen {

std::vector<float> Coverage(const Polygon& polygon, int width, int height) {
  std::vector<float> cover(std::size_t(width) * height, 0.0f);
  constexpr int kSubRows = 4;
  std::vector<float> crossings;
  for (int row = 0; row < height; ++row) {
    for (int sub = 0; sub < kSubRows; ++sub) {
      const float y = row + (sub + 0.5f) / kSubRows;
      crossings.clear();
      // j trails i by one and starts at the last point, which closes the outline. An empty polygon
      // skips the loop and covers nothing.
      for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        // The half-open test counts a shared vertex once and drops level edges, so the division is
        // never by zero.
        if ((a.y > y) != (b.y > y)) crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const float x0 = std::clamp(crossings[k], 0.0f, float(width));
        const float x1 = std::clamp(crossings[k + 1], 0.0f, float(width));
        // A span from 1.25 to 3.5 adds 0.75, 1 and 0.5 to texels 1, 2 and 3, each divided by the
        // four sub-rows.
        for (int x = int(x0); x < width && x < x1; ++x) {
          const float covered = std::min(x1, x + 1.0f) - std::max(x0, float(x));
          if (covered > 0) cover[std::size_t(row) * width + x] += covered / kSubRows;
        }
      }
    }
  }
  return cover;
}

Polygon Ellipse(float cx, float cy, float rx, float ry, int segments) {
  Polygon shape;
  for (int i = 0; i < segments; ++i) {
    const float a = 6.2831853f * i / segments;
    shape.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return shape;
}

Polygon Symmetric(std::initializer_list<Vec2> upperHalf) {
  Polygon shape(upperHalf);
  for (auto it = upperHalf.end(); it != upperHalf.begin();) {
    --it;
    // Points on the axis are not repeated: {14, 0}, {4, -4}, {-10, -3}, {-12, 0} gains only {-10,
    // 3} and {4, 4}.
    if (it->y != 0) shape.push_back({it->x, -it->y});
  }
  return shape;
}

Polygon MirrorY(const Polygon& polygon) {
  Polygon shape;
  // Walking backwards keeps the winding direction, which the mirroring alone would reverse.
  for (auto it = polygon.rbegin(); it != polygon.rend(); ++it) shape.push_back({it->x, -it->y});
  return shape;
}

Polygon Placed(const Polygon& polygon, float scale, float angle, bool mirrorX, Vec2 offset) {
  const float c = std::cos(angle), s = std::sin(angle);
  Polygon shape;
  for (Vec2 p : polygon) {
    // The mirroring comes before the turn, so angle has the same sense for mirrored shapes.
    const float x = (mirrorX ? -p.x : p.x) * scale, y = p.y * scale;
    shape.push_back({x * c - y * s + offset.x, x * s + y * c + offset.y});
  }
  return shape;
}

float Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates are fine too.
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}

float ValueNoise(float x, float y, int seed) {
  // floor, not a plain cast, keeps the fraction in 0..1 below zero: -0.25 lies in cell -1 at 0.75.
  const int xi = int(std::floor(x)), yi = int(std::floor(y));
  const float fx = x - xi, fy = y - yi;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
  const float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fractal(float x, float y, int seed, int octaves) {
  float sum = 0, amplitude = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + i * 101) * amplitude;
    total += amplitude;
    // Each octave turned against the last, so the lattice of the noise does not show.
    const float turnedX = 0.8f * x - 0.6f * y, turnedY = 0.6f * x + 0.8f * y;
    x = turnedX * 2.03f;
    y = turnedY * 2.03f;
    amplitude *= 0.5f;
  }
  // Dividing by the summed weights (0.875 for three octaves) keeps the result in 0..1; octaves
  // must be at least 1.
  return sum / total;
}

}  // namespace datagen
