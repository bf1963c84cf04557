#pragma once
// Rasterises a TrueType face into the engine's bitmap font layout: 16 x 10 cells holding the
// printable ASCII characters (cells 0-95) and the Windows-1251 Cyrillic letters (cells 96-159);
// a glyph's ink starts 2 texels into its cell and is drawn as wide as its width line plus 2, while
// the engine advances the pen by 0.9 of that width.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/datagen/RgbaImage.h"

namespace datagen {

// Ink colours: a vertical gradient over the cell and a shadow one texel down and right, or, for
// text over moving pictures, an outline one texel all round.
struct FontStyle {
  Rgba top;
  Rgba bottom;
  Rgba shadow;
  bool outlined = false;
};

// The menu font's colours, shared by its fonts and by the labels painted on toggle buttons.
constexpr Rgba kMenuTextShadow{0, 6, 16, 200};
constexpr FontStyle kMenuSilver{{255, 255, 255, 255}, {196, 214, 232, 255}, kMenuTextShadow};
constexpr FontStyle kMenuCyan{{170, 250, 255, 255}, {40, 200, 255, 255}, kMenuTextShadow};

struct BitmapFont {
  std::string fontFile;              // the ".fnt" text
  std::vector<RgbaImage> textures;   // one per style, all with the same layout
};

BitmapFont RasterizeFont(std::span<const std::uint8_t> trueType, float pixelHeight,
                         std::span<const FontStyle> styles);

// The Unicode character of a cell, 0 for the unused cell of 0x7F.
std::uint32_t CellCodepoint(int cell);

}  // namespace datagen
