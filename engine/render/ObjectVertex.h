#pragma once
// The vertex of 3D objects and mesh files: position, normal, ARGB diffuse and specular, two
// texture coordinate pairs.
#include <cstdint>

struct ObjectVertex {
  float x, y, z;
  float nx, ny, nz;
  std::uint32_t diffuse, specular;
  float u0, v0;
  float u1, v1;
};
static_assert(sizeof(ObjectVertex) == 48);
