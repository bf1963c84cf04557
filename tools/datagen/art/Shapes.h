#pragma once
// Vector shapes for the battle art and their anti-aliased coverage.
#include <vector>

namespace datagen {

struct Vec2 {
  float x = 0, y = 0;
};

using Polygon = std::vector<Vec2>;

// Coverage (0..1) of every texel of a width x height grid by the polygon (even-odd rule), from
// four sub-rows a texel, each with exact horizontal span ends.
std::vector<float> Coverage(const Polygon& polygon, int width, int height);

Polygon Ellipse(float cx, float cy, float rx, float ry, int segments = 40);
// A shape symmetric about the x axis from its upper half, given from the front (largest x) back.
Polygon Symmetric(std::initializer_list<Vec2> upperHalf);
// The polygon mirrored about the x axis (the lower twin of an upper wing).
Polygon MirrorY(const Polygon& polygon);
// Scaled, then turned by angle (radians, clockwise on the screen), mirrored in x when asked,
// then moved by offset.
Polygon Placed(const Polygon& polygon, float scale, float angle, bool mirrorX, Vec2 offset);

// Deterministic noise: a hash of integer coordinates, and smooth value noise with octaves.
float Hash(int x, int y, int seed);
float ValueNoise(float x, float y, int seed);
float Fractal(float x, float y, int seed, int octaves);

}  // namespace datagen
