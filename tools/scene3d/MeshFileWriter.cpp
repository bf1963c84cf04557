/*
 * Turns trees of mesh nodes into the bytes of a mesh file, and makes two simple shapes to put in
 * them. WriteMeshFile writes the header and the root count, then WriteNode writes each root and,
 * by recursion, everything below it. BoxMesh and GridMesh return plain nodes without boxes or
 * children, which a caller can still alter or nest before writing.
 */
#include "tools/scene3d/MeshFileWriter.h"

#include <cstring>

namespace {

// A buffer that only grows. Values are copied as they lie in memory, so the host's byte order and
// the layout of ObjectVertex become those of the file.
class Bytes {
 public:
  void Int(std::int32_t value) { Raw(&value, 4); }
  void Raw(const void* data, std::size_t n) { text.append(static_cast<const char*>(data), n); }
  void Zeros(std::size_t n) { text.append(n, '\0'); }
  std::vector<unsigned char> Done() const { return {text.begin(), text.end()}; }

 private:
  std::string text;
};

// Each list follows its own count, and children are written whole, one after another, right after
// their parent. There are no offsets, so a reader depends on this exact order.
void WriteNode(Bytes& b, const MeshNodeSpec& node) {
  b.Int(0);
  char name[260] = {};
  // The name field is always 260 bytes: a longer name is cut, a shorter one is filled up with
  // zeros.
  std::memcpy(name, node.name.data(), std::min<std::size_t>(node.name.size(), sizeof name));
  b.Raw(name, sizeof name);
  b.Int(static_cast<std::int32_t>(node.vertices.size()));
  b.Raw(node.vertices.data(), node.vertices.size() * sizeof(ObjectVertex));
  b.Int(static_cast<std::int32_t>(node.indices.size()));
  b.Raw(node.indices.data(), node.indices.size() * sizeof(std::uint16_t));
  b.Int(static_cast<std::int32_t>(node.boxes.size()));
  for (const MeshBoxSpec& box : node.boxes) {
    b.Raw(&box.centre, 16);
    b.Raw(&box.halfExtents, 16);
    b.Zeros(64);
  }
  b.Int(static_cast<std::int32_t>(node.children.size()));
  for (const MeshNodeSpec& child : node.children) WriteNode(b, child);
}

}  // namespace

std::vector<unsigned char> WriteMeshFile(const std::vector<MeshNodeSpec>& roots, bool headerBlock) {
  Bytes b;
  b.Int(headerBlock ? 1 : 0);
  // The block moves the root count from byte 4 to byte 32.
  if (headerBlock) b.Zeros(28);
  b.Int(static_cast<std::int32_t>(roots.size()));
  for (const MeshNodeSpec& root : roots) WriteNode(b, root);
  return b.Done();
}

MeshNodeSpec BoxMesh(const std::string& name, const Vector3& half, std::uint32_t colour) {
  MeshNodeSpec node{name, {}, {}, {}, {}};
  // Each face: its outward normal and two axes u, v with u x v = normal, so that corners
  // (-u -v), (-u +v), (+u +v), (+u -v) run clockwise seen from outside in a left-handed space.
  const Vector3 faces[6][3] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                               {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                               {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  for (const auto& face : faces) {
    const Vector3& n = face[0];
    const Vector3& u = face[1];
    const Vector3& v = face[2];
    // Taken before the face adds its vertices, so its indices start at its own corners: the third
    // face has first = 8 and the indices 8, 9, 10, 8, 10, 11. Faces share no vertices because
    // their normals differ.
    const auto first = static_cast<std::uint16_t>(node.vertices.size());
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& c : corners) {
      // A corner of the cube from -1 to 1, scaled by the half size only when stored, so the normal
      // keeps length 1. On the first face (-u, +v) gives (-1, 1, -1) with uv (0, 0): the top of
      // the texture lies towards +v.
      const Vector3 p = n + u * c[0] + v * c[1];
      node.vertices.push_back({p.x * half.x, p.y * half.y, p.z * half.z, n.x, n.y, n.z, colour, 0xFFFFFFFFu,
                               (c[0] + 1) * 0.5f, (1 - c[1]) * 0.5f, 0, 0});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) node.indices.push_back(static_cast<std::uint16_t>(first + k));
  }
  return node;
}

// Needs at least one cell, as the size is divided by the count, and at most 255, since 256 * 256
// vertices are all that 16-bit indices can reach.
MeshNodeSpec GridMesh(const std::string& name, int cells, float size, std::uint32_t colour) {
  MeshNodeSpec node{name, {}, {}, {}, {}};
  const float step = size / static_cast<float>(cells);
  for (int y = 0; y <= cells; ++y) {
    for (int x = 0; x <= cells; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y), n = static_cast<float>(cells);
      node.vertices.push_back(
          {fx * step - size / 2, fy * step - size / 2, 0, 0, 0, -1, colour, 0xFFFFFFFFu, fx / 2, (n - fy) / 2, 0, 0});
    }
  }
  for (int y = 0; y < cells; ++y) {
    for (int x = 0; x < cells; ++x) {
      // The lower left corner of the cell; "up" is the vertex one row above. With 12 cells a row
      // has 13 vertices, so the cell x = 1, y = 2 has a = 27 and up = 40, and its triangles are
      // 27, 40, 41 and 27, 41, 28, clockwise as seen from -z.
      const auto a = static_cast<std::uint16_t>(y * (cells + 1) + x);
      const auto up = static_cast<std::uint16_t>(a + cells + 1);
      for (std::uint16_t k : {a, up, static_cast<std::uint16_t>(up + 1), a, static_cast<std::uint16_t>(up + 1),
                              static_cast<std::uint16_t>(a + 1)}) {
        node.indices.push_back(k);
      }
    }
  }
  return node;
}
