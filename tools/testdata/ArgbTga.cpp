/*
 * Unpacks ARGB pixels into an image and encodes it as TGA; a solid texture is a filled array sent
 * through the same path.
 */
#include "tools/testdata/ArgbTga.h"

#include "tools/datagen/RgbaImage.h"

namespace testdata {

std::vector<std::uint8_t> ArgbTga(int width, int height, std::span<const std::uint32_t> argb) {
  datagen::RgbaImage image(width, height);
  // The smaller count wins: surplus pixels are ignored, and missing ones leave their texels as the
  // image was created.
  for (std::size_t i = 0; i < argb.size() && i < static_cast<std::size_t>(width) * height; ++i) {
    const std::uint32_t p = argb[i];
    // For example 0x80FF4020 becomes red 255, green 64, blue 32, alpha 128.
    image.At(static_cast<int>(i % width), static_cast<int>(i / width)) =
        datagen::Rgba{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
                      static_cast<std::uint8_t>(p >> 24)};
  }
  return datagen::EncodeTga(image);
}

std::vector<std::uint8_t> SolidTga(int width, int height, std::uint32_t argb) {
  return ArgbTga(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb));
}

}  // namespace testdata
