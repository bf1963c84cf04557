// The 3D pass: scene object nodes are queued during the frame's updates by transparency, effect and
// first texture, copied into the 3D buffers in one pass, and drawn opaque first, then transparent,
// each effect begun once per frame and each texture group in one draw per pass.
#include <cstring>

#include "engine/core/Trace.h"
#include "engine/render/FrameBuffers.h"
#include "engine/render/NGameObject.h"
#include "engine/render/NGraphics.h"

// Culls game objects as a whole, sorts the nodes of those that may be in view into an opaque and a
// transparent queue, and draws them. FillScene copies the queued geometry into the shared buffers
// and records one range per non-empty texture group; DrawQueue then walks the same maps in the
// same order and takes the ranges by position. The queues must therefore not change between
// filling and drawing. They hold plain pointers, so a node that dies earlier has to go through
// RemoveSceneObject, and ClearScene empties the lists after the frame.
void CNGraphics::AddGameObject(CNGameObject* object) {
  if (!object->IsVisible()) return;
  const CNOBB& bounds = object->GetBounds();
  if (!IsBoxInFrustum(bounds.GetMax(), bounds.GetMin())) return;
  for (const auto& [name, part] : object->GetParts()) Add3DObject(part.get());
}

void CNGraphics::Add3DObject(CN3DObject* object) {
  // Without a device no Render would draw and empty the queues.
  if (!device_) return;
  if (object->IsEnabled() && object->GetIndexCount() > 0 && object->GetVertexCount() > 0) {
    RenderQueue& queue = object->IsTransparent() ? transparent_.queue : opaque_.queue;
    auto effect = queue.find(object->GetEffectName());
    // A group is created only the first time its name turns up; later frames find it again with an
    // empty list.
    if (effect == queue.end()) effect = queue.emplace(object->GetEffectName(), TextureGroups{}).first;
    auto group = effect->second.find(object->GetTextureName(0));
    if (group == effect->second.end())
      group = effect->second.emplace(object->GetTextureName(0), std::vector<CN3DObject*>{}).first;
    group->second.push_back(object);
    ++sceneObjectCount_;
  }
  AddChildObjects(object->GetChildren());
}

void CNGraphics::AddChildObjects(const std::vector<std::unique_ptr<CN3DObject>>& children) {
  for (const auto& child : children) Add3DObject(child.get());
}

void CNGraphics::RemoveSceneObject(const CN3DObject* object) {
  if (sceneObjectCount_ == 0) return;
  for (SceneQueue* scene : {&opaque_, &transparent_}) {
    for (auto& [effect, groups] : scene->queue) {
      // Every group is searched, so the node is found even if its names changed after it was
      // queued. The count drops by the number of entries erased, which keeps it exact for a node
      // queued twice.
      for (auto& [texture, nodes] : groups) sceneObjectCount_ -= std::erase(nodes, object);
    }
  }
}

void CNGraphics::ClearScene() {
  // The ranges go before the early return, so none outlive a frame whose nodes were all removed
  // after filling.
  opaque_.ranges.clear();
  transparent_.ranges.clear();
  if (sceneObjectCount_ == 0) return;
  for (SceneQueue* scene : {&opaque_, &transparent_}) {
    for (auto& [effect, groups] : scene->queue) {
      for (auto& [texture, nodes] : groups) nodes.clear();
    }
  }
  sceneObjectCount_ = 0;
}

HRESULT CNGraphics::FillScene() {
  opaque_.ranges.clear();
  transparent_.ranges.clear();
  if (sceneObjectCount_ == 0) return S_OK;
  void* indexMemory = nullptr;
  void* vertexMemory = nullptr;
  const HRESULT hr = LockFrameBuffers(*indexBuffer3D_, *vertexBuffer3D_, &indexMemory, &vertexMemory);
  if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
  auto* indices = static_cast<std::uint16_t*>(indexMemory);
  auto* vertices = static_cast<ObjectVertex*>(vertexMemory);
  // Both queues share the counters: the transparent geometry follows the opaque one.
  std::uint32_t v = 0, i = 0;
  for (SceneQueue* scene : {&opaque_, &transparent_}) {
    for (auto& [effect, groups] : scene->queue) {
      for (auto& [texture, nodes] : groups) {
        if (nodes.empty()) continue;
        DrawRange range{v, i, 0, 0};
        for (const CN3DObject* node : nodes) {
          // Each node is tested on its own: with 65,000 vertices used, one of 1,000 is skipped but
          // a later one of 500 still fits. A skipped node moves neither counter, so the group's
          // range stays contiguous.
          const int vertexCount = node->GetVertexCount();
          const int indexCount = node->GetIndexCount();
          // What does not fit this frame is left out; nothing is written past a buffer.
          if (v + vertexCount > kMaxFrameVertices || i + indexCount > kMaxFrameIndices) continue;
          std::memcpy(vertices + v, node->GetVertices(), sizeof(ObjectVertex) * vertexCount);
          const std::uint16_t* source = node->GetIndices();
          // Indices are shifted to the node's place in the shared buffer, as the draw adds no base
          // vertex. After a first node of 4 vertices, index 2 of the second becomes 6.
          for (int k = 0; k < indexCount; ++k) indices[i + k] = static_cast<std::uint16_t>(source[k] + v);
          range.vertexCount += vertexCount;
          range.indexCount += indexCount;
          v += vertexCount;
          i += indexCount;
        }
        // The range is stored even when none of the group's nodes fitted, because DrawQueue
        // expects one for every non-empty group.
        scene->ranges.push_back(range);
      }
    }
  }
  const HRESULT unlocked =
      UnlockFrameBuffers(*indexBuffer3D_, sizeof(std::uint16_t) * i, *vertexBuffer3D_, sizeof(ObjectVertex) * v);
  return FAILED(unlocked) ? ReportError(unlocked, "NGRAPHICS") : S_OK;
}

HRESULT CNGraphics::DrawScene() {
  if (opaque_.ranges.empty() && transparent_.ranges.empty()) return S_OK;
  gpu::Device& d = *device_;
  (void)d.SetFVF(gpu::kFvfObjectVertex);
  HRESULT hr = d.SetStreamSource(0, vertexBuffer3D_.get(), 0, sizeof(ObjectVertex));
  if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
  hr = d.SetIndices(indexBuffer3D_.get());
  if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
  // Opaque geometry has to be in the target before transparent geometry can blend over it.
  hr = DrawQueue(opaque_);
  return SUCCEEDED(hr) ? DrawQueue(transparent_) : hr;
}

namespace {

std::size_t FilledGroups(const TextureGroups& groups) {
  std::size_t count = 0;
  for (const auto& [texture, nodes] : groups) count += nodes.empty() ? 0 : 1;
  return count;
}

}  // namespace

HRESULT CNGraphics::DrawQueue(SceneQueue& scene) {
  // Position in the ranges, advanced once per non-empty group whether or not it is drawn.
  std::size_t next = 0;
  for (auto& [effectName, groups] : scene.queue) {
    const std::size_t filled = FilledGroups(groups);
    if (filled == 0) continue;
    EffectRecord* record = effectManager_->GetEffect(effectName);
    if (!record) {
      // The groups of a missing effect own ranges too. If it has two filled groups at the start,
      // the next effect must begin at range 2, or it would draw their geometry.
      next += filled;
      continue;
    }
    gpu::Effect& effect = *record->effect;
    unsigned passes = 0;
    HRESULT hr = effect.Begin(&passes);
    if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
    for (auto& [textureName, nodes] : groups) {
      if (nodes.empty()) continue;
      const DrawRange& range = scene.ranges[next++];
      // Texture 0 is the group's key; the further textures are those of its first node. A cube
      // texture is bound as one in either queue.
      const CN3DObject& first = *nodes.front();
      for (std::size_t k = 0; k < record->texHandles.size() && SUCCEEDED(hr); ++k) {
        const std::string& name = first.GetTextureName(k);
        gpu::Texture* texture = nullptr;
        if (!name.empty()) {
          texture =
              first.GetTextureType(k) != 0 ? textureManager_->GetCubeTexture(name) : textureManager_->GetTexture(name);
        }
        // A slot without a name is set to null, so that it does not keep the texture of the group
        // drawn before.
        hr = effect.SetTexture(record->texHandles[k], texture);
      }
      if (SUCCEEDED(hr))
        hr = DrawPasses(effect, passes, range);
      // Leaves only the group loop, so the effect that was begun is still ended before the error
      // is returned.
      if (FAILED(hr)) break;
    }
    (void)effect.End();
    if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
  }
  return S_OK;
}
