/*
 * Draws the pictures of the in-game display and packs them into one atlas. HudAtlas is the entry
 * point: it makes each picture with a helper, adds it under a name and packs at the end, so the
 * caller gets an atlas ready for lookups and writing. Those names are a contract with the layout
 * code, which builds the same strings to find its texels. Shapes come from Fill, which tests
 * sample points against a formula, and are stacked from the outline inwards.
 */
#include "tools/datagen/art/HudArt.h"

#include <cmath>
#include <string>

#include "tools/datagen/InterfaceArt.h"
#include "tools/datagen/art/TextArt.h"

namespace datagen {
namespace {

constexpr Rgba kShadow{0, 4, 12, 210};
constexpr LabelStyle kDigits{"DejaVuSansCondensed-Bold.ttf", 22, {255, 255, 255, 255}, {150, 215, 250, 255}, kShadow};
constexpr LabelStyle kCoinDigits{
    "DejaVuSansCondensed-Bold.ttf", 22, {255, 246, 190, 255}, {255, 186, 60, 255}, kShadow};
constexpr LabelStyle kButtonText{"DejaVuSans-Bold.ttf", 15, {240, 250, 255, 255}, {170, 220, 245, 255}, kShadow};
constexpr LabelStyle kLabel{"DejaVuSansCondensed-Bold.ttf", 12, {255, 220, 200, 255}, {255, 140, 100, 255}, kShadow};

// A shape given by a test of each texel centre, with 4 x 4 samples a texel.
template <typename Inside>
void Fill(RgbaImage& image, Rgba colour, Inside inside) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      int hits = 0;
      // The samples lie at 0.125, 0.375, 0.625 and 0.875 of the texel both ways; a shape that
      // holds 4 of the 16 is blended with a coverage of 0.25, which smooths its edge.
      for (int s = 0; s < 16; ++s) hits += inside(x + (s % 4 + 0.5f) / 4, y + (s / 4 + 0.5f) / 4) ? 1 : 0;
      if (hits) image.Blend(x, y, colour, hits / 16.0f);
    }
  }
}

// The heart curve, point down; its lobes reach 1.23 of its height radius above the centre and the
// point 1 below, 1.13 of its width radius to either side: with its outline it fits the picture
// whole, clear of the edge texels.
RgbaImage Heart() {
  RgbaImage image(18, 16);
  auto heart = [](float grow) {
    return [grow](float x, float y) {
      // v is turned round because rows count downwards while the curve has its lobes at positive
      // v. grow widens both radii, which makes the outline.
      const float u = (x - 9) / (5.8f + grow), v = (8.7f - y) / (5.0f + grow);
      const float q = u * u + v * v - 1;
      return q * q * q - u * u * v * v * v < 0;
    };
  };
  // The outline's radii are 7 and 6.2, so it reaches from about 1.1 to 16.9 across and from 1.1 to
  // 14.9 down in a picture of 18 x 16.
  Fill(image, Rgba{30, 4, 10, 230}, heart(1.2f));
  Fill(image, Rgba{235, 50, 70, 255}, heart(0));
  Fill(image, Rgba{255, 170, 180, 200}, [](float x, float y) { return std::hypot(x - 6, y - 5.5f) < 2.0f; });
  return image;
}

RgbaImage BarFrame(Rgba edge) {
  // The margins match the layout, which puts the fill 4 texels right of and 3 below the frame's
  // corner: 4 + kBarFill + 4 across, 3 + 8 + 3 down.
  RgbaImage image(kBarFill + 8, 14);
  image.FillRect(0, 0, image.Width(), 14, Rgba{4, 10, 24, 190});
  image.FillRect(0, 0, image.Width(), 1, edge);
  image.FillRect(0, 13, image.Width(), 1, edge);
  // The sides leave out the first and last row, so no corner is painted twice.
  image.FillRect(0, 1, 1, 12, edge);
  image.FillRect(image.Width() - 1, 1, 1, 12, edge);
  return image;
}

RgbaImage BarFill(Rgba left, Rgba right) {
  RgbaImage image(kBarFill, 8);
  for (int x = 0; x < kBarFill; ++x) {
    // Dividing by kBarFill - 1 lets the last column reach the right colour exactly.
    const float t = float(x) / (kBarFill - 1);
    for (int y = 0; y < 8; ++y) {
      // The top three rows are brightened; the rest darken from 0.85 at row 3 to 0.65 at row 7.
      const float shine = y < 3 ? 1.25f : 1.0f - 0.05f * y;
      auto mix = [&](std::uint8_t a, std::uint8_t b) {
        // The limit is needed for the bright rows: 255 * 1.25 is about 319, more than a byte
        // holds. b - a is computed as int, so a falling channel works too.
        return static_cast<std::uint8_t>(std::min(255.0f, (a + (b - a) * t) * shine));
      };
      image.At(x, y) = Rgba{mix(left.r, right.r), mix(left.g, right.g), mix(left.b, right.b), 255};
    }
  }
  return image;
}

RgbaImage Icon(int kind) {
  RgbaImage image(20, 20);
  switch (kind) {
    case 0:  // a stack of wrecks: three dark tumbling plates
      for (int i = 0; i < 3; ++i) {
        Fill(image, Rgba{150, 160, 175, 255}, [i](float x, float y) {
          // The plates' centres are (6, 14), (10, 10) and (14, 6), a row climbing to the right.
          // The next line measures along axes turned by the unit vector (0.8, 0.6), which makes
          // each plate a tilted rectangle of 6.4 x 4.
          const float u = x - 6 - i * 4, v = y - 14 + i * 4;
          return std::abs(u * 0.8f + v * 0.6f) < 3.2f && std::abs(-u * 0.6f + v * 0.8f) < 2;
        });
      }
      break;
    case 1:  // a drone
      Fill(image, Rgba{10, 20, 40, 230}, [](float x, float y) { return std::hypot(x - 10, y - 10) < 8; });
      Fill(image, Rgba{200, 220, 240, 255}, [](float x, float y) { return std::hypot(x - 10, y - 10) < 6.5f; });
      Fill(image, Rgba{60, 200, 255, 255}, [](float x, float y) { return std::hypot(x - 11, y - 10) < 2.5f; });
      break;
    default:  // a coin
      Fill(image, Rgba{120, 70, 10, 255}, [](float x, float y) { return std::hypot(x - 10, y - 10) < 8.5f; });
      Fill(image, Rgba{255, 200, 70, 255}, [](float x, float y) { return std::hypot(x - 10, y - 10) < 7; });
      Fill(image, Rgba{255, 240, 160, 255},
           [](float x, float y) { return std::abs(x - 10) < 2 && std::abs(y - 10) < 4.5f; });
      break;
  }
  return image;
}

// Adds the three pictures a layout button needs: "continue", "continue_lit" and
// "continue_pressed", for example. The pressed label sits one texel lower.
void AddButton(TextureAtlas& atlas, const std::string& name, const std::string& label) {
  const std::pair<const char*, ButtonLook> looks[] = {
      {"", ButtonLook::Normal}, {"_lit", ButtonLook::Lit}, {"_pressed", ButtonLook::Pressed}};
  for (const auto& [suffix, look] : looks) {
    RgbaImage image(150, 32);
    DrawButton(image, 0, 0, 150, 32, look);
    PaintLabel(image, label, kButtonText, 75, 16 + (look == ButtonLook::Pressed ? 1 : 0));
    atlas.Add(name + suffix, std::move(image));
  }
}

// The number becomes part of the picture's name, as in "guard2", and the layout builds its window
// name from the same table.
constexpr BossCaption kBossCaptions[] = {
    {2, "EMBER WARDEN"}, {4, "DRIFT DREADNOUGHT"}, {6, "HIVE MOTHER"}, {8, "FRONTIER CITADEL"}, {10, "SWARM FLAGSHIP"},
};

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const BossCaption> BossCaptions() { return kBossCaptions; }

TextureAtlas HudAtlas() {
  TextureAtlas atlas;
  for (int d = 0; d <= 9; ++d) {
    for (const auto& [stem, style] : {std::pair{"digit", &kDigits}, std::pair{"coin_digit", &kCoinDigits}}) {
      // One size for all digits, since the layout stacks the ten digits of a place on one spot.
      RgbaImage image(14, 22);
      PaintLabel(image, std::to_string(d), *style, 7, 11);
      atlas.Add(stem + std::to_string(d), std::move(image));
    }
  }
  atlas.Add("heart", Heart());
  atlas.Add("bar_frame", BarFrame(Rgba{60, 200, 255, 230}));
  atlas.Add("bar_fill", BarFill(Rgba{40, 150, 255, 255}, Rgba{120, 255, 200, 255}));
  atlas.Add("bar_fill_2", BarFill(Rgba{40, 200, 140, 255}, Rgba{190, 255, 160, 255}));
  atlas.Add("boss_frame", BarFrame(Rgba{255, 110, 80, 230}));
  atlas.Add("boss_fill", BarFill(Rgba{200, 30, 40, 255}, Rgba{255, 170, 60, 255}));
  auto caption = [&atlas](const std::string& name, const char* text, int width) {
    RgbaImage image(width, 16);
    PaintLabel(image, text, kLabel, width / 2, 8);
    atlas.Add(name, std::move(image));
  };
  // The layout centres this picture by starting it 45 texels left of the middle, half of this
  // width.
  caption("guard", "GUARDIAN", 90);
  for (const BossCaption& boss : kBossCaptions) caption("guard" + std::to_string(boss.level), boss.name, kCaptionWidth);
  atlas.Add("icon_wreck", Icon(0));
  atlas.Add("icon_drone", Icon(1));
  atlas.Add("icon_coin", Icon(2));
  RgbaImage panel(440, 240);
  DrawPanel(panel, 0, 0, 440, 240);
  atlas.Add("help_panel", std::move(panel));
  AddButton(atlas, "continue", "Continue");
  AddButton(atlas, "hints_off", "Hints: off");
  AddButton(atlas, "hints_on", "Hints: on");
  // Has to come after the last Add, which a packed atlas refuses, and before any rectangle is
  // asked for.
  atlas.Pack();
  return atlas;
}

}  // namespace datagen
