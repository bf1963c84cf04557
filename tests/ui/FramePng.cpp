/*
 * Drops the alpha of each pixel and writes the other three bytes as a PNG through stb_image_write,
 * whose functions are compiled here as static ones, with warnings silenced around the include
 * only.
 */
#include "tests/ui/FramePng.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

bool SaveFramePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint32_t>& argb) {
  std::vector<unsigned char> rgb;
  rgb.reserve(argb.size() * 3);
  for (std::uint32_t pixel : argb) {
    // The cast keeps the low byte, so 0xFF204060 gives 0x20, 0x40 and 0x60.
    rgb.push_back(static_cast<unsigned char>(pixel >> 16));
    rgb.push_back(static_cast<unsigned char>(pixel >> 8));
    rgb.push_back(static_cast<unsigned char>(pixel));
  }
  std::filesystem::create_directories(path.parent_path());
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
