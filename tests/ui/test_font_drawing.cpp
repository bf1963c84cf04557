// Glyphs drawn at 1:1 show their texels exactly: each screen pixel of a glyph quad takes the texel
// the font's layout puts under it, whatever the cell and the pen position.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Config.h"
#include "engine/core/NLoader.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NFont.h"
#include "platform/system/Window.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWindow.h"
#include "tests/ui/FontFixture.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/RunEnvironment.h"
#include "tools/testdata/ArgbTga.h"

namespace {
constexpr int Width = 640;  // the back buffer of the default settings
constexpr int Height = 480;
constexpr int TextureWidth = 256;
constexpr int TextureHeight = 128;

// Every texel names its own place: red its column, green twice its row.
std::uint32_t Texel(int x, int y) {
  return 0xFF0000FFu | static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y * 2) << 8;
}
}  // namespace

TEST(FontDrawing, EveryGlyphPixelShowsItsOwnTexel) {
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  harness::RunEnvironment environment(folder.Path());
  Config.BitsPerPixel = 32;
  std::vector<std::uint32_t> texels;
  for (int y = 0; y < TextureHeight; ++y) {
    for (int x = 0; x < TextureWidth; ++x) texels.push_back(Texel(x, y));
  }
  WriteFileBytes(folder.Path() / "Data/Textures/probe.tga", testdata::ArgbTga(TextureWidth, TextureHeight, texels));
  WriteFileBytes(folder.Path() / "Data/Interface/Fonts/probe.fnt", FontFile(8));  // cells of 16 x 12, glyphs 10 wide

  HWND window = CreateTestWindow("FontDrawing", Width, Height);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Graphics.Init(window), S_OK);
  {
    std::unique_ptr<CNFont> probe(CNLoader().LoadFont("probe.fnt", "probe.tga", "font.fx", 0));
    ASSERT_NE(probe, nullptr);
    // Glyphs of cells all over the texture, apart from each other, at fractional pens.
    struct Placed { unsigned char c; float x, y; };
    std::vector<Placed> placed;
    for (int i = 0; i < 60; ++i) {
      const auto c = static_cast<unsigned char>(i < 48 ? 0x21 + i * 2 : 0xC0 + (i - 48) * 5);
      placed.push_back({c, 3.3f + static_cast<float>(i % 12) * 25.7f, 2.6f + static_cast<float>(i / 12) * 37.4f});
    }
    for (const Placed& p : placed) EXPECT_EQ(probe->Print(p.x, p.y, std::string(1, static_cast<char>(p.c))), S_OK);
    probe->UpdateCounts();
    EXPECT_EQ(probe->Update(0.0f), S_OK);
    ASSERT_EQ(Graphics.Render(), S_OK);
    std::vector<std::uint32_t> frame;
    Graphics.GetDevice()->ReadBackBuffer(&frame);

    int wrong = 0;
    for (const Placed& p : placed) {
      int column = 0, row = 0;
      EXPECT_TRUE(CNFont::GetGlyphCell(static_cast<char>(p.c), &column, &row));
      const int left = static_cast<int>(p.x), top = static_cast<int>(p.y);
      for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 10; ++x) {
          const std::uint32_t expected = Texel(16 * column + 2 + x, 12 * row + y) & 0xFFFFFFu;
          const std::uint32_t drawn = frame[static_cast<std::size_t>(top + y) * Width + left + x] & 0xFFFFFFu;
          if (drawn != expected && wrong++ < 5) {
            ADD_FAILURE() << "glyph " << int(p.c) << " pixel " << x << "," << y << ": " << std::hex << drawn
                          << " instead of " << expected;
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  Graphics.Release();
}
