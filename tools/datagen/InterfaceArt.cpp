/*
 * Paints the interface's panels, buttons and pointer into an image the caller has already sized.
 * Panels and buttons are built in layers: a vertical gradient, then frames one texel thick, then
 * bright corner marks. The order matters, because FillGradient overwrites the texels below it,
 * alpha included. The pointer is computed from a polygon instead, with its dark rim laid down
 * before its fill.
 */
#include "tools/datagen/InterfaceArt.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace datagen {
namespace {
constexpr Rgba Edge{40, 210, 255, 235};
constexpr Rgba EdgeBright{150, 245, 255, 255};
constexpr Rgba InnerLine{40, 170, 230, 70};

Rgba Mix(Rgba a, Rgba b, float t) {
  // The difference is taken in int, so it may be negative: from 10 to 4 at t = 0.5 gives 10 - 3 =
  // 7. Clamping t keeps the result between the two ends.
  auto mix = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0f, 1.0f)));
  };
  return Rgba{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

void FillGradient(RgbaImage& image, int x, int y, int width, int height, Rgba top, Rgba bottom) {
  for (int row = 0; row < height; ++row) {
    // The last row reaches the bottom colour exactly: a height of 4 gives t = 0, 1/3, 2/3, 1. A
    // single row takes the top colour instead of dividing by zero.
    const Rgba colour = Mix(top, bottom, height > 1 ? float(row) / float(height - 1) : 0.0f);
    for (int column = 0; column < width; ++column) {
      if (column + x >= 0 && row + y >= 0 && column + x < image.Width() && row + y < image.Height()) {
        image.At(x + column, y + row) = colour;
      }
    }
  }
}

void Frame(RgbaImage& image, int x, int y, int width, int height, Rgba colour) {
  image.FillRect(x, y, width, 1, colour);
  image.FillRect(x, y + height - 1, width, 1, colour);
  // The sides leave out the corner texels, which the top and bottom rows already cover.
  image.FillRect(x, y + 1, 1, height - 2, colour);
  image.FillRect(x + width - 1, y + 1, 1, height - 2, colour);
}

void CornerAccents(RgbaImage& image, int x, int y, int width, int height, int length, Rgba colour) {
  const int right = x + width - 1;
  const int bottom = y + height - 1;
  // Each step extends eight strokes, two from each corner. At i = 0 both strokes of a corner fall
  // on the same texel, which is therefore blended twice.
  for (int i = 0; i < length; ++i) {
    for (const auto& [px, py] : {std::pair{x + i, y}, {x, y + i}, {right - i, y}, {right, y + i},
                                 {x + i, bottom}, {x, bottom - i}, {right - i, bottom}, {right, bottom - i}}) {
      image.Blend(px, py, colour);
    }
  }
}
}  // namespace

void DrawPanel(RgbaImage& image, int x, int y, int width, int height) {
  FillGradient(image, x, y, width, height, Rgba{10, 22, 42, 205}, Rgba{4, 10, 24, 215});
  Frame(image, x, y, width, height, Edge);
  Frame(image, x + 3, y + 3, width - 6, height - 6, InnerLine);
  // The marks take a quarter of the shorter side, at most 12 texels: a side of 40 gives 10, a side
  // of 120 gives 12.
  CornerAccents(image, x, y, width, height, std::min(12, std::min(width, height) / 4), EdgeBright);
}

void DrawButton(RgbaImage& image, int x, int y, int width, int height, ButtonLook look) {
  switch (look) {
    case ButtonLook::Normal:
      FillGradient(image, x, y, width, height, Rgba{18, 40, 68, 215}, Rgba{8, 18, 36, 225});
      Frame(image, x, y, width, height, Rgba{30, 150, 200, 220});
      image.FillRect(x + 1, y + 1, width - 2, 1, Rgba{120, 200, 240, 60});
      break;
    case ButtonLook::Lit:
      FillGradient(image, x, y, width, height, Rgba{24, 92, 140, 235}, Rgba{10, 44, 80, 240});
      Frame(image, x, y, width, height, EdgeBright);
      Frame(image, x + 1, y + 1, width - 2, height - 2, Rgba{60, 220, 255, 120});
      image.FillRect(x + 2, y + 2, width - 4, 1, Rgba{200, 250, 255, 90});
      break;
    case ButtonLook::Pressed:
      // Pressed runs from dark to light, the reverse of the other two looks, and has a dark strip
      // under its top edge where they have a light one, so the button appears sunken.
      FillGradient(image, x, y, width, height, Rgba{4, 26, 48, 245}, Rgba{14, 60, 96, 240});
      Frame(image, x, y, width, height, Edge);
      image.FillRect(x + 1, y + 1, width - 2, 2, Rgba{0, 0, 0, 110});
      break;
  }
  CornerAccents(image, x, y, width, height, std::min(6, std::min(width, height) / 4), EdgeBright);
}

void DrawPointer(RgbaImage& image) {
  // The classic arrow, tip at the top-left texel, filled with a pale cyan gradient and outlined
  // dark so that it reads on every background. Coverage from 4 x 4 samples per texel.
  static constexpr float Outline[][2] = {{0, 0}, {0, 19}, {4.6f, 14.8f}, {8.2f, 22.6f}, {11.2f, 21.3f},
                                         {7.7f, 13.6f}, {13.6f, 13.6f}};
  // Even-odd test: each polygon edge that crosses the sample's row to its right flips the result.
  // For (2, 5) just the edge from (13.6, 13.6) to the tip does so, at x = 5, so the point is
  // inside. The first condition also rules out horizontal edges, so yj - yi is never zero in the
  // division.
  auto inside = [](float x, float y) {
    bool in = false;
    const int count = static_cast<int>(std::size(Outline));
    for (int i = 0, j = count - 1; i < count; j = i++) {
      const float xi = Outline[i][0], yi = Outline[i][1], xj = Outline[j][0], yj = Outline[j][1];
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
  auto coverage = [&](int px, int py, float grow) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
      for (int sx = 0; sx < 4; ++sx) {
        const float x = px + (sx + 0.5f) / 4.0f, y = py + (sy + 0.5f) / 4.0f;
        bool hit = inside(x, y);
        // A grow of 1 also counts samples within reach of the arrow at shifts of 1.0 and 0.5 along
        // either axis, which widens it by about a texel. A grow of 0 skips the loop and leaves the
        // plain shape.
        for (float d = grow; !hit && d > 0.0f; d -= 0.5f) {
          hit = inside(x - d, y) || inside(x + d, y) || inside(x, y - d) || inside(x, y + d);
        }
        hits += hit ? 1 : 0;
      }
    }
    return hits / 16.0f;
  };
  for (int py = 0; py < image.Height(); ++py) {
    for (int px = 0; px < image.Width(); ++px) {
      // The widened dark shape goes first; the gradient arrow over it leaves just the rim showing.
      image.Blend(px, py, Rgba{2, 10, 24, 235}, coverage(px, py, 1.0f));
      image.Blend(px, py, Mix(Rgba{240, 252, 255, 255}, Rgba{110, 225, 255, 255}, py / 22.0f),
                  coverage(px, py, 0.0f));
    }
  }
}

}  // namespace datagen
