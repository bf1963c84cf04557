/*
 * Encodes a finished RgbaImage in memory, as JPG through stb_image_write or as PNG through the gpu
 * helper. Both encoders read the image's pixels in place, and a failure in either becomes a
 * std::runtime_error.
 */
#include "tools/datagen/PictureFiles.h"

#include <stb_image_write.h>

#include <stdexcept>

#include "platform/gpu/FramePng.h"

namespace datagen {
namespace {
// The encoder may deliver the file in several pieces, so each call appends.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// The picture's bytes, R, G, B, A per pixel.
static_assert(sizeof(Rgba) == 4);
// Needs at least one pixel, since it takes the address of the first.
const std::uint8_t* Pixels(const RgbaImage& image) { return reinterpret_cast<const std::uint8_t*>(&image.At(0, 0)); }
}  // namespace

std::vector<std::uint8_t> EncodeJpg(const RgbaImage& image, int quality) {
  std::vector<std::uint8_t> bytes;
  // JPG has no alpha channel, so the fourth component is ignored.
  if (!stbi_write_jpg_to_func(Append, &bytes, image.Width(), image.Height(), 4, Pixels(image), quality)) {
    throw std::runtime_error("cannot encode a JPG picture");
  }
  return bytes;
}

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
  const std::size_t size = static_cast<std::size_t>(image.Width()) * image.Height() * 4;
  std::vector<std::uint8_t> bytes = gpu::EncodePng({Pixels(image), size}, image.Width(), image.Height(), 4);
  if (bytes.empty()) throw std::runtime_error("cannot encode a PNG picture");
  return bytes;
}
}  // namespace datagen
