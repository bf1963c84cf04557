#include "platform/gpu/FramePng.h"

#include <stb_image_write.h>

#include <vector>

#include "platform/files/AtomicWrite.h"

namespace gpu {

bool SaveFramePng(const std::string& path, std::span<const std::uint32_t> argb, int width, int height) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height) return false;
  std::vector<std::uint8_t> rgb(argb.size() * 3);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    rgb[i * 3] = static_cast<std::uint8_t>(argb[i] >> 16);
    rgb[i * 3 + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
    rgb[i * 3 + 2] = static_cast<std::uint8_t>(argb[i]);
  }
  std::vector<std::uint8_t> png;
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) return false;
  return platform::WriteFileAtomically(path, png) == platform::WriteStatus::Ok;
}

}  // namespace gpu
