#include "tools/datagen/PictureFiles.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace datagen {
namespace {
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

const void* Pixels(const RgbaImage& image) { return &image.At(0, 0); }
}  // namespace

std::vector<std::uint8_t> EncodeJpg(const RgbaImage& image, int quality) {
  std::vector<std::uint8_t> bytes;
  if (!stbi_write_jpg_to_func(Append, &bytes, image.Width(), image.Height(), 4, Pixels(image), quality)) {
    throw std::runtime_error("cannot encode a JPG picture");
  }
  return bytes;
}

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
  std::vector<std::uint8_t> bytes;
  if (!stbi_write_png_to_func(Append, &bytes, image.Width(), image.Height(), 4, Pixels(image), image.Width() * 4)) {
    throw std::runtime_error("cannot encode a PNG picture");
  }
  return bytes;
}
}  // namespace datagen
