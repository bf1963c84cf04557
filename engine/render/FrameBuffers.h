#pragma once
// A frame's pair of dynamic buffers, locked whole with discard for the fill and unlocked after it.
#include <cstddef>

#include "platform/gpu/Resources.h"

// The index buffer first; it is given back when the vertex buffer cannot be locked.
[[nodiscard]] inline HRESULT LockFrameBuffers(gpu::IndexBuffer& indices, gpu::VertexBuffer& vertices, void** indexMemory,
                                void** vertexMemory) {
  HRESULT hr = indices.Lock(indexMemory);
  if (FAILED(hr)) return hr;
  hr = vertices.Lock(vertexMemory);
  if (FAILED(hr)) (void)indices.Unlock(0);
  return hr;
}

// The vertex buffer, then the index buffer, each with the bytes written; the first failure.
[[nodiscard]] inline HRESULT UnlockFrameBuffers(gpu::IndexBuffer& indices, std::size_t indexBytes, gpu::VertexBuffer& vertices,
                                  std::size_t vertexBytes) {
  const HRESULT vertexResult = vertices.Unlock(vertexBytes);
  const HRESULT indexResult = indices.Unlock(indexBytes);
  return FAILED(vertexResult) ? vertexResult : indexResult;
}
