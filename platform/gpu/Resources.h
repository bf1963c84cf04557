#pragma once
// Device resources: dynamic vertex and index buffers, and textures.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/gpu/DdsCube.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/ImageDecode.h"
#include "platform/gpu/TexelTiles.h"
#include "platform/system/HResult.h"

namespace gpu {

// Told of pixels the driver has taken, so that a caller whose pixels are a mapped file's can let
// their pages go (the driver may read them again later).
using PixelsRead = std::function<void(std::span<const std::uint8_t>)>;

// A dynamic buffer locked whole with discard: the caller writes into memory of the buffer's own,
// and Unlock hands the driver the bytes it says it wrote. Nothing is mapped: with threaded
// dispatch, a map would wait for the driver's thread to finish everything queued before it.
class Buffer {
 public:
  Buffer(std::uint32_t glTarget, std::uint32_t bytes);
  ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  [[nodiscard]] HRESULT Lock(void** data);
  [[nodiscard]] HRESULT Unlock(std::size_t bytesWritten);
  std::uint32_t Size() const { return size_; }
  // Bytes the GPU holds: those of the last Unlock.
  std::size_t ValidBytes() const { return valid_; }
  std::uint32_t Name() const { return name_; }

 private:
  std::uint32_t target_;
  std::uint32_t size_;
  std::uint32_t name_ = 0;
  // Left uninitialised: only the pages a frame writes are ever touched.
  std::unique_ptr<std::uint8_t[]> staging_;
  // The driver's storage, which a software GL clears whole when it is made: it grows with the
  // bytes frames fill, so a frame of a few windows does not pay for the busiest frame's buffer.
  std::size_t stored_ = 0;
  bool locked_ = false;
  std::size_t valid_ = 0;
};

using VertexBuffer = Buffer;
using IndexBuffer = Buffer;

// A 2D texture, 32-bit (B, G, R, A bytes) or R5G6B5. A lockable texture keeps a CPU copy of level 0
// that Unlock uploads and has no other level; textures made from images upload once and build their
// mip chain when first sampled with a mip filter. A cube texture holds six square faces, 32-bit ones
// that build their chains the same way or S3TC blocks with the levels the file gave, and cannot be
// locked.
class Texture {
 public:
  Texture(int width, int height, Format format, bool mipmappable);
  explicit Texture(const DecodedCube& cube);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Format GetFormat() const { return format_; }
  std::uint32_t Name() const { return name_; }
  bool IsCube() const { return cube_; }

  // Level 0 only; pitch in bytes.
  [[nodiscard]] HRESULT LockRect(void** bits, int* pitch);
  [[nodiscard]] HRESULT UnlockRect();
  // Uploads only the top-left width x height of what was written (a video frame in a larger texture).
  [[nodiscard]] HRESULT UnlockRect(int width, int height);
  // Uploads four bytes a texel in that order (top row first) to level 0, in bands of rows each told
  // to `read` once taken, and rebuilds the mip chain if it was built.
  void Upload(const std::uint8_t* pixels, PixelOrder order, const PixelsRead& read = {});
  // Builds the mip chain of a mipmappable texture, once: only a mip filter reads it.
  void EnsureMipChain();
  // Which tiles of a texture made from a picture hold texels that draw; empty for the others.
  const TexelTiles& Tiles() const { return tiles_; }
  void SetTiles(TexelTiles tiles) { tiles_ = std::move(tiles); }

 private:
  int width_, height_;
  Format format_;
  bool mipmappable_;
  bool mipChainBuilt_ = false;
  bool cube_ = false;
  std::uint32_t name_ = 0;
  std::vector<std::uint8_t> staging_;
  bool locked_ = false;
  TexelTiles tiles_;
};

int BytesPerPixel(Format format);

}  // namespace gpu
