// The texts the game shows stand whole in their boxes: a box prints only the lines its height
// holds and drops the rest, and a word wider than the box runs out of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/NLoader.h"
#include "engine/core/StringTable.h"
#include "engine/ui/NFont.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NTextBox.h"
#include "game/battle/SaveSlot.h"
#include "game/frontend/NLoadGame.h"
#include "tests/data/GameTables.h"

namespace {

// What the code writes into a box besides the text its layout names.
struct SetTexts {
  const char* layout;
  const char* box;
  std::vector<std::string> texts;
};

std::vector<std::string> Keyed(const std::string& stem, int first, int last) {
  std::vector<std::string> texts;
  for (int i = first; i <= last; ++i) texts.push_back(StringTable[stem + std::to_string(i)]);
  return texts;
}

// The longest description of a save slot: every count at its widest, the form with the most guns.
std::string LongestSlotDescription() {
  SaveSlot slot;
  slot.player1Lives = slot.maxLives = 10;
  slot.coins = 99999;
  slot.player1ShipForm = 13;
  slot.maxDrones = 10;
  slot.maxHeldCorpses = 40;
  return DescribeSlot(slot);
}

// Reports every way the box's lines do not fit it.
void ExpectLinesFit(const CNTextBox& box, const std::string& where) {
  ASSERT_NE(box.GetCurrentFont(), nullptr) << where;
  const auto lines = static_cast<int>(box.GetLines().size());
  EXPECT_LE(lines * box.GetLineHeight(), box.GetHeight())
      << where << ": " << lines << " lines of " << box.GetLineHeight() << " px in " << box.GetHeight()
      << " px, the last \"" << box.GetLines().back() << "\"";
  for (const std::string& line : box.GetLines()) {
    EXPECT_LE(box.GetCurrentFont()->MeasureText(line), static_cast<float>(box.GetWidth()))
        << where << ": \"" << line << "\" is wider than the box";
  }
}

class DataTexts : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(::chdir(SKYVARRE_GAME_DATA_DIR), 0);
    ASSERT_EQ(CNLoader().LoadStrings(), S_OK);
  }
  static void TearDownTestSuite() { Config = ConfigRecord{}; }
};

}  // namespace

TEST_F(DataTexts, EveryTextStandsWholeInItsBoxAtEverySize) {
  const std::vector<SetTexts> set = {
      {"loading.int", "text", Keyed("clevel", 1, 11)},
      {"video.int", "text", [] {
         std::vector<std::string> captions = Keyed("intro", 1, 9);
         for (std::string& caption : Keyed("outro", 1, 9)) captions.push_back(caption);
         return captions;
       }()},
      {"interface.int", "text", Keyed("help", 0, 17)},
      {"upgrade.int", "text", Keyed("help", 15, 15)},
      {"load.int", "text", {LongestSlotDescription()}},
  };
  const char* layouts[] = {"main.int",  "select.int", "options.int", "load.int",   "credits.int", "upgrade.int",
                           "sure.int",  "video.int",  "authors.int", "loading.int", "interface.int"};
  for (const datalint::Screen& screen : datalint::kScreens) {
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    Config.ScreenWidth = screen.width;
    Config.ScreenHeight = screen.height;
    for (const char* file : layouts) {
      std::unique_ptr<CNInterface> layout(CNLoader().LoadInterface(file));
      ASSERT_NE(layout, nullptr) << file;
      for (const auto& window : layout->GetWindows()) {
        auto* box = dynamic_cast<CNTextBox*>(window.get());
        if (box != nullptr && !box->GetLines().empty()) ExpectLinesFit(*box, size + " " + file + " " + box->GetName());
      }
      for (const SetTexts& texts : set) {
        if (std::string(texts.layout) != file) continue;
        auto* box = dynamic_cast<CNTextBox*>(layout->FindWindow(texts.box));
        ASSERT_NE(box, nullptr) << file << " " << texts.box;
        for (const std::string& text : texts.texts) {
          ASSERT_EQ(box->SetText(text), S_OK);
          ExpectLinesFit(*box, size + " " + file + " " + texts.box);
        }
      }
    }
  }
}
