#pragma once
// The pre-transformed vertex of windows: x, y in screen pixels (Direct3D pixel centres on integers),
// z, rhw, ARGB colour, u, v.
#include <cstdint>

struct ScreenVertex {
  float x, y, z, rhw;
  std::uint32_t diffuse;
  float u, v;
};
static_assert(sizeof(ScreenVertex) == 28);
