/*
 * Loads a font file into memory and blends a line of text into a picture, glyph by glyph. The
 * label painter first sums the advances to find the starting pen position, then walks the text
 * again with the same advances, so the measured and painted widths agree. Font bytes stay cached
 * by face name between calls, and each byte of the text is taken as one character code.
 */
#include "tools/datagen/art/TextArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "stb_truetype.h"

namespace datagen {

std::vector<std::uint8_t> ReadFontFace(const std::string& file) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/" + file, std::ios::binary);
  if (!in) throw std::runtime_error("missing font face " + file + " (package fonts-dejavu-core)");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PaintLabel(RgbaImage& image, const std::string& text, const LabelStyle& style, int cx, int cy) {
  static std::map<std::string, std::vector<std::uint8_t>> faces;
  auto& face = faces[style.face];
  // An empty entry means not loaded yet, so a load that threw is tried again on the next call.
  if (face.empty()) face = ReadFontFace(style.face);
  stbtt_fontinfo font;
  if (!stbtt_InitFont(&font, face.data(), stbtt_GetFontOffsetForIndex(face.data(), 0))) {
    throw std::runtime_error(std::string("cannot read font face ") + style.face);
  }
  const float scale = stbtt_ScaleForPixelHeight(&font, style.pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  // Each glyph is drawn at its own fraction of a texel, with the face's kerning: pens rounded to
  // whole texels leave gaps a texel wider or narrower between letters of a small label.
  const auto advanceAfter = [&font, &text](std::size_t i) {
    int advance = 0, bearing = 0;
    const int code = static_cast<unsigned char>(text[i]);
    stbtt_GetCodepointHMetrics(&font, code, &advance, &bearing);
    if (i + 1 < text.size()) advance += stbtt_GetCodepointKernAdvance(&font, code, static_cast<unsigned char>(text[i + 1]));
    return advance;
  };
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) width += advanceAfter(i) * scale;
  // The descent is negative, so the difference is the full height: pixelHeight 16 at cy 20 gives
  // top 12.
  const float top = cy - (ascent - descent) * scale / 2;
  const int baseline = int(std::lround(top + ascent * scale));
  float pen = cx - width / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int code = static_cast<unsigned char>(text[i]);
    // Floor keeps the fraction in [0, 1) left of the picture too: pen -0.25 gives whole -1 and
    // fraction 0.75.
    const float whole = std::floor(pen);
    int w = 0, h = 0, x0 = 0, y0 = 0;
    unsigned char* ink = stbtt_GetCodepointBitmapSubpixel(&font, scale, scale, pen - whole, 0, code, &w, &h, &x0, &y0);
    const int left = static_cast<int>(whole) + x0, up = baseline + y0;
    // The shadow goes down first, so a glyph's own ink covers it.
    for (int pass = 0; pass < 2; ++pass) {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const float cover = ink[y * w + x] / 255.0f;
          if (cover <= 0) continue;
          if (pass == 0) {
            image.Blend(left + x + 1, up + y + 1, style.shadow, cover);
          } else {
            // The gradient spans each glyph's own bitmap; a single row takes the top colour and
            // avoids dividing by zero.
            const float t = h > 1 ? float(y) / (h - 1) : 0;
            auto mix = [t](std::uint8_t a, std::uint8_t b) {
              return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
            };
            image.Blend(left + x, up + y,
                        Rgba{mix(style.top.r, style.bottom.r), mix(style.top.g, style.bottom.g),
                             mix(style.top.b, style.bottom.b), mix(style.top.a, style.bottom.a)},
                        cover);
          }
        }
      }
    }
    stbtt_FreeBitmap(ink, nullptr);
    pen += advanceAfter(i) * scale;
  }
}

}  // namespace datagen
