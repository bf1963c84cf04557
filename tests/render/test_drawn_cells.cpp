// Large windows drawn only where they change the frame: the cells of the frame a window's texture
// tiles reach, and the real renderer passing over what draws nothing without changing a pixel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawnCells.h"
#include "tests/render/RendererFixture.h"
#include "tools/datagen/Module.h"
#include "tools/testdata/ArgbTga.h"

namespace {

// R, G, B, A bytes of a transparent picture with an opaque square of side 4 at (x, y).
std::vector<std::uint8_t> Spot(int width, int height, int x, int y) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4, 0);
  for (int row = y; row < y + 4; ++row) {
    for (int column = x; column < x + 4; ++column) bytes[(static_cast<std::size_t>(row) * width + column) * 4 + 3] = 255;
  }
  return bytes;
}

bool SameRects(const std::vector<gpu::PixelRect>& got, const std::vector<gpu::PixelRect>& expected) {
  if (got.size() != expected.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const gpu::PixelRect &a = got[i], &b = expected[i];
    if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
  }
  return true;
}

std::string Text(const std::vector<gpu::PixelRect>& rects) {
  std::string text;
  for (const gpu::PixelRect& r : rects) {
    text += "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
            std::to_string(r.bottom) + "} ";
  }
  return text;
}

// A 128 x 96 frame on a grid of 16 whose rows start at row 8, a window over all of it showing a
// 128 x 96 texture texel for texel (as a layout's window of that size places it).
TEST(DrawnCells, AQuadReachesTheCellsWhereItSamplesTilesThatDraw) {
  const RasterGrid frame{128, 96, 16, 8};
  const QuadMapping quad{-0.5f, 126.5f, -0.5f, 94.5f, 0.0f, 1.0f, 0.0f, 1.0f};
  struct Case {
    const char* what;
    int spotX, spotY;
    std::vector<gpu::PixelRect> rects;
  };
  const Case cases[] = {
      // Tile (2, 0) holds texels 32..47 x 0..15: pixel x samples texel (x + 0.5) * 128 / 127, so the
      // pixels 32..47 sample it, in the cell from column 32; rows are cut at 8 + 16 k, and the cell
      // of rows 8..23 samples rows up to 24.7, in tiles 0 and 1.
      {"a spot inside a tile", 40, 8, {{32, 0, 48, 24}}},
      {"a spot in a tile of the last rows", 100, 70, {{80, 56, 112, 88}}},
      {"spots in two tiles of a row", 8, 8, {{0, 0, 16, 24}, {80, 0, 112, 24}}},
  };
  DrawnCells cells;
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = Spot(128, 96, c.spotX, c.spotY);
    if (c.rects.size() == 2) {
      const std::vector<std::uint8_t> second = Spot(128, 96, 100, 8);
      for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] |= second[i];
    }
    const gpu::TexelTiles tiles(128, 96, bytes.data());
    cells.Begin(frame);
    cells.AddQuad(quad, tiles, gpu::TexelTest::AlphaAboveZero, 128, 96);
    EXPECT_TRUE(SameRects(cells.Rects(), c.rects)) << c.what << ": " << Text(cells.Rects());
    cells.Begin(frame);
    cells.AddQuad(quad, tiles, gpu::TexelTest::All, 128, 96);
    EXPECT_TRUE(SameRects(cells.Rects(), {{0, 0, 128, 96}})) << c.what << ": " << Text(cells.Rects());
  }
}

TEST(DrawnCells, OtherGeometryReachesEveryCellOfItsBounds) {
  DrawnCells cells;
  cells.Begin({128, 96, 16, 0});
  const ScreenVertex turned[4] = {{20, 20, 0, 1, 0, 0, 0}, {40, 25, 0, 1, 0, 1, 0}, {35, 45, 0, 1, 0, 1, 1},
                                  {15, 40, 0, 1, 0, 0, 1}};
  cells.AddBounds(turned, 4);
  EXPECT_TRUE(SameRects(cells.Rects(), {{0, 16, 48, 48}})) << Text(cells.Rects());
  // Bands with the same columns grow into one rectangle; others stay apart.
  const ScreenVertex below[4] = {{100, 70, 0, 1, 0, 0, 0}, {101, 70, 0, 1, 0, 1, 0}, {101, 71, 0, 1, 0, 1, 1},
                                 {100, 71, 0, 1, 0, 0, 1}};
  cells.AddBounds(below, 4);
  EXPECT_TRUE(SameRects(cells.Rects(), {{0, 16, 48, 48}, {96, 64, 112, 80}})) << Text(cells.Rects());
}

// A band's rectangle spans one cell that draws nothing between two that draw (a draw of its own costs
// the rasteriser more than the cell's pixels), not two.
TEST(DrawnCells, ABandBridgesAGapOfOneCell) {
  struct Case {
    const char* what;
    int firstColumn, secondColumn;
    std::vector<gpu::PixelRect> rects;
  };
  const Case cases[] = {
      {"next to each other", 0, 1, {{0, 0, 32, 16}}},
      {"one cell apart", 0, 2, {{0, 0, 48, 16}}},
      {"two cells apart", 0, 3, {{0, 0, 16, 16}, {48, 0, 64, 16}}},
      {"one cell before the last, narrower one", 5, 7, {{80, 0, 120, 16}}},
  };
  // A pixel-sized piece of geometry in the middle of a cell of the frame's one band.
  auto dot = [](int column) {
    const float x = 16.0f * column + 8;
    return std::vector<ScreenVertex>{{x, 8, 0, 1, 0, 0, 0}, {x + 1, 8, 0, 1, 0, 1, 0}, {x + 1, 9, 0, 1, 0, 1, 1},
                                     {x, 9, 0, 1, 0, 0, 1}};
  };
  DrawnCells cells;
  for (const Case& c : cases) {
    cells.Begin({120, 16, 16, 0});
    cells.AddBounds(dot(c.firstColumn).data(), 4);
    cells.AddBounds(dot(c.secondColumn).data(), 4);
    EXPECT_TRUE(SameRects(cells.Rects(), c.rects)) << c.what << ": " << Text(cells.Rects());
  }
}

TEST(DrawnCells, OnlyAnUprightWindowQuadInsideItsTextureIsReadAsOne) {
  const std::uint16_t indices[6] = {0, 2, 1, 0, 3, 2};
  const ScreenVertex upright[4] = {{-0.5f, -0.5f, 0, 1, 0, 0, 0}, {9.5f, -0.5f, 0, 1, 0, 1, 0},
                                   {9.5f, 9.5f, 0, 1, 0, 1, 1}, {-0.5f, 9.5f, 0, 1, 0, 0, 1}};
  QuadMapping quad;
  ASSERT_TRUE(ReadQuadMapping(upright, 4, indices, 6, &quad));
  EXPECT_EQ(quad.right, 9.5f);
  EXPECT_EQ(quad.vBottom, 1.0f);
  struct Case {
    const char* what;
    void (*change)(ScreenVertex* v);
  };
  const Case cases[] = {
      {"turned", [](ScreenVertex* v) { v[1].y += 1.0f; }},
      {"mirrored", [](ScreenVertex* v) { std::swap(v[0].u, v[1].u), std::swap(v[3].u, v[2].u); }},
      {"scrolled past the texture", [](ScreenVertex* v) { v[1].u = v[2].u = 1.25f; }},
      {"in perspective", [](ScreenVertex* v) { v[2].rhw = 0.5f; }},
  };
  for (const Case& c : cases) {
    ScreenVertex v[4];
    std::copy(upright, upright + 4, v);
    c.change(v);
    EXPECT_FALSE(ReadQuadMapping(v, 4, indices, 6, &quad)) << c.what;
  }
  const std::uint16_t other[6] = {0, 1, 2, 0, 2, 3};
  EXPECT_FALSE(ReadQuadMapping(upright, 4, other, 6, &quad));
  EXPECT_FALSE(ReadQuadMapping(upright, 3, indices, 6, &quad));
}

class LargeFrameTest : public RendererTest {
 protected:
  LargeFrameTest() {
    width_ = 256;
    height_ = 192;
  }
};

// Over a white frame: a window showing a transparent texture with one opaque red spot, and a
// window faded out entirely. Each draws only where it changes the frame: the spot's cells, nothing.
TEST_F(LargeFrameTest, LargeWindowsDrawOnlyWhereTheyChangeTheFrame) {
  std::vector<std::uint32_t> spot(256 * 192, 0x00FF0000u);
  for (int y = 150; y < 154; ++y) {
    for (int x = 200; x < 204; ++x) spot[static_cast<std::size_t>(y) * 256 + x] = 0xFFFF0000u;
  }
  datagen::Output(folder_.Path()).Write("Data/Textures/test_spot.tga", testdata::ArgbTga(256, 192, spot));
  Window("test_opaque.fx", "test_white.tga", 0, 0, 256, 192);
  Window("test_blend.fx", "test_spot.tga", 0, 0, 256, 192, 0xFFFFFFFFu, 256, 192);
  Window("test_blend.fx", "test_half.tga", 0, 0, 256, 192, 0x00FFFFFFu, 256, 192);
  Submit();
  const std::uint64_t before = Graphics.GetDevice()->DrawCalls();
  ASSERT_EQ(Graphics.Render(), S_OK);
  // The white frame, one draw for the spot's cells, none for the faded window.
  EXPECT_EQ(Graphics.GetDevice()->DrawCalls() - before, 2u);
  // A window of n texels spans n - 1 pixels: pixel x samples texel (x + 0.5) * 256 / 255.
  for (int y = 149; y < 153; ++y) {
    for (int x = 199; x < 203; ++x) EXPECT_EQ(Rgb(x, y), 0xFF0000u) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{10, 10}, {198, 150}, {203, 151}, {200, 148}, {201, 153}, {254, 190}}) {
    EXPECT_EQ(Rgb(x, y), 0xFFFFFFu) << x << "," << y;
  }
}

}  // namespace

// A large window among many small ones of its batch, all showing the opaque texels of their
// texture's corner on cells two apart: cut into a draw per cell, the batch would set up its
// triangles again for each, so it is drawn whole, once.
TEST_F(LargeFrameTest, ABatchOfManyWindowsIsDrawnWhole) {
  std::vector<std::uint32_t> corner(256 * 192, 0);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) corner[static_cast<std::size_t>(y) * 256 + x] = 0xFFFF0000u;
  }
  datagen::Output(folder_.Path()).Write("Data/Textures/test_corner.tga", testdata::ArgbTga(256, 192, corner));
  Window("test_blend.fx", "test_corner.tga", 0, 0, 256, 192, 0xFFFFFFFFu, 256, 192);
  for (int row = 0; row < 10; ++row) {
    for (int column = row % 2; column < 16; column += 3) {
      Window("test_blend.fx", "test_corner.tga", column * 16 + 4, row * 16 + 4, 3, 3, 0xFFFFFFFFu, 256, 192);
    }
  }
  Submit();
  const std::uint64_t before = Graphics.GetDevice()->DrawCalls();
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(Graphics.GetDevice()->DrawCalls() - before, 1u);
  EXPECT_EQ(Rgb(21, 21), 0xFF0000u);
}
