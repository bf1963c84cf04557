/*
 * Composites colours into a picture and serialises it as TGA bytes. FillRect goes through Blend
 * for each pixel, so rectangles are clipped at the edges and translucent colours mix with what is
 * below.
 */
#include "tools/datagen/RgbaImage.h"

#include <algorithm>
#include <cmath>

namespace datagen {

void RgbaImage::Blend(int x, int y, Rgba colour, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float alpha = std::clamp(coverage, 0.0f, 1.0f) * colour.a / 255.0f;
  // Besides saving work, this keeps outAlpha above zero for the division below.
  if (alpha <= 0.0f) return;
  Rgba& under = At(x, y);
  const float underAlpha = under.a / 255.0f;
  // Half-opaque paint over an opaque pixel gives 0.5 + 1 * 0.5 = 1; over an empty pixel it gives
  // 0.5, and dividing by that keeps the paint's colour undimmed.
  const float outAlpha = alpha + underAlpha * (1.0f - alpha);
  auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
    const float value = (top * alpha + bottom * underAlpha * (1.0f - alpha)) / outAlpha;
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
  };
  under = Rgba{mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b),
               static_cast<std::uint8_t>(std::lround(outAlpha * 255.0f))};
}

void RgbaImage::FillRect(int x, int y, int width, int height, Rgba colour) {
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) Blend(column, row, colour);
  }
}

std::vector<std::uint8_t> EncodeTga(const RgbaImage& image) {
  std::vector<std::uint8_t> bytes(18, 0);
  bytes[2] = 2;  // uncompressed true colour
  // Sizes are 16-bit, low byte first: 640 is stored as 128, 2. Neither side may exceed 65535.
  bytes[12] = static_cast<std::uint8_t>(image.Width() & 0xFF);
  bytes[13] = static_cast<std::uint8_t>(image.Width() >> 8);
  bytes[14] = static_cast<std::uint8_t>(image.Height() & 0xFF);
  bytes[15] = static_cast<std::uint8_t>(image.Height() >> 8);
  bytes[16] = 32;
  bytes[17] = 0x28;  // 8 alpha bits, rows from the top
  bytes.reserve(bytes.size() + std::size_t(image.Width()) * image.Height() * 4);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Rgba& p = image.At(x, y);
      // TGA stores blue first.
      bytes.insert(bytes.end(), {p.b, p.g, p.r, p.a});
    }
  }
  return bytes;
}

}  // namespace datagen
