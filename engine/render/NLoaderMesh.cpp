// CNLoader::LoadMesh: binary mesh files of Data\Objects, a tree of named nodes with their vertices,
// 16-bit indices and collision boxes. Every count is checked against what the file still holds.
#include <cmath>
#include <cstring>

#include "engine/core/NFileReader.h"
#include "engine/core/NLoader.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/Trace.h"
#include "engine/render/NGameObject.h"

namespace {

// Reads a mesh file into a game object, depth first: each node's name, vertices, indices and boxes
// are followed by its child nodes. LoadMesh handles the file header and the roots, and
// ReadMeshNode calls itself for the children. A node is created only after its own data has passed
// the checks, and any failure makes LoadMesh return null and drop the partly built tree. Boxes and
// bounds are recomputed once the whole tree is there.
constexpr unsigned kHeaderBlockBytes = 28;
constexpr unsigned kNameBytes = 260;
// Eight floats, 32 bytes, are used from each box record; the other 64 bytes are read only to move
// past them.
constexpr unsigned kBoxRecordBytes = 96;
// 16-bit indices address this many vertices.
constexpr std::int32_t kMaxNodeVertices = 65536;
// Bounds the recursion, so a deeply nested file cannot exhaust the stack: depth 63 is read, depth
// 64 refused.
constexpr int kMaxNodeDepth = 64;

unsigned Remaining(const CNFileReader& reader) { return reader.GetSize() - reader.GetPosition(); }

// A count of records of `bytes` each that the rest of the file can hold.
bool CountFits(const CNFileReader& reader, std::int32_t count, unsigned bytes) {
  // The product is taken in 64 bits: 100,000,000 records of 96 bytes would wrap to about 1.0
  // billion in 32 bits and could seem to fit.
  return count >= 0 && !reader.HasError() && static_cast<std::uint64_t>(count) * bytes <= Remaining(reader);
}

bool Finite(const float* values, int n) {
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(values[i])) return false;
  }
  return true;
}

bool SoundVertex(const ObjectVertex& v) {
  const float numbers[] = {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u0, v.v0, v.u1, v.v1};
  return Finite(numbers, 10);
}

}  // namespace

std::unique_ptr<CNGameObject> CNLoader::LoadMesh(const std::string& meshName) {
  CNFileReader reader("Data\\Objects\\" + meshName, false);
  if (FAILED(reader.Load())) {
    TraceSink("can't find \"%s\" mesh or i/o error\n", meshName.c_str());
    return nullptr;
  }
  if (reader.ReadInt() > 0) {
    unsigned char header[kHeaderBlockBytes];
    reader.Read(header, sizeof header);
  }
  // Zero or a negative count reads no nodes and yields an object without parts.
  const std::int32_t roots = reader.ReadInt();
  auto object = std::make_unique<CNGameObject>(meshName);
  for (std::int32_t r = 0; r < roots && !reader.HasError(); ++r) {
    if (!ReadMeshNode(reader, object.get(), nullptr)) {
      TraceSink("bad mesh file \"%s\": node %d is cut short or not sound\n", meshName.c_str(), static_cast<int>(r));
      return nullptr;
    }
  }
  if (reader.HasError()) {
    TraceSink("bad mesh file \"%s\": cut short\n", meshName.c_str());
    return nullptr;
  }
  // Children were read after their parents' boxes were made: merge them in now.
  for (const auto& [name, part] : object->GetParts()) part->RecomputeBox();
  object->RecomputeBounds();
  return object;
}

bool CNLoader::ReadMeshNode(CNFileReader& reader, CNGameObject* object,
                            std::vector<std::unique_ptr<CN3DObject>>* parentChildren, int depth) {
  if (depth >= kMaxNodeDepth) return false;
  reader.ReadInt();
  char nameBytes[kNameBytes];
  reader.Read(nameBytes, kNameBytes);
  // The name may fill all 260 bytes without a terminator, so its length is bounded by the field.
  std::string name(nameBytes, strnlen(nameBytes, kNameBytes));
  ToLower(name);

  const std::int32_t vertexCount = reader.ReadInt();
  if (vertexCount < 1 || vertexCount > kMaxNodeVertices || !CountFits(reader, vertexCount, sizeof(ObjectVertex))) {
    return false;
  }
  std::vector<ObjectVertex> vertices(static_cast<std::size_t>(vertexCount));
  reader.Read(vertices.data(), static_cast<unsigned>(sizeof(ObjectVertex) * vertices.size()));
  for (const ObjectVertex& v : vertices) {
    if (!SoundVertex(v)) return false;
  }

  const std::int32_t indexCount = reader.ReadInt();
  if (indexCount < 1 || !CountFits(reader, indexCount, sizeof(std::uint16_t))) return false;
  std::vector<std::uint16_t> indices(static_cast<std::size_t>(indexCount));
  reader.Read(indices.data(), static_cast<unsigned>(sizeof(std::uint16_t) * indices.size()));
  for (std::uint16_t index : indices) {
    // With 4 vertices only indices 0 to 3 pass. FillScene relies on this: it adds the node's first
    // vertex in 16 bits, and the sum stays within 65,535 only for indices inside the node.
    if (index >= vertexCount) return false;
  }

  const std::int32_t boxCount = reader.ReadInt();
  if (boxCount > 0 && !CountFits(reader, boxCount, kBoxRecordBytes)) return false;
  std::vector<CNOBB> boxes;
  for (std::int32_t b = 0; b < boxCount; ++b) {
    float record[8];
    unsigned char unused[kBoxRecordBytes - sizeof record];
    reader.Read(record, sizeof record);
    reader.Read(unused, sizeof unused);
    if (!Finite(record, 8)) return false;
    boxes.emplace_back(Vector4{record[0], record[1], record[2], record[3]},
                       Vector4{record[4], record[5], record[6], record[7]});
  }
  // Catches a read that failed in the boxes before a node is made from the data.
  if (reader.HasError()) return false;

  CN3DObject* node = object->CreateObject(name, vertices, indices, boxes.empty() ? nullptr : &boxes, parentChildren);
  node->SetOwner(object);
  const std::int32_t childCount = reader.ReadInt();
  for (std::int32_t c = 0; c < childCount; ++c) {
    // The child count needs no check against the file size: one that is too large ends the loop
    // when a child fails to read.
    if (reader.HasError() || !ReadMeshNode(reader, object, &node->GetChildren(), depth + 1)) return false;
  }
  return !reader.HasError();
}
