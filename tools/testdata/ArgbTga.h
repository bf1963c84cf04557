#pragma once
// Small texture fixtures through the data set's TGA encoder: 32-bit, top row first, from pixels in
// the engine's ARGB colour order.
#include <cstdint>
#include <span>
#include <vector>

namespace testdata {

std::vector<std::uint8_t> ArgbTga(int width, int height, std::span<const std::uint32_t> argb);
std::vector<std::uint8_t> SolidTga(int width, int height, std::uint32_t argb);

}  // namespace testdata
