/*
 * Checks how CNFont maps characters to cells of a 16-column texture, measures text, builds glyph
 * quads and takes its metrics from a file. Fonts come from UniformFont, which gives each cell one
 * width, or from Load, which writes the text as a font file and reads it through CNLoader. After
 * Print or ClearText the tests call UpdateCounts before they read the vertex and index counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/NLoader.h"
#include "engine/ui/NFont.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/FontFixture.h"

namespace {
// Gives null when the loader rejects the text; otherwise the caller owns the font.
std::unique_ptr<CNFont> Load(const std::string& text) {
  TempFolder folder;
  folder.Write("Data/Interface/Fonts/f.fnt", text);
  CNLoader loader;
  return std::unique_ptr<CNFont>(loader.LoadFont("f.fnt", "f.tga", "font.fx", 0));
}

std::unique_ptr<CNFont> UniformFont(float width) {
  auto font = std::make_unique<CNFont>(0);
  font->SetMetrics(16.0f, 12.5f, 256, 128);
  for (int cell = 0; cell < CNFont::CellCount; ++cell) font->SetGlyphWidth(cell % 16, cell / 16, width);
  return font;
}
}  // namespace

TEST(Font, CharactersMapOntoTheirCells) {
  struct Case { unsigned char c; int column, row; };
  // The cells fit code minus 0x20 up to 0x7F and code minus 0x60 from 0x80 on. 0x41 gives 33,
  // which is column 1 of row 2; 0xC0 gives 96, column 0 of row 6. 0x80 gives 32, the cell it
  // shares with 0x40.
  const Case cases[] = {{0x20, 0, 0}, {0x41, 1, 2}, {0x7F, 15, 5}, {0xC0, 0, 6}, {0xDF, 15, 7},
                        {0xFF, 15, 9}, {0xA8, 8, 4}, {0x80, 0, 2}};
  for (const Case& c : cases) {
    int column = -1, row = -1;
    ASSERT_TRUE(CNFont::GetGlyphCell(static_cast<char>(c.c), &column, &row)) << int(c.c);
    EXPECT_EQ(column, c.column) << int(c.c);
    EXPECT_EQ(row, c.row) << int(c.c);
  }
  int column = 0, row = 0;
  for (char control : {'\0', '\t', '\x1f'}) EXPECT_FALSE(CNFont::GetGlyphCell(control, &column, &row));
}

TEST(Font, GlyphsAreDrawnFullWidthButAdvanceNineTenths) {
  auto font = UniformFont(8.0f);
  // Measuring adds the full widths, 8 + 8, although the pen moves only 7.2 per glyph when
  // printing.
  EXPECT_FLOAT_EQ(font->MeasureText("ab"), 16.0f);
  EXPECT_EQ(font->Print(10.0f, 20.0f, "AB"), S_OK);
  font->UpdateCounts();
  // Each glyph takes four vertices and six indices.
  ASSERT_EQ(font->GetVertexCount(), 8);
  ASSERT_EQ(font->GetIndexCount(), 12);
  const ScreenVertex* v = font->GetVertices();
  EXPECT_FLOAT_EQ(v[0].x, 10.0f);
  EXPECT_FLOAT_EQ(v[1].x, 18.0f);
  EXPECT_FLOAT_EQ(v[2].y, 32.0f);  // floor(20 + 12.5)
  EXPECT_FLOAT_EQ(v[4].x, 17.0f);  // floor(10 + 7.2)
  EXPECT_FLOAT_EQ(v[5].x, 25.0f);  // floor(17.2 + 8)
  // 'A' is column 1, row 2: its ink starts 2 texels into the cell; v spans the unrounded height.
  EXPECT_FLOAT_EQ(v[0].u, 18.0f / 256.0f);
  EXPECT_FLOAT_EQ(v[1].u, 26.0f / 256.0f);
  EXPECT_FLOAT_EQ(v[0].v, 24.0f / 128.0f);
  EXPECT_FLOAT_EQ(v[3].v, 36.5f / 128.0f);
  const std::uint16_t* i = font->GetIndices();
  // The two triangles of a quad share the edge from vertex 0 to vertex 2; the second glyph repeats
  // the pattern shifted by 4.
  EXPECT_EQ(std::vector<std::uint16_t>(i, i + 12), (std::vector<std::uint16_t>{0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}));
}

TEST(Font, ControlBytesDrawNothingAndTakeNoRoom) {
  auto font = UniformFont(8.0f);
  EXPECT_FLOAT_EQ(font->MeasureText("a\tb\x01"), 16.0f);
  EXPECT_EQ(font->Print(0.0f, 0.0f, "a\tb"), S_OK);
  font->UpdateCounts();
  ASSERT_EQ(font->GetVertexCount(), 8);
  // 'b' starts at floor(7.2), right after 'a', so the tab did not move the pen.
  EXPECT_FLOAT_EQ(font->GetVertices()[4].x, 7.0f);
  font->ClearText();
  font->UpdateCounts();
  EXPECT_EQ(font->GetIndexCount(), 0);
  EXPECT_EQ(font->GetVertexCount(), 0);
}

TEST(Font, FilesGiveTheirMetricsOrNoFont) {
  auto good = Load(FontFile(6));
  ASSERT_NE(good, nullptr);
  EXPECT_FLOAT_EQ(good->GetCellHeight(), 12.0f);
  EXPECT_FLOAT_EQ(good->MeasureText("x"), 8.0f);  // the file's value plus 2
  EXPECT_EQ(good->GetTextureName(0), "f.tga");
  EXPECT_EQ(good->GetEffect(), "font.fx");
  EXPECT_EQ(good->GetName(), "font");

  // Each of these breaks one rule: keys match by case, all four metrics must be there, and a tab,
  // not a space, parts key from value.
  EXPECT_EQ(Load(FontFile(6, "Width\t256\nheight\t128\nx\t16\ny\t12\n")), nullptr);
  EXPECT_EQ(Load("width\t256\nheight\t128\nx\t16\n"), nullptr);
  EXPECT_EQ(Load(""), nullptr);
  EXPECT_EQ(Load("width 256\nheight\t128\nx\t16\ny\t12\n"), nullptr);
  TempFolder empty;
  CNLoader loader;
  EXPECT_EQ(loader.LoadFont("missing.fnt", "m.tga", "font.fx", 0), nullptr);
}

TEST(Font, WidthLinesAreReadLeniently) {
  struct Case { std::string file; const char* text; float width; };
  // A width is the file's number plus 2, and an unreadable number or nan counts as 0. 1e30 is held
  // to 16384 before the 2 is added, while -50 gives -48 and ends at 0.
  const Case cases[] = {
      {"width\t256\r\nheight\t128\r\n// note\r\nx\t16\r\ny\t12\r\nc0\t4\r\n", " ", 6.0f},
      {"width\t256\nheight\t128\nx\t16\ny\t12\n\t5\n", " ", 2.0f},     // no tab left after trimming
      {"width\t256\nheight\t128\nx\t16\ny\t12\nc0\t4\n", "!", 0.0f},   // short file: later cells 0
      {"width\t256\nheight\t128\nx\t16\ny\t12\nc0\tnan\n", " ", 2.0f},
      {"width\t256\nheight\t128\nx\t16\ny\t12\nc0\t1e30\n", " ", 16386.0f},
      {"width\t256\nheight\t128\nx\t16\ny\t12\nc0\t-50\n", " ", 0.0f},
  };
  for (const Case& c : cases) {
    auto font = Load(c.file);
    ASSERT_NE(font, nullptr) << c.file;
    EXPECT_FLOAT_EQ(font->MeasureText(c.text), c.width) << c.file;
  }
}

TEST(Font, AFrameHoldsAtMostTheGlyphsSixteenBitIndicesReach) {
  auto font = UniformFont(1.0f);
  // 65536 vertices make 16384 glyphs, so the last 3616 characters are dropped, and Print still
  // reports success.
  EXPECT_EQ(font->Print(0.0f, 0.0f, std::string(20000, 'a')), S_OK);
  font->UpdateCounts();
  EXPECT_EQ(font->GetVertexCount(), 65536);
  const std::uint16_t* indices = font->GetIndices();
  int highest = 0;
  for (int i = 0; i < font->GetIndexCount(); ++i) highest = std::max<int>(highest, indices[i]);
  EXPECT_EQ(highest, 65535);  // no index wrapped onto an earlier glyph
}
