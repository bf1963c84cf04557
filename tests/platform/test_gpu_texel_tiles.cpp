// Which tiles of a picture hold texels that change the frame, and which texels and vertex colours
// change it under the states an effect sets.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gpu/DeviceStates.h"
#include "platform/gpu/TexelTiles.h"

namespace {
using namespace gpu;

// R, G, B, A bytes of a transparent black picture with one texel set.
std::vector<std::uint8_t> OneTexel(int width, int height, int x, int y, std::uint32_t rgba) {
  // Zero bytes fail both the alpha test and the any-channel test, so under those two every tile
  // that draws owes it to the one texel set below.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4, 0);
  // The value reads 0xRRGGBBAA from the top byte down: k = 0 shifts by 24 and gives red, k = 3
  // shifts by 0 and gives alpha. So 0x000000FF is opaque black, bytes 0, 0, 0, 255.
  for (int k = 0; k < 4; ++k) bytes[(static_cast<std::size_t>(y) * width + x) * 4 + k] = (rgba >> (24 - 8 * k)) & 255;
  return bytes;
}

// The tiles of a 48 x 32 picture (3 x 2 tiles) that draw, row by row, as a string of 0 and 1.
std::string Drawing(const TexelTiles& tiles, TexelTest test) {
  // With three columns, the tile at (column, row) is digit row * 3 + column: "010010" means the
  // middle tile of both rows.
  std::string drawing;
  for (int row = 0; row < tiles.Rows(); ++row) {
    for (int column = 0; column < tiles.Columns(); ++column) drawing += tiles.Draws(column, row, test) ? '1' : '0';
  }
  return drawing;
}

// Tiles are 16 texels a side, and a texel also counts for a neighbouring tile whose edge is at
// most two texels away. The reach wraps round the picture, as a repeating texture is sampled.
TEST(TexelTiles, ATileDrawsWhereAFilteredSampleInItMayReadATexelThatDraws) {
  struct Case {
    const char* what;
    int x, y;
    std::uint32_t rgba;
    const char* alphaAboveZero;
    const char* anyChannel;
  };
  // Column 17 is two from column 15, the last of tile 0, so both tiles draw; column 18 is three
  // away and only its own does. The corner (0, 0) wraps left to column 2 and up to row 1, which
  // gives four tiles. Row 8 is far from both horizontal edges, so those cases test columns alone.
  const Case cases[] = {
      {"inside the middle tile", 24, 8, 0x000000FFu, "010000", "010000"},
      {"colour without alpha", 24, 8, 0xFF000000u, "000000", "010000"},
      {"alpha 1", 24, 8, 0x00000001u, "010000", "010000"},
      {"two texels into the next tile", 17, 8, 0x000000FFu, "110000", "110000"},
      {"three texels into the next tile", 18, 8, 0x000000FFu, "010000", "010000"},
      {"on the last column of a tile", 31, 8, 0x000000FFu, "011000", "011000"},
      {"a corner, read across the edges", 0, 0, 0x000000FFu, "101101", "101101"},
      {"at the bottom of the first row", 20, 15, 0x000000FFu, "010010", "010010"},
  };
  for (const Case& c : cases) {
    const auto bytes = OneTexel(48, 32, c.x, c.y, c.rgba);
    const TexelTiles tiles(48, 32, bytes.data());
    // The expected strings have six digits, so the grid must be 3 x 2 before they can be compared.
    ASSERT_EQ(tiles.Columns(), 3);
    ASSERT_EQ(tiles.Rows(), 2);
    EXPECT_EQ(Drawing(tiles, TexelTest::AlphaAboveZero), c.alphaAboveZero) << c.what;
    EXPECT_EQ(Drawing(tiles, TexelTest::AnyChannelAboveZero), c.anyChannel) << c.what;
    // This test ignores the content: even wholly transparent tiles count as drawing.
    EXPECT_EQ(Drawing(tiles, TexelTest::All), "111111") << c.what;
  }
}

TEST(TexelTiles, APictureWithAnOddSideOrNoneHasNoTiles) {
  // 17 x 16 and 16 x 17 need the same 1088 bytes and 16 x 16 needs fewer, so one buffer serves all
  // three sizes.
  const auto bytes = OneTexel(17, 16, 0, 0, 0x000000FFu);
  EXPECT_TRUE(TexelTiles(17, 16, bytes.data()).Empty());
  EXPECT_TRUE(TexelTiles(16, 17, bytes.data()).Empty());
  EXPECT_TRUE(TexelTiles().Empty());
  // The same bytes with both sides a multiple of 16 do give tiles, so it is the size that empties
  // the others.
  EXPECT_FALSE(TexelTiles(16, 16, bytes.data()).Empty());
}

// The states of the effects a window is drawn with, then one change each.
TEST(TexelTiles, TheStatesSayWhichTexelsAndVertexColoursDraw) {
  // The texture and the vertex colour are judged apart: each expected test says what one of them
  // must pass to change the frame, whatever the other holds. All means that no value of it can be
  // ruled out.
  struct Case {
    const char* what;
    std::uint32_t srcBlend, destBlend;
    std::uint32_t colourOp, alphaOp;
    TexelTest texels, colours;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*change)(DeviceStates&);
  };
  auto none = [](DeviceStates&) {};
  // A source leaves the frame alone when it adds nothing and the destination factor is one. With
  // SrcAlpha and InvSrcAlpha, alpha 0 gives 0 * source + 1 * frame; with One and InvSrcAlpha the
  // colour must be zero too. Modulate carries a zero from either side to the result, Add does not,
  // and SelectArg1 drops the other argument.
  const Case cases[] = {
      {"blended by alpha", blend::SrcAlpha, blend::InvSrcAlpha, top::Modulate, top::Modulate, TexelTest::AlphaAboveZero,
       TexelTest::AlphaAboveZero, none},
      {"added by alpha", blend::SrcAlpha, blend::One, top::Modulate, top::Modulate, TexelTest::AlphaAboveZero,
       TexelTest::AlphaAboveZero, none},
      {"premultiplied", blend::One, blend::InvSrcAlpha, top::Modulate, top::Modulate, TexelTest::AnyChannelAboveZero,
       TexelTest::AnyChannelAboveZero, none},
      {"added", blend::One, blend::One, top::Modulate, top::Modulate, TexelTest::AnyChannelAboveZero,
       TexelTest::AnyChannelAboveZero, none},
      {"the texture's colour alone", blend::One, blend::One, top::SelectArg1, top::Modulate,
       TexelTest::AnyChannelAboveZero, TexelTest::All, none},
      {"the vertex alpha alone", blend::SrcAlpha, blend::InvSrcAlpha, top::Modulate, top::Disable, TexelTest::All,
       TexelTest::AlphaAboveZero, none},
      {"the stage off", blend::SrcAlpha, blend::InvSrcAlpha, top::Disable, top::SelectArg1, TexelTest::All,
       TexelTest::AlphaAboveZero, none},
      {"the texture added", blend::SrcAlpha, blend::InvSrcAlpha, top::Modulate, top::Add, TexelTest::All,
       TexelTest::All, none},
      {"replacing the frame", blend::SrcAlpha, blend::Zero, top::Modulate, top::Modulate, TexelTest::All,
       TexelTest::All, none},
      {"blending off", blend::SrcAlpha, blend::InvSrcAlpha, top::Modulate, top::Modulate, TexelTest::All,
       TexelTest::All, [](DeviceStates& s) { s.render[static_cast<int>(RenderState::AlphaBlendEnable)] = 0; }},
      {"subtracted", blend::SrcAlpha, blend::InvSrcAlpha, top::Modulate, top::Modulate, TexelTest::All, TexelTest::All,
       [](DeviceStates& s) { s.render[static_cast<int>(RenderState::BlendOp)] = blendop::RevSubtract; }},
      {"a mip filter", blend::SrcAlpha, blend::InvSrcAlpha, top::Modulate, top::Modulate, TexelTest::All,
       TexelTest::All, [](DeviceStates& s) { s.sampler[0][static_cast<int>(SamplerState::MipFilter)] = filter::Point; }},
      {"a second stage", blend::SrcAlpha, blend::InvSrcAlpha, top::Modulate, top::Modulate, TexelTest::All,
       TexelTest::All, [](DeviceStates& s) { s.stage[1][static_cast<int>(StageState::ColorOp)] = top::Add; }},
      {"other coordinates", blend::SrcAlpha, blend::InvSrcAlpha, top::Modulate, top::Modulate, TexelTest::All,
       TexelTest::All, [](DeviceStates& s) { s.stage[0][static_cast<int>(StageState::TexCoordIndex)] = 1; }},
  };
  for (const Case& c : cases) {
    // Fresh states for each case, so that one case's change can't reach the next.
    DeviceStates s;
    s.SetDefaults(false);
    s.render[static_cast<int>(RenderState::AlphaBlendEnable)] = 1;
    s.render[static_cast<int>(RenderState::SrcBlend)] = c.srcBlend;
    s.render[static_cast<int>(RenderState::DestBlend)] = c.destBlend;
    s.stage[0][static_cast<int>(StageState::ColorOp)] = c.colourOp;
    // Argument 1 is the texture and argument 2 the vertex colour in both operations, so SelectArg1
    // in the table means the texture.
    s.stage[0][static_cast<int>(StageState::ColorArg1)] = ta::Texture;
    s.stage[0][static_cast<int>(StageState::ColorArg2)] = ta::Diffuse;
    s.stage[0][static_cast<int>(StageState::AlphaOp)] = c.alphaOp;
    s.stage[0][static_cast<int>(StageState::AlphaArg1)] = ta::Texture;
    s.stage[0][static_cast<int>(StageState::AlphaArg2)] = ta::Diffuse;
    // The change comes last because it overrides states set above, such as AlphaBlendEnable in
    // "blending off".
    c.change(s);
    EXPECT_EQ(TexelsThatDraw(s), c.texels) << c.what;
    EXPECT_EQ(VertexColoursThatDraw(s), c.colours) << c.what;
  }
}

// Vertex colours are packed with alpha in the top byte, unlike the texel values given to OneTexel.
// White with alpha 0 therefore fails the alpha test, while 0x01000000 passes with the smallest
// alpha there is.
TEST(TexelTiles, AColourPassesTheTestItsBlendingSets) {
  EXPECT_TRUE(ColourDraws(TexelTest::All, 0));
  EXPECT_FALSE(ColourDraws(TexelTest::AlphaAboveZero, 0x00FFFFFFu));
  EXPECT_TRUE(ColourDraws(TexelTest::AlphaAboveZero, 0x01000000u));
  EXPECT_FALSE(ColourDraws(TexelTest::AnyChannelAboveZero, 0));
  EXPECT_TRUE(ColourDraws(TexelTest::AnyChannelAboveZero, 0x00000001u));
}

}  // namespace
