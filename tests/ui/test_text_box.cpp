/*
 * Covers how a text box splits its text into lines, reveals them letter by letter and places the
 * glyphs. SetText does the splitting, using the font to measure words, and Update advances the
 * typing and prints into that font. The tests read the result back from the font's vertices, so
 * Update has to run before Glyphs. Boxes come from the fixture at a fixed position, which makes
 * each glyph coordinate predictable.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/ui/NFont.h"
#include "engine/ui/NTextBox.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/FontFixture.h"

namespace {
using Lines = std::vector<std::string>;

// Text boxes over a font whose glyphs are all 10 pixels wide and 12 high.
class TextBoxes : public testing::Test {
 protected:
  // Written before any test creates a box, since a box whose font file is missing ends up without
  // a font.
  void SetUp() override { folder_.Write("Data/Interface/Fonts/f.fnt", FontFile(8)); }
  // The position is fixed at (100, 50), so the first line starts at x 100 and y 50, and the second
  // at y 62. Only the normal font is named.
  std::unique_ptr<CNTextBox> Box(int width, int height, bool centred = false, bool typing = false,
                                 float speed = 0.0f, const std::string& font = "f") {
    auto box = std::make_unique<CNTextBox>("t", width, height, font, "", "", 0, centred, typing, speed);
    EXPECT_EQ(box->Init(), S_OK);
    box->SetPosition(100, 50);
    return box;
  }
  // Top-left corners of the glyphs the box printed in its last update.
  static std::vector<std::pair<float, float>> Glyphs(CNTextBox& box) {
    std::vector<std::pair<float, float>> glyphs;
    CNFont* font = box.GetCurrentFont();
    // Each glyph is a quad of four vertices with its top-left corner first. The font is
    // dereferenced unchecked, so pass only boxes that have one.
    for (int i = 0; i + 3 < font->GetVertexCount(); i += 4) glyphs.emplace_back(font->GetVertices()[i].x, font->GetVertices()[i].y);
    return glyphs;
  }

 private:
  TempFolder folder_;
};
}  // namespace

TEST_F(TextBoxes, HashBreaksParagraphs) {
  struct Case { const char* text; Lines lines; };
  // A trailing # opens no further paragraph, but a lone # leaves one empty line and an empty text
  // leaves none. Spaces at the ends of a paragraph are trimmed.
  const Case cases[] = {{"a#b", {"a", "b"}}, {"a##b", {"a", "", "b"}}, {"a#", {"a"}}, {"#", {""}},
                        {"", {}}, {" a # b ", {"a", "b"}}};
  for (const Case& c : cases) {
    auto box = Box(1000, 100);
    EXPECT_EQ(box->SetText(c.text), S_OK);
    EXPECT_EQ(box->GetLines(), c.lines) << '"' << c.text << '"';
  }
}

TEST_F(TextBoxes, WordsWrapWhenTheMeasuredLineReachesTheWidth) {
  struct Case { int width; const char* text; Lines lines; int total; };
  // A line breaks once it measures at least the width. "aa bb" is 50 pixels, so it breaks at 50
  // and fits at 51. A first word that is too wide still breaks, leaving an empty line ahead of it.
  // The total counts the characters kept in the lines, without the space lost at a break: 5 + 2 =
  // 7.
  const Case cases[] = {{60, "aa bb cc", {"aa bb", "cc"}, 7},
                        {50, "aa bb cc", {"aa", "bb", "cc"}, 6},
                        {51, "aa bb cc", {"aa bb", "cc"}, 7},
                        {15, "aa", {"", "aa"}, 2},
                        {1000, "aa  bb", {"aa  bb"}, 6}};
  for (const Case& c : cases) {
    auto box = Box(c.width, 100);
    EXPECT_EQ(box->SetText(c.text), S_OK);
    EXPECT_EQ(box->GetLines(), c.lines) << c.width << " " << c.text;
    EXPECT_EQ(box->GetTotal(), c.total) << c.width << " " << c.text;
  }
}

TEST_F(TextBoxes, TypingRevealsLetterByLetter) {
  auto box = Box(1000, 100, false, true, 10.0f);
  EXPECT_EQ(box->SetText("abcde#fgh#ij"), S_OK);
  // At 10 letters a second, 0.25 + 0.0625 seconds gives 3.125, so three letters show. These steps
  // are exact in binary, and adding 0.1875 reaches exactly 5.
  EXPECT_EQ(box->Update(0.25f), S_OK);
  EXPECT_EQ(box->Update(0.0625f), S_OK);
  auto glyphs = Glyphs(*box);
  ASSERT_EQ(glyphs.size(), 4u);  // "abc_"
  EXPECT_FLOAT_EQ(glyphs[3].second, 50.0f);
  EXPECT_EQ(box->Update(0.1875f), S_OK);
  glyphs = Glyphs(*box);
  ASSERT_EQ(glyphs.size(), 6u);  // "abcde", then "_" alone on the second line
  EXPECT_FLOAT_EQ(glyphs[5].first, 100.0f);
  EXPECT_FLOAT_EQ(glyphs[5].second, 62.0f);
  EXPECT_EQ(box->Update(10.0f), S_OK);
  EXPECT_EQ(box->Update(0.0f), S_OK);
  EXPECT_EQ(Glyphs(*box).size(), 10u);  // everything, no cursor
}

TEST_F(TextBoxes, TypingAtSpeedZeroShowsTheCursorAfterEmptyLines) {
  auto box = Box(1000, 100, false, true, 0.0f);
  // No letter is ever revealed at this speed, yet the cursor passes the empty first line and waits
  // on the second, at 50 + 12.
  EXPECT_EQ(box->SetText("#abc"), S_OK);
  EXPECT_EQ(box->Update(1.0f), S_OK);
  const auto glyphs = Glyphs(*box);
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_FLOAT_EQ(glyphs[0].second, 62.0f);
}

TEST_F(TextBoxes, OnlyTheLinesThatFitAreShown) {
  for (bool typing : {false, true}) {
    // A height of 24 holds two lines of 12. The speed is high enough to reveal all the text at
    // once, so only the height limits what is shown.
    auto box = Box(1000, 24, false, typing, 1000.0f);
    EXPECT_EQ(box->SetText("a#b#c"), S_OK);
    EXPECT_EQ(box->Update(0.5f), S_OK);
    EXPECT_EQ(Glyphs(*box).size(), 2u) << typing;
  }
}

TEST_F(TextBoxes, CentredLinesStartHalfTheirMeasureIn) {
  auto box = Box(101, 100, true);
  EXPECT_EQ(box->SetText("ab"), S_OK);
  EXPECT_EQ(box->Update(0.0f), S_OK);
  const auto glyphs = Glyphs(*box);
  ASSERT_EQ(glyphs.size(), 2u);
  // The line measures 20 of 101 pixels. Half of the remaining 81 is 40 in whole pixels, added to
  // the box's x of 100.
  EXPECT_FLOAT_EQ(glyphs[0].first, 140.0f);
}

TEST_F(TextBoxes, WithoutAFontNothingIsPrinted) {
  auto box = Box(100, 100, false, true, 5.0f, "missing");
  auto withFont = Box(100, 100, false, true, 5.0f);
  EXPECT_EQ(box->GetCurrentFont(), nullptr);
  for (CNTextBox* b : {box.get(), withFont.get()}) EXPECT_EQ(b->SetText("some words that would wrap#and more"), S_OK);
  // Every word measures 0 without a font: each paragraph stays on one line.
  EXPECT_EQ(box->GetLines(), (Lines{"some words that would wrap", "and more"}));
  const std::int32_t updatedBefore = AllWindowsCount;
  EXPECT_EQ(box->Update(0.5f), S_OK);
  EXPECT_EQ(AllWindowsCount, updatedBefore) << "no font window was printed or submitted";
  EXPECT_EQ(withFont->Update(0.5f), S_OK);
  EXPECT_EQ(AllWindowsCount, updatedBefore + 1) << "a box with its font submits that font";
  // With no font for any state, the hooks leave the box in state 0.
  box->OnOver(0, 0);
  box->OnDown(0);
  EXPECT_EQ(box->GetState(), 0);
  EXPECT_EQ(box->GetCurrentFont(), nullptr);
}

TEST_F(TextBoxes, HostileSpeedsRevealNothingOrEverything) {
  for (float speed : {std::numeric_limits<float>::quiet_NaN(), -5.0f, std::numeric_limits<float>::infinity()}) {
    auto box = Box(1000, 100, false, true, speed);
    EXPECT_EQ(box->SetText("abc"), S_OK);
    EXPECT_EQ(box->Update(0.5f), S_OK);
    const std::size_t shown = Glyphs(*box).size();
    // One glyph is the cursor alone and three are the whole text without it. Either is accepted,
    // but nothing between or beyond.
    EXPECT_TRUE(shown == 1u || shown == 3u) << speed;
  }
}
