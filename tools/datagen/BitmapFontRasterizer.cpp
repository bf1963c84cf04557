#include "tools/datagen/BitmapFontRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "stb_truetype.h"

namespace datagen {
namespace {
constexpr int Columns = 16;
constexpr int Rows = 10;
constexpr int Cells = Columns * Rows;
constexpr int InkOffset = 2;  // the engine samples a glyph from 2 texels into its cell
constexpr float Advance = 0.9f;

struct Glyph {
  int width = 0;  // drawn width in texels
  int inkX = 0;   // left of the coverage bitmap inside the drawn box
  int inkY = 0;   // top of the coverage bitmap below the cell's top
  int inkWidth = 0;
  int inkHeight = 0;
  std::vector<std::uint8_t> coverage;
};

int NextPowerOfTwo(int value) {
  int result = 1;
  while (result < value) result *= 2;
  return result;
}

Rgba Lerp(Rgba a, Rgba b, float t) {
  auto mix = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return Rgba{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

Glyph RasterizeGlyph(const stbtt_fontinfo& font, float scale, int baseline, std::uint32_t codepoint) {
  Glyph glyph;
  if (codepoint == 0 || stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint)) == 0) return glyph;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&font, static_cast<int>(codepoint), &advance, &bearing);
  // The drawn width is chosen so that the engine's 0.9 advance gives the face's own advance.
  glyph.width = static_cast<int>(std::lround(static_cast<float>(advance) * scale / Advance));
  // The ink's left edge is moved onto a texel edge, so that left stems are crisp.
  int left = 0, bottom = 0, right = 0, top = 0;
  stbtt_GetCodepointBox(&font, static_cast<int>(codepoint), &left, &bottom, &right, &top);
  const float edge = static_cast<float>(left) * scale;
  const float shift = std::round(edge) - edge;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBoxSubpixel(&font, static_cast<int>(codepoint), scale, scale, shift, 0.0f, &x0, &y0, &x1,
                                      &y1);
  glyph.inkWidth = std::max(0, x1 - x0);
  glyph.inkHeight = std::max(0, y1 - y0);
  if (glyph.inkWidth == 0 || glyph.inkHeight == 0) return glyph;
  glyph.inkX = std::max(0, x0);  // ink left of the pen is moved onto it
  glyph.inkY = baseline + y0;
  // The drawn width also sets the advance, so it grows only for ink that does not fit, never for
  // the shadow: growing it for every letter whose ink fills its advance ("r", "t") opened a gap
  // after exactly those letters. A shadow past the box is cut off.
  glyph.width = std::max(glyph.width, glyph.inkX + glyph.inkWidth);
  glyph.coverage.resize(std::size_t(glyph.inkWidth) * glyph.inkHeight);
  stbtt_MakeCodepointBitmapSubpixel(&font, glyph.coverage.data(), glyph.inkWidth, glyph.inkHeight, glyph.inkWidth,
                                    scale, scale, shift, 0.0f, static_cast<int>(codepoint));
  return glyph;
}

// The glyph's coverage moved by (dx, dy) and painted in `ink` (or its gradient over the cell when
// `ink` is null), cut at the glyph's drawn box.
void PaintCoverage(RgbaImage& image, const Glyph& glyph, int left, int top, int cellHeight, int dx, int dy,
                   const FontStyle& style, const Rgba* ink) {
  for (int y = 0; y < glyph.inkHeight; ++y) {
    const int row = glyph.inkY + y;
    const Rgba colour = ink != nullptr ? *ink : Lerp(style.top, style.bottom, float(row) / float(std::max(1, cellHeight - 1)));
    for (int x = std::max(0, -dx - glyph.inkX); x < std::min(glyph.inkWidth, glyph.width - glyph.inkX - dx); ++x) {
      const float coverage = glyph.coverage[std::size_t(y) * glyph.inkWidth + x] / 255.0f;
      image.Blend(left + glyph.inkX + x + dx, top + row + dy, colour, coverage);
    }
  }
}

void PaintGlyph(RgbaImage& image, const Glyph& glyph, int left, int top, int cellHeight,
                const FontStyle& style) {
  // Shadow or outline first, ink over it.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const bool shadow = dx == 1 && dy == 1;
      if (shadow || (style.outlined && (dx != 0 || dy != 0))) {
        PaintCoverage(image, glyph, left, top, cellHeight, dx, dy, style, &style.shadow);
      }
    }
  }
  PaintCoverage(image, glyph, left, top, cellHeight, 0, 0, style, nullptr);
}

std::string FontFile(int textureWidth, int textureHeight, int cellWidth, int cellHeight,
                     const std::vector<Glyph>& glyphs) {
  std::string text;
  char line[64];
  std::snprintf(line, sizeof line, "width\t%d\nheight\t%d\nx\t%d\ny\t%d\n", textureWidth, textureHeight,
                cellWidth, cellHeight);
  text += line;
  for (int cell = 0; cell < Cells; ++cell) {
    std::snprintf(line, sizeof line, "c%d\t%d\n", cell, glyphs[cell].width - 2);
    text += line;
  }
  return text;
}
}  // namespace

std::uint32_t CellCodepoint(int cell) {
  if (cell < 95) return 0x20u + static_cast<std::uint32_t>(cell);
  if (cell == 95) return 0;
  return 0x410u + static_cast<std::uint32_t>(cell - 96);  // Windows-1251 0xC0-0xFF: А-я
}

BitmapFont RasterizeFont(std::span<const std::uint8_t> trueType, float pixelHeight,
                         std::span<const FontStyle> styles) {
  stbtt_fontinfo font;
  if (!stbtt_InitFont(&font, trueType.data(), stbtt_GetFontOffsetForIndex(trueType.data(), 0))) {
    throw std::runtime_error("not a TrueType font");
  }
  // The size is nudged so that the x-height is whole texels: the flat tops of the lower-case
  // letters then fall on a texel edge instead of smearing over two rows.
  float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
  int xLeft = 0, xBottom = 0, xRight = 0, xTop = 0;
  if (stbtt_GetCodepointBox(&font, 'x', &xLeft, &xBottom, &xRight, &xTop) && xTop > 0) {
    const float xHeight = static_cast<float>(xTop) * scale;
    scale *= std::max(1.0f, std::round(xHeight)) / xHeight;
  }
  // The cell holds the tallest ink of the set (accents of capitals included), plus the shadow.
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  int highest = -static_cast<int>(std::ceil(ascent * scale));
  int lowest = static_cast<int>(std::ceil(-descent * scale));
  for (int cell = 0; cell < Cells; ++cell) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const auto codepoint = static_cast<int>(CellCodepoint(cell));
    if (codepoint == 0 || stbtt_FindGlyphIndex(&font, codepoint) == 0) continue;
    stbtt_GetCodepointBitmapBox(&font, codepoint, scale, scale, &x0, &y0, &x1, &y1);
    highest = std::min(highest, y0);
    lowest = std::max(lowest, y1);
  }
  const int baseline = 1 - highest;
  const int cellHeight = baseline + lowest + 2;

  std::vector<Glyph> glyphs;
  int widest = 0;
  for (int cell = 0; cell < Cells; ++cell) {
    glyphs.push_back(RasterizeGlyph(font, scale, baseline, CellCodepoint(cell)));
    widest = std::max(widest, glyphs.back().width);
  }
  const int cellWidth = InkOffset + widest + 1;
  const int textureWidth = NextPowerOfTwo(Columns * cellWidth);
  const int textureHeight = NextPowerOfTwo(Rows * cellHeight);

  BitmapFont result{FontFile(textureWidth, textureHeight, cellWidth, cellHeight, glyphs), {}};
  for (const FontStyle& style : styles) {
    RgbaImage image(textureWidth, textureHeight);
    for (int cell = 0; cell < Cells; ++cell) {
      PaintGlyph(image, glyphs[cell], cellWidth * (cell % Columns) + InkOffset, cellHeight * (cell / Columns),
                 cellHeight, style);
    }
    result.textures.push_back(std::move(image));
  }
  return result;
}

}  // namespace datagen
