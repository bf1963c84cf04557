#pragma once
// Text painted into pictures (labels baked into buttons and the display's digits), from the DejaVu
// faces the fonts use.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/RgbaImage.h"

namespace datagen {

// A DejaVu face from the system's font folder ("DejaVuSans-Bold.ttf"); std::runtime_error when it
// is missing.
std::vector<std::uint8_t> ReadFontFace(const std::string& file);

struct LabelStyle {
  const char* face;
  float pixelHeight;
  Rgba top, bottom;  // a vertical gradient over the ink
  Rgba shadow;       // one texel down and right
};

// Paints the text centred on (cx, cy) in the picture.
void PaintLabel(RgbaImage& image, const std::string& text, const LabelStyle& style, int cx, int cy);

}  // namespace datagen
