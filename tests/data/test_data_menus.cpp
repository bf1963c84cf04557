// Every front-end layout of every screen size holds the windows its screen asks for by name, of
// the kind the screen works with, and every screen that takes the mouse has its pointer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/NLoader.h"
#include "engine/render/NMovingTexture.h"
#include "engine/ui/NButton.h"
#include "engine/ui/NFont.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NTextBox.h"
#include "tools/datagen/ScreenSizes.h"

namespace {
namespace fs = std::filesystem;

// Sets how strictly IsKind judges a window: Any asks only that it exists, Clickable takes a text
// box or a button, and the other two take one class each.
enum class Kind { Any, Clickable, TextBox, Button };

// One window a layout must hold, looked up by its exact name and then tested against the kind.
struct Wanted {
  std::string name;
  Kind kind;
};

// One row of the table below. The file is a bare name, looked for in the folder of each screen
// size. The pointer flag is checked both ways: true demands a "normal" cursor, false demands that
// there is none.
struct LayoutNeeds {
  const char* file;
  bool pointer;
  std::vector<Wanted> windows;
};

// Both ends count and numbers are not padded: prefix "ss" from 1 to 6 gives "ss1" to "ss6". A
// first above last gives an empty list.
std::vector<Wanted> Numbered(const std::string& prefix, int first, int last, Kind kind) {
  std::vector<Wanted> names;
  for (int i = first; i <= last; ++i) names.push_back({prefix + std::to_string(i), kind});
  return names;
}

// Flattens the parts in the order given, which lets one layout mix windows of several kinds.
// Repeated names are kept and simply checked twice.
std::vector<Wanted> Join(std::vector<std::vector<Wanted>> parts) {
  std::vector<Wanted> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<Wanted> Of(Kind kind, std::initializer_list<const char*> names) {
  std::vector<Wanted> wanted;
  for (const char* name : names) wanted.push_back({name, kind});
  return wanted;
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid across the loops over sizes.
const std::vector<LayoutNeeds>& Needs() {
  static const std::vector<LayoutNeeds> needs = {
      {"fade2.int", false, Of(Kind::Any, {"fade"})},
      {"splash.int", false, Of(Kind::Any, {"splash"})},
      {"main.int", true,
       Join({Of(Kind::Clickable, {"new_game", "load_game", "options", "authors", "credits", "exit"}),
             Of(Kind::Any, {"logo_a", "logo_na", "logo"})})},
      {"select.int", true, Of(Kind::Clickable, {"novice", "experienced", "professional", "superman", "menu"})},
      {"options.int", true,
       Join({Of(Kind::Clickable, {"min_sound", "max_sound", "min_music", "max_music", "min_blur", "max_blur", "menu"}),
             Of(Kind::Button, {"invert_y", "invert_y2", "control", "control2"}),
             Numbered("ss", 1, 6, Kind::Any), Numbered("m", 1, 6, Kind::Any), Numbered("b", 1, 6, Kind::Any),
             Of(Kind::Any, {"options3_1", "options3_2"})})},
      {"load.int", true,
       Join({Numbered("save", 1, 11, Kind::TextBox), Of(Kind::Any, {"help"}), Of(Kind::TextBox, {"text"}),
             Of(Kind::Clickable, {"menu"})})},
      {"credits.int", true,
       Join({Numbered("save", 1, 10, Kind::TextBox), Numbered("rec", 1, 10, Kind::TextBox),
             Of(Kind::Clickable, {"menu"})})},
      {"upgrade.int", true,
       Join({Of(Kind::Clickable, {"menu"}), Of(Kind::Button, {"buy1", "buy2", "buy3", "control", "control2"}),
             Of(Kind::Any, {"cross1", "cross2", "cross3", "lives_coin", "drones_coin", "sticks_coin", "help",
                             "helpers"}),
             Of(Kind::TextBox, {"coins", "lives_price", "drones_price", "sticks_price", "lives_count", "drones_count",
                                "sticks_count", "text"})})},
      {"sure.int", true, Of(Kind::Clickable, {"yes", "no", "options"})},
      {"video.int", false, Join({Of(Kind::TextBox, {"text"}), Of(Kind::Any, {"video"})})},
      {"authors.int", true, Of(Kind::Clickable, {"menu"})},
      {"loading.int", false, Of(Kind::TextBox, {"text"})},
  };
  return needs;
}

// The casts also accept classes derived from the one named. Kind::Any returns true even for a null
// pointer, so the caller has to rule out null first.
bool IsKind(CNWindow* window, Kind kind) {
  switch (kind) {
    case Kind::Any:
      return true;
    case Kind::TextBox:
      return dynamic_cast<CNTextBox*>(window) != nullptr;
    case Kind::Clickable:
      // Buttons and text boxes carry the hover and click sounds the screens set.
      return dynamic_cast<CNTextBox*>(window) != nullptr || dynamic_cast<CNButton*>(window) != nullptr;
    case Kind::Button:
      // A toggle drawn as a button: its label hides with it and it shows hover and press.
      return dynamic_cast<CNButton*>(window) != nullptr;
  }
  // Each case above returns, so only a value outside the enumerators gets here.
  return false;
}
}  // namespace

TEST(DataMenus, EveryLayoutHoldsTheWindowsItsScreenAsksFor) {
  // The relative "Data/Interface" path below depends on this. The working directory belongs to the
  // whole process and stays changed after the test.
  ASSERT_EQ(::chdir(SKYVARRE_GAME_DATA_DIR), 0);
  for (const auto& [width, height] : datagen::kScreenSizes) {
    // The size has to be set before a layout is loaded: LoadInterface receives only the file name,
    // so the size reaches it through this shared record.
    Config.ScreenWidth = width;
    Config.ScreenHeight = height;
    for (const LayoutNeeds& layout : Needs()) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + "/" + layout.file);
      // Looks in the size's own folder, for example Data/Interface/800x600/main.int for 800 by
      // 600, and stops before the load if the file is absent.
      ASSERT_TRUE(fs::is_regular_file(fs::path("Data/Interface") / (std::to_string(width) + "x" +
                                                                   std::to_string(height)) / layout.file));
      std::unique_ptr<CNInterface> screen(CNLoader().LoadInterface(layout.file));
      for (const Wanted& wanted : layout.windows) {
        CNWindow* window = screen->FindWindow(wanted.name);
        // A missing window ends the test here, before IsKind could pass it as Any. A wrong kind is
        // only recorded, so the remaining windows are still checked.
        ASSERT_NE(window, nullptr) << wanted.name;
        EXPECT_TRUE(IsKind(window, wanted.kind)) << wanted.name;
      }
      EXPECT_EQ(screen->GetCursors().count("normal"), layout.pointer ? 1u : 0u);
    }
    // The table asks only that "fade" exists; its effect, texture and size are checked here.
    std::unique_ptr<CNInterface> fade(CNLoader().LoadInterface("fade2.int"));
    CNWindow* layer = fade->FindWindow("fade");
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(dynamic_cast<CNMovingTexture*>(layer->GetVertexEffect()), nullptr);
    EXPECT_EQ(layer->GetTextureName(0), "black.tga");
    // The layer must exceed the screen by at least one pixel each way: 641 by 481 or more on a 640
    // by 480 screen.
    EXPECT_GE(layer->GetWidth(), width + 1);
    EXPECT_GE(layer->GetHeight(), height + 1);
  }
  // Config is shared by the whole process, so the defaults go back for whatever runs next.
  Config = ConfigRecord{};
}

TEST(DataMenus, TheOptionalPicturesAreThereAndNoShortcut) {
  const fs::path game = SKYVARRE_GAME_DATA_DIR;
  for (const char* picture : {"fsdata/splash1.jpg", "fsdata/splash2.jpg", "fsdata/logo_a.png", "fsdata/logo_na.png",
                              "Data/Textures/icon.png", "Data/Textures/menu.tga", "Data/Textures/menu_back.jpg"}) {
    // An expectation rather than an assertion, so one run lists every missing picture.
    EXPECT_TRUE(fs::is_regular_file(game / picture)) << picture;
  }
  EXPECT_FALSE(fs::exists(game / "website.url"));
  EXPECT_TRUE(fs::is_directory(game / "Data/Saves"));
}

// The longest name the high-score entry takes, 16 of the widest letter with the caret, stays on
// the one line a row shows, and the score beside it starts after it, at every screen size.
TEST(DataMenus, AHighScoreRowHoldsTheLongestName) {
  ASSERT_EQ(::chdir(SKYVARRE_GAME_DATA_DIR), 0);
  for (const auto& [width, height] : datagen::kScreenSizes) {
    Config.ScreenWidth = width;
    Config.ScreenHeight = height;
    std::unique_ptr<CNInterface> screen(CNLoader().LoadInterface("credits.int"));
    for (int row = 1; row <= 10; ++row) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " row " + std::to_string(row));
      auto* name = dynamic_cast<CNTextBox*>(screen->FindWindow("save" + std::to_string(row)));
      auto* score = dynamic_cast<CNTextBox*>(screen->FindWindow("rec" + std::to_string(row)));
      // Covers a missing window, one of another class and a name box without a font, since the
      // lines below go through these pointers.
      ASSERT_TRUE(name != nullptr && score != nullptr && name->GetCurrentFont() != nullptr);
      char text[40];
      // Row 3 gives "03. ", sixteen letters and the caret: 21 characters and the terminator, well
      // within the 40 bytes.
      std::snprintf(text, sizeof text, "%02d. WWWWWWWWWWWWWWWW_", row);
      ASSERT_EQ(name->SetText(text), S_OK);
      // Must hold before front() is read, which is not valid on an empty list.
      ASSERT_EQ(name->GetLines().size(), 1u);
      // The single line must equal the whole text, so a name cut short to fit fails too.
      EXPECT_EQ(name->GetLines().front(), text);
      // Box position plus text width gives the right end of the name. It may touch the score's
      // left edge but not pass it.
      EXPECT_LE(name->GetX() + name->GetCurrentFont()->MeasureText(text), score->GetX());
      EXPECT_LE(score->GetX() + score->GetCurrentFont()->MeasureText("99999"), width);
    }
  }
  Config = ConfigRecord{};
}

// The 640 x 480 video frame sits at the top-left of the player's 1024 x 512 texture. At every screen
// size its window covers the whole screen and shows the frame whole, and at most a texel's fraction
// less of it, never a texel beyond it.
TEST(DataMenus, TheVideoFillsEveryScreenWithItsWholeFrame) {
  ASSERT_EQ(::chdir(SKYVARRE_GAME_DATA_DIR), 0);
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Config.ScreenWidth = width;
    Config.ScreenHeight = height;
    std::unique_ptr<CNInterface> screen(CNLoader().LoadInterface("video.int"));
    CNWindow* video = screen->FindWindow("video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetX(), 0);
    EXPECT_EQ(video->GetY(), 0);
    EXPECT_EQ(video->GetWidth(), width);
    EXPECT_EQ(video->GetHeight(), height);
    // Brings the vertices up to date with no offset before their texture coordinates are read.
    video->UpdateGeometry(0, 0);
    const ScreenVertex& bottomRight = video->GetVertices()[2];
    // The right edge may reach 640/1024 = 0.625 but must stay above 639/1024, about 0.624, so less
    // than one texel column is lost.
    EXPECT_LE(bottomRight.u, 640.0f / 1024);
    EXPECT_GT(bottomRight.u, 639.0f / 1024);
    // The same for rows: at most 480/512 = 0.9375 and above 479/512, about 0.9355.
    EXPECT_LE(bottomRight.v, 480.0f / 512);
    EXPECT_GT(bottomRight.v, 479.0f / 512);
  }
  Config = ConfigRecord{};
}
