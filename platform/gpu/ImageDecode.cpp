#include "platform/gpu/ImageDecode.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace gpu {

bool DecodeImage(std::span<const std::uint8_t> bytes, DecodedImage* image) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) return false;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
  if (!pixels) return false;
  image->width = width;
  image->height = height;
  const std::size_t size = static_cast<std::size_t>(width) * height * 4;
  image->rgba.resize(size);
  std::memcpy(image->rgba.data(), pixels, size);
  stbi_image_free(pixels);
  return true;
}

}  // namespace gpu
