/*
 * Moves vertex, index and texel data from CPU memory into GL objects. Buffers and lockable
 * textures work alike: a lock hands out a staging block kept for later locks, and the unlock
 * copies its filled part to GL. Textures made from pictures bypass staging through Upload, and
 * cubes are filled whole in their constructor. Except for block-compressed cubes, a texture starts
 * with level 0 alone; once EnsureMipChain has built the rest, later changes to level 0 regenerate
 * it.
 */
#include "platform/gpu/Resources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>

namespace gpu {
namespace {
constexpr std::size_t kLeastStoredBytes = 64 << 10;
constexpr std::size_t kUploadBandBytes = 1 << 20;
}  // namespace

Buffer::Buffer(std::uint32_t glTarget, std::uint32_t bytes) : target_(glTarget), size_(bytes) {
  glGenBuffers(1, &name_);
}

Buffer::~Buffer() { glDeleteBuffers(1, &name_); }

HRESULT Buffer::Lock(void** data) {
  if (locked_) return E_FAIL;
  // The block survives Unlock and is not cleared, so a new lock still shows old bytes; the caller
  // writes from the start again, since Unlock uploads from offset 0.
  if (!staging_) staging_.reset(new std::uint8_t[size_]);
  locked_ = true;
  *data = staging_.get();
  return S_OK;
}

HRESULT Buffer::Unlock(std::size_t bytesWritten) {
  if (!locked_) return E_FAIL;
  locked_ = false;
  // A count above the buffer's size is cut to it, so the upload never reads past staging.
  valid_ = std::min<std::size_t>(bytesWritten, size_);
  glBindBuffer(target_, name_);
  if (valid_ == 0) return S_OK;
  // Storage is made when bytes first come, and grows by doubling: a buffer never filled costs
  // nothing, and the frames that grow it are few.
  if (valid_ > stored_) {
    // 70,000 bytes round up to 131,072, 10 bytes are lifted to 65,536, and a buffer of 100,000
    // stops at 100,000.
    stored_ = std::min<std::size_t>(std::max(std::bit_ceil(valid_), kLeastStoredBytes), size_);
    // This drops the old contents, which is harmless because the whole valid range is uploaded
    // next.
    glBufferData(target_, static_cast<GLsizeiptr>(stored_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(target_, 0, static_cast<GLsizeiptr>(valid_), staging_.get());
  return S_OK;
}

int BytesPerPixel(Format format) { return format == Format::R5G6B5 ? 2 : 4; }

namespace {

// Uploads bind on a unit no stage draws from, so the stages keep what the pipeline bound.
void BindForUpload(std::uint32_t texture, GLenum target = GL_TEXTURE_2D) {
  // The stages use units 0 and 1, so this is unit 2. It stays active afterwards: code that binds
  // for a stage must select its unit first.
  glActiveTexture(GL_TEXTURE0 + kStageCount);
  glBindTexture(target, texture);
}

}  // namespace

Texture::Texture(int width, int height, Format format, bool mipmappable)
    : width_(width), height_(height), format_(format), mipmappable_(mipmappable) {
  glGenTextures(1, &name_);
  BindForUpload(name_);
  if (format_ == Format::R5G6B5) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // X8R8G8B8 has no alpha: it reads as opaque whatever the fourth byte holds.
    if (format_ == Format::X8R8G8B8) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
  }
  // GL's default maximum level is 1000; with only level 0 present, a mip filter would find the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

Texture::Texture(const DecodedCube& cube)
    : width_(cube.size),
      height_(cube.size),
      format_(Format::A8R8G8B8),
      mipmappable_(cube.compression == BlockCompression::None),
      cube_(true) {
  glGenTextures(1, &name_);
  BindForUpload(name_, GL_TEXTURE_CUBE_MAP);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (cube.compression == BlockCompression::None) {
    for (int face = 0; face < 6; ++face) {
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, cube.size, cube.size, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, cube.faces[face].data());
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, 0);
    return;
  }
  // DXT1's fourth colour of the three-colour mode is transparent, as the format means it.
  const GLenum internal = cube.compression == BlockCompression::Dxt1   ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
                          : cube.compression == BlockCompression::Dxt3 ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                                       : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
  for (int face = 0; face < 6; ++face) {
    const std::uint8_t* level = cube.faces[face].data();
    for (int index = 0; index < cube.levels; ++index) {
      // Each level halves the side: 256 at index 2 gives 64. A face's levels lie back to back,
      // largest first.
      const auto side = static_cast<std::uint32_t>(cube.size) >> index;
      const std::size_t bytes = CompressedLevelBytes(cube.compression, side);
      glCompressedTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, index, internal, static_cast<GLsizei>(side),
                             static_cast<GLsizei>(side), 0, static_cast<GLsizei>(bytes), level);
      level += bytes;
    }
  }
  // The chain is the file's, and ends where the file's does.
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, cube.levels - 1);
}

Texture::~Texture() {
  if (name_) glDeleteTextures(1, &name_);
}

HRESULT Texture::LockRect(void** bits, int* pitch) {
  if (locked_ || cube_) return E_FAIL;
  const int bytes = BytesPerPixel(format_);
  // Zeroed at the first lock only; later locks see the texels written before, so a caller may
  // change just some of them.
  if (staging_.empty()) staging_.assign(static_cast<std::size_t>(width_) * height_ * bytes, 0);
  locked_ = true;
  *bits = staging_.data();
  *pitch = width_ * bytes;
  return S_OK;
}

HRESULT Texture::UnlockRect() { return UnlockRect(width_, height_); }

HRESULT Texture::UnlockRect(int width, int height) {
  if (!locked_) return E_FAIL;
  locked_ = false;
  width = std::clamp(width, 0, width_);
  height = std::clamp(height, 0, height_);
  BindForUpload(name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Staging rows are always the full texture width apart. For a 640-wide frame in a 1024-wide
  // texture, GL reads 640 texels and steps 1024 to the next row.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
  if (format_ == Format::R5G6B5) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, staging_.data());
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, staging_.data());
  }
  // Back to tightly packed rows, which the constructors and Upload count on.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (mipChainBuilt_) glGenerateMipmap(GL_TEXTURE_2D);
  return S_OK;
}

void Texture::Upload(const std::uint8_t* pixels, PixelOrder order, const PixelsRead& read) {
  if (cube_) return;
  BindForUpload(name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // B, G, R, A is the order the storage was made in: the driver copies those texels unconverted.
  const GLenum layout = order == PixelOrder::Bgra ? GL_BGRA : GL_RGBA;
  // GL is done with client memory when the call returns.
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  // A 2048-wide texture has 8,192-byte rows, so 128 go in a band and 300 rows go as 128, 128 and
  // 44. At least one row keeps the loop advancing.
  const int bandRows = static_cast<int>(std::max<std::size_t>(1, kUploadBandBytes / rowBytes));
  for (int top = 0; top < height_; top += bandRows) {
    const int rows = std::min(bandRows, height_ - top);
    const std::uint8_t* band = pixels + static_cast<std::size_t>(top) * rowBytes;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width_, rows, layout, GL_UNSIGNED_BYTE, band);
    if (read) read({band, static_cast<std::size_t>(rows) * rowBytes});
  }
  if (mipChainBuilt_) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::EnsureMipChain() {
  if (!mipmappable_ || mipChainBuilt_) return;
  const GLenum target = cube_ ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
  BindForUpload(name_, target);
  // Lifts the limit of 0 set at creation, and must come first: glGenerateMipmap fills no level
  // beyond the maximum.
  glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, 1000);
  glGenerateMipmap(target);
  mipChainBuilt_ = true;
}

}  // namespace gpu
