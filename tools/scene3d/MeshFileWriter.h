#pragma once
// Writes mesh files (the binary node trees of Data\Objects), for the 3D tier's fixtures: tests,
// benchmarks, fuzz seeds and the demonstration scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ObjectVertex.h"
#include "platform/math/Vector.h"

struct MeshBoxSpec {
  Vector4 centre;
  Vector4 halfExtents;
};

struct MeshNodeSpec {
  std::string name;
  std::vector<ObjectVertex> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<MeshBoxSpec> boxes;
  std::vector<MeshNodeSpec> children;
};

// The file bytes: the header flag (1 adds the 28-byte block), the root count and the node records.
std::vector<unsigned char> WriteMeshFile(const std::vector<MeshNodeSpec>& roots, bool headerBlock = false);

// A box of the given half size round the origin: 24 vertices with outward normals, each face wound
// clockwise as seen from outside (the front faces of the default cull mode), uv 0..1 per face.
MeshNodeSpec BoxMesh(const std::string& name, const Vector3& half, std::uint32_t colour);
// A flat grid in the x-y plane facing -z: (cells + 1)^2 vertices, 6 indices per cell, a texture
// repeated every two cells.
MeshNodeSpec GridMesh(const std::string& name, int cells, float size, std::uint32_t colour);
