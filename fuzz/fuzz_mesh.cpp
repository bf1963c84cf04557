// A mesh file loaded, placed and swept the way a scene object uses it; no vertex may come out as
// anything but a number.
#include <cmath>
#include <cstdlib>

#include "engine/core/NLoader.h"
#include "engine/render/NGameObject.h"
#include "fuzz/FuzzFolder.h"

namespace {

void CheckPlaced(const CN3DObject& node) {
  for (int i = 0; i < node.GetVertexCount(); ++i) {
    const ObjectVertex& v = node.GetVertices()[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) std::abort();
  }
  for (int i = 0; i < node.GetIndexCount(); ++i) {
    if (node.GetIndices()[i] >= node.GetVertexCount()) std::abort();
  }
  for (const auto& child : node.GetChildren()) CheckPlaced(*child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Data/Objects/fuzz.msh", data, size);
  const std::unique_ptr<CNGameObject> object = CNLoader().LoadMesh("fuzz.msh");
  if (!object) return 0;
  object->SetPosition({1, 2, 3});
  object->SetRotation(0.3f, 0.2f, 0.1f);
  object->UpdateTransform();
  object->Update(1.0f / 60);
  for (const auto& [name, part] : object->GetParts()) CheckPlaced(*part);
  float t = 1000;
  Vector3 hit;
  object->SweepCircle({-50, 0, 0}, 1.0f, {1, 0, 0}, &t, &hit);
  CNGameObject copy(object.get());
  return 0;
}
