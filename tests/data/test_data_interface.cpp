// The generated fonts, bindings and layouts read back through the engine: every font's texture
// matches its file and keeps each glyph inside the box the font draws, the actions the game reads
// are on keys a keyboard has, and every layout builds without a message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Config.h"
#include "engine/core/NLoader.h"
#include "engine/ui/NFont.h"
#include "engine/ui/NInput.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NTextBox.h"
#include "platform/input/ScancodeTable.h"
#include "tests/data/GameTables.h"
#include "tests/data/TgaImage.h"

namespace {
namespace fs = std::filesystem;
using datalint::ReadTga;
using datalint::Tga;
// SetUp changes into this folder and the tests still join names to it afterwards, so the path must
// be absolute to keep pointing at the same place.
const fs::path GameFolder = SKYVARRE_GAME_DATA_DIR;

class DataInterface : public testing::Test {
 protected:
  // The tests open files by paths relative to the game folder. A failed change is fatal here, so
  // the test body does not run.
  void SetUp() override { ASSERT_EQ(::chdir(GameFolder.c_str()), 0); }
};

// Header and widths as the font file gives them, read the way the engine's font reader does.
struct FontMetrics {
  int textureWidth = 0, textureHeight = 0, cellWidth = 0, cellHeight = 0;
  // One entry per glyph cell in file order, each 2 more than the file's number: 10 is kept as 12.
  std::vector<int> drawnWidths;
};

FontMetrics ReadMetrics(const fs::path& path) {
  std::ifstream in(path);
  FontMetrics m;
  std::string key;
  // The keys are read and dropped, so the four header values are told apart by their order alone.
  int* header[] = {&m.textureWidth, &m.textureHeight, &m.cellWidth, &m.cellHeight};
  for (int* value : header) in >> key >> *value;
  int width = 0;
  while (in >> key >> width) m.drawnWidths.push_back(width + 2);
  return m;
}
}  // namespace

// Goes over every texel that is not fully transparent and sorts it into ink inside or outside the
// box drawn for its cell.
TEST_F(DataInterface, FontsKeepEveryGlyphInsideItsDrawnBox) {
  int fonts = 0;
  for (const auto& entry : fs::directory_iterator(GameFolder / "Data/Interface/Fonts")) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    std::unique_ptr<CNFont> font(CNLoader().LoadFont(name + ".fnt", name + ".tga", "font.fx", 0));
    ASSERT_NE(font, nullptr);
    const FontMetrics m = ReadMetrics(entry.path());
    // A font has 16 columns by 10 rows of cells, and the lookup by cell below relies on all 160
    // widths being there.
    ASSERT_EQ(m.drawnWidths.size(), 160u);
    std::vector<std::string> textures = {name + ".tga"};
    // This font has a second texture, which is held to the same metrics file.
    if (name == "derby") textures.push_back("derby3.tga");
    for (const std::string& textureName : textures) {
      const Tga texture = ReadTga(GameFolder / "Data/Textures" / textureName);
      ASSERT_EQ(texture.width, m.textureWidth) << textureName;
      ASSERT_EQ(texture.height, m.textureHeight) << textureName;
      ASSERT_LE(16 * m.cellWidth, texture.width);
      ASSERT_LE(10 * m.cellHeight, texture.height);
      int inkOutside = 0, inkInside = 0;
      for (int y = 0; y < texture.height; ++y) {
        for (int x = 0; x < texture.width; ++x) {
          if (texture.Alpha(x, y) == 0) continue;
          const int column = x / m.cellWidth, row = y / m.cellHeight;
          const int cell = row * 16 + column;
          // Ink may start 2 texels into the cell: with cells 20 wide, x = 45 falls in column 2,
          // whose box starts at 42 and, at a drawn width of 12, ends before 54.
          const int left = column * m.cellWidth + 2;
          // The column and row tests must stay ahead of the width lookup, since texels beyond the
          // 16 by 10 grid have no entry there.
          const bool inside = column < 16 && row < 10 && x >= left && x < left + m.drawnWidths[cell];
          (inside ? inkInside : inkOutside) += 1;
        }
      }
      EXPECT_EQ(inkOutside, 0) << textureName;
      // Without this, a blank texture would pass, having no ink outside either.
      EXPECT_GT(inkInside, 1000) << textureName;
    }
    ++fonts;
  }
  EXPECT_GE(fonts, 1);
}

// The first and last screen columns that show a letter's ink when the font prints `text` at x, as
// the engine lays its glyph quads (a quad's columns map 1:1 onto its texels). Only the bright ink
// counts, not the dark shadow.
std::vector<std::pair<int, int>> InkSpans(CNFont& font, const Tga& texture, float x, const std::string& text) {
  font.ClearText();
  EXPECT_EQ(font.Print(x, 0, text), S_OK);
  font.UpdateCounts();
  std::vector<std::pair<int, int>> spans;
  const ScreenVertex* quads = font.GetVertices();
  for (int glyph = 0; glyph < font.GetVertexCount() / 4; ++glyph) {
    const ScreenVertex& topLeft = quads[4 * glyph];
    const ScreenVertex& bottomRight = quads[4 * glyph + 2];
    const int texelX = static_cast<int>(std::lround(topLeft.u * static_cast<float>(texture.width)));
    const int texelY = static_cast<int>(std::lround(topLeft.v * static_cast<float>(texture.height)));
    const int screenX = static_cast<int>(topLeft.x);
    std::pair<int, int> span{INT_MAX, INT_MIN};
    for (int column = 0; column < static_cast<int>(bottomRight.x) - screenX; ++column) {
      for (int row = 0; row < static_cast<int>(bottomRight.y - topLeft.y); ++row) {
        if (texture.Alpha(texelX + column, texelY + row) < 96 || texture.Red(texelX + column, texelY + row) < 96) continue;
        span = {std::min(span.first, screenX + column), std::max(span.second, screenX + column)};
      }
    }
    spans.push_back(span);
  }
  return spans;
}

// Letters whose ink fills their advance ("r", "t", "f") once left a gap after them wide enough to
// split the word ("Arr ow"). The engine puts every glyph on a whole pixel, so one gap may be a
// pixel off; averaged over pen positions, no pair of letters is more than two pixels apart.
TEST_F(DataInterface, TheSmallFontSpacesTheLettersOfAWordEvenly) {
  std::unique_ptr<CNFont> font(CNLoader().LoadFont("small.fnt", "small.tga", "font.fx", 0));
  ASSERT_NE(font, nullptr);
  const Tga texture = ReadTga(GameFolder / "Data/Textures/small.tga");
  constexpr float kPens[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
  for (const std::string word : {"Arrow", "gravity", "fire", "stack", "mouse", "beam", "steers"}) {
    std::vector<float> gaps(word.size() - 1, 0.0f);
    for (float pen : kPens) {
      const auto spans = InkSpans(*font, texture, pen, word);
      ASSERT_EQ(spans.size(), word.size()) << word;
      for (std::size_t i = 1; i < spans.size(); ++i) {
        gaps[i - 1] += static_cast<float>(spans[i].first - spans[i - 1].second - 1) / std::size(kPens);
      }
    }
    for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_LE(gaps[i], 2.0f) << word.substr(i, 2) << " in " << word;
  }
}

// The captions over the intro and outro are outlined, so a bright ship crossing them does not
// hide them: the bright ink of their font is bordered by drawn (dark) texels on every side.
TEST_F(DataInterface, TheCaptionFontOutlinesItsInk) {
  const Tga texture = ReadTga(GameFolder / "Data/Textures/caption.tga");
  ASSERT_GT(texture.width, 0);
  auto bright = [&](int x, int y) { return texture.Alpha(x, y) > 128 && texture.Red(x, y) > 128; };
  int ink = 0, bordered = 0;
  for (int y = 1; y + 1 < texture.height; ++y) {
    for (int x = 1; x + 1 < texture.width; ++x) {
      if (!bright(x, y)) continue;
      ++ink;
      const std::pair<int, int> sides[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      bordered += std::all_of(std::begin(sides), std::end(sides), [&](const auto& side) {
        return texture.Alpha(side.first, side.second) > 0;
      }) ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 1000);
  EXPECT_GE(bordered, ink * 99 / 100) << bordered << " of " << ink;
}

TEST_F(DataInterface, TheGamesActionsAreOnDistinctKeysOfTheKeyboard) {
  CNInput input;
  ASSERT_EQ(input.LoadActions("Data\\zevlin.act"), S_OK);
  // Collects the codes of all scancodes first, so that an action bound to a code no key produces
  // is caught.
  std::set<int> reachable;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    reachable.insert(platform::DirectInputKeyCode(static_cast<SDL_Scancode>(scancode)));
  }
  std::set<int> codes;
  for (const char* action : {"left", "right", "up", "down", "fire", "esc"}) {
    ASSERT_EQ(input.GetActions().count(action), 1u) << action;
    const int code = input.GetActions().at(action).code;
    EXPECT_NE(code, 0) << action;
    EXPECT_EQ(reachable.count(code), 1u) << action;
    // Looks the key up in the other direction too, which must lead back to the same action.
    EXPECT_EQ(input.GetActionForKey(static_cast<std::uint8_t>(code)), action);
    codes.insert(code);
  }
  // The set drops duplicates, so two actions on one key leave fewer than six codes.
  EXPECT_EQ(codes.size(), 6u);
}

TEST_F(DataInterface, EveryLayoutBuildsWithoutAMessage) {
  int layouts = 0;
  for (const auto& folder : fs::directory_iterator(GameFolder / "Data/Interface")) {
    const std::string size = folder.path().filename().string();
    int width = 0, height = 0;
    // Only folders named like "800x600" give two numbers; others, such as "Fonts", are skipped.
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2) continue;
    // The loader is given a bare file name, so the screen size has to be set before each folder's
    // layouts are loaded.
    Config.ScreenWidth = width;
    Config.ScreenHeight = height;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      if (file.path().extension() != ".int") continue;
      SCOPED_TRACE(size + "/" + file.path().filename().string());
      testing::internal::CaptureStderr();
      std::unique_ptr<CNInterface> screen(CNLoader().LoadInterface(file.path().filename().string()));
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
      for (const auto& window : screen->GetWindows()) {
        // Text boxes need a font even when hidden, while other windows need an effect only if they
        // start visible.
        if (auto* box = dynamic_cast<CNTextBox*>(window.get())) {
          EXPECT_NE(box->GetCurrentFont(), nullptr) << window->GetName();
        } else if (window->IsVisible()) {
          EXPECT_FALSE(window->GetEffect().empty()) << window->GetName();
        }
      }
      ++layouts;
    }
  }
  // Config is shared by the whole program, so the defaults are put back for the tests that follow.
  Config = ConfigRecord{};
  EXPECT_GE(layouts, 1);
}

// A screen size the game can be set to finds every layout there: each size's folder holds the
// same layouts, and the sizes are the ones the data set is made for.
TEST_F(DataInterface, EveryScreenSizeHoldsTheSameLayouts) {
  std::map<std::string, std::set<std::string>> layouts;
  for (const auto& folder : fs::directory_iterator(GameFolder / "Data/Interface")) {
    int width = 0, height = 0;
    const std::string size = folder.path().filename().string();
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2) continue;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      if (file.path().extension() == ".int") layouts[size].insert(file.path().filename().string());
    }
  }
  std::set<std::string> sizes;
  for (const datalint::Screen& screen : datalint::kScreens) {
    sizes.insert(std::to_string(screen.width) + "x" + std::to_string(screen.height));
  }
  std::set<std::string> found;
  for (const auto& [size, files] : layouts) found.insert(size);
  EXPECT_EQ(found, sizes);
  const std::set<std::string>& first = layouts.begin()->second;
  EXPECT_GE(first.size(), 16u);
  for (const auto& [size, files] : layouts) EXPECT_EQ(files, first) << size;
}
