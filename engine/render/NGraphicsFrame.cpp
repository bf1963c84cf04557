// Per-frame drawing: windows are queued during the frame's updates, copied into the dynamic buffers in
// one pass, and drawn as batches of equal effect and texture.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Trace.h"
#include "engine/render/FrameBuffers.h"
#include "engine/render/NGraphics.h"

namespace {

// Moves the first `count` entries that `keep` accepts to the front, in order, and returns how many
// they are. Entries are swapped, so their strings keep their memory for the next frame.
template <class Entry, class Keep>
std::size_t KeepInOrder(std::vector<Entry>& entries, std::size_t count, Keep keep) {
  std::size_t kept = 0;
  for (std::size_t n = 0; n < count; ++n) {
    if (!keep(entries[n])) continue;
    if (kept != n) std::swap(entries[kept], entries[n]);
    ++kept;
  }
  return kept;
}

// Effect and texture names up to this long fit the room a queue entry keeps.
constexpr std::size_t kNameRoom = 32;

template <class Entry>
void ReserveEntries(std::vector<Entry>& entries, std::size_t count) {
  entries.reserve(count);
  while (entries.size() < count) entries.emplace_back();
  for (Entry& entry : entries) {
    entry.effect.reserve(kNameRoom);
    entry.texture.reserve(kNameRoom);
  }
}

}  // namespace

void CNGraphics::ReserveWindows(std::size_t count) {
  ReserveEntries(windowItems_, count);
  ReserveEntries(windowBatches_, count);
}

void CNGraphics::AddWindow(DrawnWindow* window) {
  if (!device_) return;
  // A window with indices but no vertices yet (never positioned) would borrow its neighbour's.
  if (!window->IsVisible() || window->GetIndexCount() <= 0 || window->GetVertexCount() <= 0) return;
  if (windowItemCount_ == windowItems_.size()) windowItems_.emplace_back();
  WindowDrawItem& item = windowItems_[windowItemCount_++];
  item.effect = window->GetEffect();
  item.texture = window->GetTextureName(0);
  item.window = window;
}

void CNGraphics::RemoveWindow(const DrawnWindow* window) {
  windowItemCount_ = KeepInOrder(windowItems_, windowItemCount_,
                                 [window](const WindowDrawItem& item) { return item.window != window; });
}

void CNGraphics::ClearQueues() {
  ClearScene();
  windowItemCount_ = 0;
  windowBatchCount_ = 0;
}

HRESULT CNGraphics::FillBuffers() {
  const HRESULT hr = FillScene();
  return SUCCEEDED(hr) ? FillWindows() : hr;
}

namespace {

// Windows live all over the heap: the copy asks for each window's object and names a few windows
// ahead, and for its vertex and index arrays once the object has arrived, so it rarely waits on memory.
constexpr std::size_t kObjectsAhead = 8;
constexpr std::size_t kArraysAhead = 4;
// Windows of at least this many pixels on screen are drawn by tiles: below it, a draw of their own
// costs more than the pixels they could pass over.
constexpr float kLeastTiledPixels = 128.0f * 128.0f;
// Each cut of a batch's draw sets up all of its triangles again: a batch of many windows (a large
// sprite among small ones) that would need more than this is drawn whole.
constexpr std::size_t kMostCutTriangles = 4096;

bool LargeUprightQuad(DrawnWindow* window, int vertexCount, int indexCount, int frameWidth, int frameHeight) {
  // Most windows are small: two corners tell, before the whole quad is read.
  const ScreenVertex* v = window->GetVertices();
  if (vertexCount != 4 || std::abs((v[2].x - v[0].x) * (v[2].y - v[0].y)) < kLeastTiledPixels) return false;
  QuadMapping quad;
  if (!ReadQuadMapping(v, vertexCount, window->GetIndices(), indexCount, &quad)) return false;
  const float width = std::min(quad.right, static_cast<float>(frameWidth)) - std::max(quad.left, 0.0f);
  const float height = std::min(quad.bottom, static_cast<float>(frameHeight)) - std::max(quad.top, 0.0f);
  return width > 0.0f && height > 0.0f && width * height >= kLeastTiledPixels;
}

void PrefetchWindow(const WindowDrawItem& item) {
  __builtin_prefetch(item.window);
  __builtin_prefetch(item.effect.data());
  __builtin_prefetch(item.texture.data());
}

void PrefetchGeometry(DrawnWindow* window) {
  __builtin_prefetch(window->GetVertices());
  __builtin_prefetch(window->GetIndices());
}

}  // namespace

HRESULT CNGraphics::FillWindows() {
  void* indexMemory = nullptr;
  void* vertexMemory = nullptr;
  const HRESULT hr = LockFrameBuffers(*indexBuffer2D_, *vertexBuffer2D_, &indexMemory, &vertexMemory);
  if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
  auto* indices = static_cast<std::uint16_t*>(indexMemory);
  auto* vertices = static_cast<ScreenVertex*>(vertexMemory);
  std::uint32_t v = 0, i = 0;
  RenderWindowsCount = 0;
  windowBatchCount_ = 0;
  WindowBatch* current = nullptr;
  const std::size_t itemCount = windowItemCount_;
  for (std::size_t n = 0; n < itemCount; ++n) {
    // Full buffers take nothing more: every queued window has a vertex and an index.
    if (v == kMaxFrameVertices || i == kMaxFrameIndices) break;
    if (n + kObjectsAhead < itemCount) PrefetchWindow(windowItems_[n + kObjectsAhead]);
    if (n + kArraysAhead < itemCount) PrefetchGeometry(windowItems_[n + kArraysAhead].window);
    const WindowDrawItem& item = windowItems_[n];
    DrawnWindow* window = item.window;
    const int vertexCount = window->GetVertexCount();
    const int indexCount = window->GetIndexCount();
    // What does not fit this frame is left out; nothing is written past a buffer.
    if (vertexCount <= 0 || indexCount <= 0 || v + vertexCount > kMaxFrameVertices ||
        i + indexCount > kMaxFrameIndices) {
      continue;
    }
    if (!current || current->effect != item.effect || current->texture != item.texture) {
      if (windowBatchCount_ == windowBatches_.size()) windowBatches_.emplace_back();
      current = &windowBatches_[windowBatchCount_++];
      current->effect = item.effect;
      current->texture = item.texture;
      current->firstVertex = v;
      current->firstIndex = i;
      current->vertexCount = 0;
      current->indexCount = 0;
      current->firstItem = n;
      current->tiled = false;
    }
    current->endItem = n + 1;
    current->tiled = current->tiled || LargeUprightQuad(window, vertexCount, indexCount, device_->BackBufferWidth(),
                                                        device_->BackBufferHeight());
    ++RenderWindowsCount;
    std::memcpy(vertices + v, window->GetVertices(), sizeof(ScreenVertex) * vertexCount);
    const std::uint16_t* source = window->GetIndices();
    for (int k = 0; k < indexCount; ++k) indices[i + k] = static_cast<std::uint16_t>(source[k] + v);
    current->vertexCount += vertexCount;
    current->indexCount += indexCount;
    v += vertexCount;
    i += indexCount;
  }
  // Windows without an effect are copied and counted but never drawn.
  windowBatchCount_ = KeepInOrder(windowBatches_, windowBatchCount_,
                                  [](const WindowBatch& batch) { return !batch.effect.empty(); });
  const HRESULT unlocked = UnlockFrameBuffers(*indexBuffer2D_, sizeof(std::uint16_t) * i, *vertexBuffer2D_, sizeof(ScreenVertex) * v);
  return FAILED(unlocked) ? ReportError(unlocked, "NGRAPHICS") : S_OK;
}

HRESULT CNGraphics::DrawWindows() {
  gpu::Device& d = *device_;
  (void)d.SetFVF(gpu::kFvfScreenVertex);
  HRESULT hr = d.SetStreamSource(0, vertexBuffer2D_.get(), 0, sizeof(ScreenVertex));
  if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
  hr = d.SetIndices(indexBuffer2D_.get());
  if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
  // Consecutive batches often share the effect or the texture: look each name up once per run.
  const std::string* lastEffectName = nullptr;
  EffectRecord* record = nullptr;
  const std::string* lastTextureName = nullptr;
  gpu::Texture* texture = nullptr;
  for (std::size_t n = 0; n < windowBatchCount_; ++n) {
    const WindowBatch& batch = windowBatches_[n];
    if (!lastEffectName || *lastEffectName != batch.effect) {
      record = effectManager_->GetEffect(batch.effect);
      lastEffectName = &batch.effect;
    }
    if (!record) continue;
    if (!lastTextureName || *lastTextureName != batch.texture) {
      texture = textureManager_->GetTexture(batch.texture);
      lastTextureName = &batch.texture;
    }
    gpu::Effect& effect = *record->effect;
    unsigned passes = 0;
    hr = effect.Begin(&passes);
    if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
    if (FAILED(effect.SetTexture("tex0", texture))) {
      // An effect without "tex0" cannot draw a window: only its own batch is lost.
      TraceSink("effect \"%s\" has no \"tex0\" texture\n", batch.effect.c_str());
      (void)effect.End();
      continue;
    }
    hr = DrawPasses(effect, passes, batch, batch.tiled ? &batch : nullptr, texture);
    (void)effect.End();
    if (FAILED(hr)) return ReportError(hr, "NGRAPHICS");
  }
  return S_OK;
}

HRESULT CNGraphics::DrawPasses(gpu::Effect& effect, unsigned passes, const DrawRange& range, const WindowBatch* tiled,
                               const gpu::Texture* texture) {
  HRESULT hr = S_OK;
  for (unsigned p = 0; p < passes && SUCCEEDED(hr); ++p) {
    hr = effect.BeginPass(p);
    if (FAILED(hr)) break;
    // The pass's texture must be the one whose tiles are known.
    if (tiled && texture && !texture->Tiles().Empty() && device_->GetTexture(0) == texture &&
        device_->TexelsThatDraw() != gpu::TexelTest::All) {
      hr = DrawWhereSeen(*tiled, *texture);
    } else {
      hr = device_->DrawIndexedTriangleList(0, range.firstVertex, range.vertexCount, range.firstIndex,
                                            range.indexCount / 3);
    }
    const HRESULT endPass = effect.EndPass();
    if (SUCCEEDED(hr)) hr = endPass;
  }
  return hr;
}

HRESULT CNGraphics::DrawWhereSeen(const WindowBatch& batch, const gpu::Texture& texture) {
  drawnCells_.Begin({device_->BackBufferWidth(), device_->BackBufferHeight(), gpu::Device::kRasterBlockSide,
                     device_->RasterGridTop()});
  const gpu::TexelTest test = device_->TexelsThatDraw();
  const gpu::TexelTest colours = device_->VertexColoursThatDraw();
  for (std::size_t n = batch.firstItem; n < batch.endItem; ++n) {
    DrawnWindow* window = windowItems_[n].window;
    const ScreenVertex* vertices = window->GetVertices();
    const int vertexCount = window->GetVertexCount();
    // A window faded out entirely (every vertex's colour fails) draws nothing.
    if (std::none_of(vertices, vertices + std::max(vertexCount, 0),
                     [colours](const ScreenVertex& v) { return gpu::ColourDraws(colours, v.diffuse); })) {
      continue;
    }
    QuadMapping quad;
    if (ReadQuadMapping(vertices, vertexCount, window->GetIndices(), window->GetIndexCount(), &quad)) {
      drawnCells_.AddQuad(quad, texture.Tiles(), test, texture.Width(), texture.Height());
    } else {
      drawnCells_.AddBounds(vertices, vertexCount);
    }
  }
  const std::vector<gpu::PixelRect>& rects = drawnCells_.Rects();
  if (rects.size() * (batch.indexCount / 3) > kMostCutTriangles) {
    return device_->DrawIndexedTriangleList(0, batch.firstVertex, batch.vertexCount, batch.firstIndex,
                                            batch.indexCount / 3);
  }
  HRESULT hr = S_OK;
  for (const gpu::PixelRect& rect : rects) {
    device_->SetScissorRect(&rect);
    hr = device_->DrawIndexedTriangleList(0, batch.firstVertex, batch.vertexCount, batch.firstIndex,
                                          batch.indexCount / 3);
    if (FAILED(hr)) break;
  }
  device_->SetScissorRect(nullptr);
  return hr;
}

HRESULT CNGraphics::Render() {
  if (!device_ || FAILED(device_->TestCooperativeLevel()) || !vertexBuffer3D_ || !indexBuffer3D_ ||
      !vertexBuffer2D_ || !indexBuffer2D_) {
    ClearQueues();
    return S_OK;
  }
  HRESULT hr = FillBuffers();
  if (SUCCEEDED(hr)) {
    // Only a frame with 3D draws binds a depth buffer: windows alone draw fastest without one.
    hr = device_->BeginScene(HasSceneObjects());
    if (FAILED(hr)) ReportError(hr, "NGRAPHICS");
  }
  if (SUCCEEDED(hr)) {
    hr = device_->Clear(gpu::kClearTarget | gpu::kClearZBuffer, 0xFF000000u, 1.0f, 0);
    if (FAILED(hr)) ReportError(hr, "NGRAPHICS");
    if (SUCCEEDED(hr)) hr = DrawScene();
    if (SUCCEEDED(hr)) hr = DrawWindows();
    // An open scene would make every later frame's BeginScene fail.
    const HRESULT endScene = device_->EndScene();
    if (SUCCEEDED(hr) && FAILED(endScene)) hr = ReportError(endScene, "NGRAPHICS");
  }
  if (SUCCEEDED(hr)) {
    hr = device_->Present();
    if (FAILED(hr)) ReportError(hr, "NGRAPHICS");
  }
  ClearQueues();
  return hr;
}
