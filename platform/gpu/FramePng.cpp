/*
 * Packs pixels into PNG bytes in memory with stb_image_write and can write a frame to disk from
 * them. SaveFramePng drops the alpha byte, passes the RGB bytes to EncodePng and writes the file
 * only if that gave a picture.
 */
#include "platform/gpu/FramePng.h"

#include <stb_image_write.h>

#include "platform/files/AtomicWrite.h"

namespace gpu {

std::vector<std::uint8_t> EncodePng(std::span<const std::uint8_t> pixels, int width, int height, int channels) {
  std::vector<std::uint8_t> png;
  // width is widened before the product, so a large frame does not overflow int.
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
      pixels.size() != static_cast<std::size_t>(width) * height * channels) {
    return png;
  }
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  // Output already appended is cleared on failure, so callers need to test only for empty.
  if (!stbi_write_png_to_func(append, &png, width, height, channels, pixels.data(), width * channels)) png.clear();
  return png;
}

bool SaveFramePng(const std::string& path, std::span<const std::uint32_t> argb, int width, int height) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height) return false;
  std::vector<std::uint8_t> rgb(argb.size() * 3);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    rgb[i * 3] = static_cast<std::uint8_t>(argb[i] >> 16);
    rgb[i * 3 + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
    rgb[i * 3 + 2] = static_cast<std::uint8_t>(argb[i]);
  }
  const std::vector<std::uint8_t> png = EncodePng(rgb, width, height, 3);
  return !png.empty() && platform::WriteFileAtomically(path, png) == platform::WriteStatus::Ok;
}

}  // namespace gpu
