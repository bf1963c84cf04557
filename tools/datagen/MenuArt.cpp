/*
 * Paints the menu pictures texel by texel and gathers them in one atlas, and also draws the space
 * backdrop and the emblem. MenuAtlas builds its atlas once, through MakeMenuAtlas, which runs the
 * small painters and the button and panel routines and packs the result last. The backdrop layers
 * hashed value noise, a shaded planet and seeded stars, so a given size and seed repeat the same
 * picture. PaintText renders glyph coverage with stb_truetype and serves both the toggle labels
 * and the emblem.
 */
#include "tools/datagen/MenuArt.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/datagen/BitmapFontRasterizer.h"
#include "tools/datagen/InterfaceArt.h"
#include "tools/datagen/Strings.h"
#include "tools/datagen/art/TextArt.h"

namespace datagen {
namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Clamping comes before the cast because summed light can exceed 255, which would otherwise wrap
// to a dark value.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// Smooth value noise on an integer lattice, hashed from the seed.
float Lattice(int x, int y, unsigned seed) {
  // Unsigned arithmetic makes the wrap-around well defined, and negative lattice coordinates
  // convert to distinct large values.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float ValueNoise(float x, float y, unsigned seed) {
  // floor, not truncation, keeps fx and fy in 0..1 for negative coordinates too, which the
  // planet's bands pass in.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  // The smoothstep weights have zero slope at both ends, so neighbouring lattice cells join
  // without visible creases.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = Lattice(x0, y0, seed), b = Lattice(x0 + 1, y0, seed);
  const float c = Lattice(x0, y0 + 1, seed), d = Lattice(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Sums five octaves of halving weight; the weights add up to 0.96875, so the result stays just
// below 1. Each octave has its own seed, so the layers do not repeat one another.
float Fractal(float x, float y, unsigned seed) {
  float sum = 0, amplitude = 0.5f;
  for (int octave = 0; octave < 5; ++octave) {
    sum += amplitude * ValueNoise(x, y, seed + octave * 101u);
    x *= 2.03f;
    y *= 2.03f;
    amplitude *= 0.5f;
  }
  return sum;
}

RgbaImage Picture(int width, int height, void (*paint)(RgbaImage&)) {
  RgbaImage image(width, height);
  paint(image);
  return image;
}

void PaintLight(RgbaImage& image, int x, bool lit) {
  for (int py = 0; py < 16; ++py) {
    for (int px = 0; px < 22; ++px) {
      const bool edge = px == 0 || py == 0 || px == 21 || py == 15;
      // Brightest in the middle rows and dimmer towards top and bottom: row 7 gives about 0.94,
      // row 1 about 0.28.
      const float glow = 1.0f - std::abs(py - 7.5f) / 9.0f;
      const Rgba colour = edge ? Rgba{40, 150, 200, 230}
                               : lit ? Rgba{Byte(80 + 150 * glow), Byte(200 + 55 * glow), 255, 245}
                                     : Rgba{10, 26, 44, 220};
      image.At(x + px, py) = colour;
    }
  }
}

void PaintCross(RgbaImage& image) {
  for (int py = 0; py < image.Height(); ++py) {
    for (int px = 0; px < image.Width(); ++px) {
      // Distances to the two diagonals; the nearer one decides the stroke. The second diagonal is
      // taken from the width alone, so the picture has to be square for it to meet the corners.
      const float d1 = std::abs(px - py) / 1.4142f, d2 = std::abs(px + py - (image.Width() - 1)) / 1.4142f;
      const float d = std::min(d1, d2);
      // The dark stroke reaches 1.2 texels further than the red one painted over it, which leaves
      // a dark border. The clamped ramps fade over one texel and smooth the edges.
      image.Blend(px, py, Rgba{20, 0, 0, 200}, Clamp01(3.6f - d));
      image.Blend(px, py, Rgba{255, 70, 60, 255}, Clamp01(2.4f - d));
    }
  }
}

void PaintCoin(RgbaImage& image) {
  const float c = (image.Width() - 1) / 2.0f;
  for (int py = 0; py < image.Height(); ++py) {
    for (int px = 0; px < image.Width(); ++px) {
      const float d = std::hypot(px - c, py - c);
      // Runs from 1 at the top-left corner to 0 at the bottom-right, so the gold looks lit from
      // the top left.
      const float shade = Clamp01(1.0f - (px + py) / (4.0f * c));
      image.Blend(px, py, Rgba{110, 70, 0, 255}, Clamp01(c + 0.5f - d));
      image.Blend(px, py, Rgba{Byte(220 + 35 * shade), Byte(170 + 60 * shade), Byte(30 + 60 * shade), 255},
                  Clamp01(c - 1.0f - d));
      // An engraved ring at 55% of the radius: for the 20-texel coin c is 9.5, so it lies about
      // 5.2 texels from the centre.
      image.Blend(px, py, Rgba{130, 84, 10, 255}, Clamp01(1.0f - std::abs(d - c * 0.55f)));
    }
  }
}

// The label in the menu font's face and size, in its colours: cyan under the pointer as "derby_lit".
void AddLabelledButtonLooks(TextureAtlas& atlas, const LabelledButton& button) {
  const struct {
    ButtonLook look;
    const char* suffix;
    FontStyle text;
  } looks[] = {{ButtonLook::Normal, "", kMenuSilver},
               {ButtonLook::Lit, "_lit", kMenuCyan},
               {ButtonLook::Pressed, "_pressed", kMenuCyan}};
  for (const auto& look : looks) {
    RgbaImage image(button.width, kLabelledButtonHeight);
    DrawButton(image, 0, 0, button.width, kLabelledButtonHeight, look.look);
    // For a width of 232 this centres the label on 116 with its baseline on row 21 of 30.
    PaintText(image, "DejaVuSans-Bold.ttf", 21, button.width / 2, kLabelledButtonHeight * 3 / 4 - 1,
              DisplayText(button.key), look.text.top, look.text.bottom);
    atlas.Add(std::string(button.key) + look.suffix, std::move(image));
  }
}

TextureAtlas MakeMenuAtlas() {
  TextureAtlas atlas;
  RgbaImage cursor(32, 32);
  DrawPointer(cursor);
  atlas.Add("cursor", std::move(cursor));
  AddButtonLooks(atlas, "button", 240, 40);
  AddButtonLooks(atlas, "small", 120, 32);
  AddButtonLooks(atlas, "step", 32, 32);
  for (const LabelledButton& button : kLabelledButtons) AddLabelledButtonLooks(atlas, button);
  RgbaImage row(150, 16);
  // The layouts place each "light" at the same pitch and offset of 1, so a lit one covers its
  // unlit twin exactly. The last starts at 126 and ends before 148, inside the row's 150.
  for (int i = 0; i < 6; ++i) PaintLight(row, i * kLightPitch + 1, false);
  atlas.Add("lights_off", std::move(row));
  RgbaImage light(22, 16);
  PaintLight(light, 0, true);
  atlas.Add("light", std::move(light));
  atlas.Add("cross", Picture(24, 24, PaintCross));
  atlas.Add("coin", Picture(20, 20, PaintCoin));
  for (const auto& [width, height] : kMenuPanels) {
    RgbaImage panel(width, height);
    DrawPanel(panel, 0, 0, width, height);
    // The layouts compose the same name from a panel's size, so a size they use must be listed in
    // kMenuPanels.
    atlas.Add("panel_" + std::to_string(width) + "x" + std::to_string(height), std::move(panel));
  }
  atlas.Pack();
  return atlas;
}
}  // namespace

const TextureAtlas& MenuAtlas() {
  static const TextureAtlas atlas = MakeMenuAtlas();
  return atlas;
}

RgbaImage SpaceBackdrop(int width, int height, unsigned seed) {
  RgbaImage image(width, height);
  // The noise spans three lattice cells across any width, so the nebulae keep their shapes when
  // the picture is scaled.
  const float scale = 3.0f / static_cast<float>(width);
  const float planetX = width * 0.80f, planetY = height * 1.02f, planetR = width * 0.36f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float t = static_cast<float>(y) / height;
      float r = 3 + 6 * t, g = 6 + 8 * t, b = 16 + 18 * t;
      const float cloud = Fractal(x * scale, y * scale, seed);
      // Cloud values up to 0.42 leave the sky bare; from about 0.87 the veil is at full strength.
      const float veil = Clamp01((cloud - 0.42f) * 2.2f);
      const float tint = ValueNoise(x * scale * 0.5f, y * scale * 0.5f, seed + 7);
      r += veil * (26 + 30 * tint);
      g += veil * (14 + 30 * (1 - tint));
      b += veil * (52 + 20 * tint);
      const float d = std::hypot(x - planetX, y - planetY);
      if (d < planetR) {
        const float nx = (x - planetX) / planetR, ny = (y - planetY) / planetR;
        // Rebuilds the sphere's surface normal from the disc position; the max guards the root
        // against rounding below zero at the limb.
        const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        const float light = Clamp01(-0.55f * nx - 0.65f * ny + 0.5f * nz);
        const float bands = 0.5f + 0.5f * std::sin(ny * 22 + 3 * Fractal(nx * 3, ny * 9, seed + 3));
        // Assigned rather than added, so the planet hides the nebula behind it; the rim glow is
        // added afterwards and falls on both sides of the limb.
        r = 8 + light * (38 + 18 * bands);
        g = 12 + light * (52 + 14 * bands);
        b = 26 + light * (88 + 10 * bands);
      }
      const float rim = Clamp01(1.0f - std::abs(d - planetR) / 10.0f) * (y < planetY ? 1.0f : 0.0f);
      r += rim * 30;
      g += rim * 110;
      b += rim * 150;
      image.At(x, y) = Rgba{Byte(r), Byte(g), Byte(b), 255};
    }
  }
  // The + 1 keeps seed 0 from starting the xorshift at zero, a state it could never leave.
  unsigned state = seed * 2654435761u + 1;
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  // One star per 900 texels, so 640 x 480 tries 341; those landing on the planet are dropped, not
  // moved.
  const int stars = width * height / 900;
  for (int i = 0; i < stars; ++i) {
    const int x = static_cast<int>(next() % width), y = static_cast<int>(next() % height);
    if (std::hypot(x - planetX, y - planetY) < planetR + 2) continue;
    // Cubing favours faint stars: a draw of 0.5 gives about 0.34, and only draws above roughly
    // 0.84 pass the 0.7 needed for a cross of glow.
    const float brightness = 0.25f + 0.75f * std::pow(static_cast<float>(next() % 1000) / 1000.0f, 3.0f);
    const bool warm = next() % 5 == 0;
    const Rgba colour{Byte(warm ? 255 : 200 * brightness + 55), Byte(warm ? 220 : 220 * brightness + 35), 255, 255};
    image.Blend(x, y, colour, brightness);
    if (brightness > 0.7f) {
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) image.Blend(x + dx, y + dy, colour, 0.35f);
    }
  }
  return image;
}

void PaintText(RgbaImage& image, const char* face, float pixelHeight, int centreX, int baseline, const char* text,
               Rgba top, Rgba bottom) {
  // Keeps the last face loaded, so successive labels in one face read its file once. The font info
  // points into these bytes, so they must stay unchanged while glyphs are drawn.
  static std::vector<std::uint8_t> bytes;
  static std::string loaded;
  if (loaded != face) {
    bytes = ReadFontFace(face);
    loaded = face;
  }
  stbtt_fontinfo font;
  if (!stbtt_InitFont(&font, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
    throw std::runtime_error(std::string("cannot read the font face ") + face);
  }
  const float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
  int width = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font, *c, &advance, &bearing);
    // Each advance is rounded separately, just as the drawing loop does, so the measured width
    // matches the pen's travel and the centring holds.
    width += static_cast<int>(std::lround(advance * scale));
  }
  int pen = centreX - width / 2;
  for (const char* c = text; *c != '\0'; ++c) {
    int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointHMetrics(&font, *c, &advance, &bearing);
    stbtt_GetCodepointBitmapBox(&font, *c, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // Glyphs without ink, such as the space, have an empty box; they are not drawn but still
    // advance the pen.
    if (w > 0 && h > 0) {
      std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
      stbtt_MakeCodepointBitmap(&font, coverage.data(), w, h, w, scale, scale, *c);
      for (int py = 0; py < h; ++py) {
        // y0 is negative above the baseline: the gradient is 0 one pixelHeight above it and 1 from
        // the baseline down. At 21 pixels, a row 15 above the baseline gives 6 / 21, about 0.29.
        const float t = Clamp01((py + y0 + pixelHeight) / pixelHeight);
        const Rgba colour{Byte(top.r + (bottom.r - top.r) * t), Byte(top.g + (bottom.g - top.g) * t),
                          Byte(top.b + (bottom.b - top.b) * t), 255};
        for (int px = 0; px < w; ++px) {
          const float a = coverage[static_cast<std::size_t>(py) * w + px] / 255.0f;
          // The shadow falls two texels right and down, on texels this scan reaches later, so the
          // glyph's own ink is blended over its shadow and never under it.
          image.Blend(pen + x0 + px + 2, baseline + y0 + py + 2, Rgba{0, 4, 12, 255}, a * 0.7f);
          image.Blend(pen + x0 + px, baseline + y0 + py, colour, a);
        }
      }
    }
    pen += static_cast<int>(std::lround(advance * scale));
  }
}

RgbaImage Emblem(int width, int height, bool lit) {
  RgbaImage image(width, height);
  const float glow = lit ? 1.0f : 0.6f;
  // A soft cyan streak behind the name.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float dy = (y - height * 0.55f) / (height * 0.18f);
      const float dx = (x - width * 0.5f) / (width * 0.5f);
      // Gaussian in height and parabolic in width, reaching zero at the left edge; the peak
      // opacity is 0.55 when lit and 0.33 otherwise.
      const float a = std::exp(-dy * dy) * Clamp01(1.0f - dx * dx) * 0.55f * glow;
      image.Blend(x, y, Rgba{40, 190, 255, 255}, a);
    }
  }
  PaintText(image, "DejaVuSans-Bold.ttf", height * 0.62f, width / 2, static_cast<int>(height * 0.74f), "SKYVARRE",
            lit ? Rgba{255, 255, 255, 255} : Rgba{225, 240, 255, 255},
            lit ? Rgba{120, 235, 255, 255} : Rgba{70, 170, 230, 255});
  return image;
}

}  // namespace datagen
