#pragma once
// Pictures as the files the game reads besides TGA: JPG for photos and backdrops, PNG for pictures
// with an alpha channel.
#include <cstdint>
#include <vector>

#include "tools/datagen/RgbaImage.h"

namespace datagen {
std::vector<std::uint8_t> EncodeJpg(const RgbaImage& image, int quality);
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);
}  // namespace datagen
