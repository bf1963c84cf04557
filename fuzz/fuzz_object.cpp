// An object description file loaded and run for a few frames, over a small sound mesh file it may
// name ("box.msh"); particles and sprites must keep every vertex a number.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/NLoader.h"
#include "engine/render/NGameObject.h"
#include "fuzz/FuzzFolder.h"

namespace {

// One triangle node "box" with no boxes and no children.
std::vector<std::uint8_t> BoxMesh() {
  std::vector<std::uint8_t> bytes;
  auto put = [&bytes](const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  };
  const std::int32_t header[3] = {0, 1, 0};
  put(header, sizeof header);
  char name[260] = "box";
  put(name, sizeof name);
  const std::int32_t vertexCount = 3;
  put(&vertexCount, 4);
  const float vertices[3][12] = {{0, 0, 0, 0, 0, -1}, {1, 0, 0, 0, 0, -1}, {0, 1, 0, 0, 0, -1}};
  put(vertices, sizeof vertices);
  const std::int32_t indexCount = 3;
  put(&indexCount, 4);
  const std::uint16_t indices[3] = {0, 1, 2};
  put(indices, sizeof indices);
  const std::int32_t none[2] = {0, 0};
  put(none, sizeof none);
  return bytes;
}

void Check(const CN3DObject& node) {
  for (int i = 0; i < node.GetVertexCount(); ++i) {
    const ObjectVertex& v = node.GetVertices()[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.u0) ||
        !std::isfinite(v.v0)) {
      std::abort();
    }
  }
  if (node.GetVertexCount() > 65536) std::abort();
  for (const auto& child : node.GetChildren()) Check(*child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> box = BoxMesh();
  WriteFuzzFile("Data/Objects/box.msh", box.data(), box.size());
  WriteFuzzFile("Data/Objects/fuzz.obj", data, size);
  std::unique_ptr<CNGameObject> object;
  if (FAILED(CNLoader().LoadObject("fuzz.obj", &object))) return 0;
  ElapsedTime = 0;
  for (int frame = 0; frame < 4; ++frame) {
    ElapsedTime += 0.25f;
    object->Update(0.25f);
    for (const auto& [name, part] : object->GetParts()) Check(*part);
  }
  return 0;
}
