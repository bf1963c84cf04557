// The whole game as a player drives it: tests/frontend/menu_tour.txt clicks from the start
// sequence through the main menu, a difficulty, level 0, the pause menu and its options, back
// into the game, out to the menu and off through "Exit".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/NCommandManager.h"
#include "game/world/WorldState.h"
#include "tools/harness/FrameCapture.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"

namespace {
std::string ReadScript() {
  std::ifstream in(std::string(SKYVARRE_SOURCE_DIR) + "/tests/frontend/menu_tour.txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// How bright the frame is on average (0 to 255).
int Brightness(const harness::Frame& frame) {
  if (frame.argb.empty()) return 0;
  long long sum = 0;
  for (std::uint32_t pixel : frame.argb) sum += ((pixel >> 16) & 255) + ((pixel >> 8) & 255) + (pixel & 255);
  return static_cast<int>(sum / (3 * static_cast<long long>(frame.argb.size())));
}
}  // namespace

TEST(MenuTour, ClicksFromTheStartThroughALevelAndThePauseMenuToTheExit) {
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  // Without the help pages, which would hold the world (and take the second Esc) in level 0.
  std::ofstream(folder.Path() / "zevlin.cfg") << "Helpers 0\n";
  std::string error;
  const auto script = harness::ParseInputScript(ReadScript(), error);
  ASSERT_TRUE(script) << error;
  harness::RunOptions options;
  options.frames = 1200;
  options.script = *script;
  std::vector<std::string> seen;
  int menuBrightness = 0;
  float timeScaleInOptions = -1.0f;
  options.afterFrame = [&](const harness::FrameView& view) {
    if (view.frame == 465) menuBrightness = Brightness(harness::CaptureFrame());
    if (view.frame == 775) timeScaleInOptions = TimeScale;
    for (const char* channel : {"change_interface", "return_interface", "change_game_mode", "exit"}) {
      if (const std::vector<Command>* entries = CommandManager.Get(channel)) {
        for (const Command& c : *entries) {
          const std::string post = std::string(channel) + " " + c.command + " " + c.parameter;
          if (seen.empty() || seen.back() != post) seen.push_back(post);
        }
      }
    }
  };
  const harness::RunResult result = harness::RunGame(folder.Path(), options);
  EXPECT_TRUE(result.endedByGame);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_GT(menuBrightness, 8);
  EXPECT_FLOAT_EQ(timeScaleInOptions, 0.0f);
  const std::vector<std::string> expected = {
      "change_interface select_level", "change_interface loading", "change_game_mode in_game2 1",
      "change_game_mode game_loaded",  "change_interface options", "return_interface ",
      "change_game_mode game_on 1",    "change_game_mode end_game", "change_game_mode game_on 0",
      "change_game_mode exit_game",    "exit  "};
  std::size_t next = 0;
  for (const std::string& post : seen) {
    if (next < expected.size() && post.rfind(expected[next], 0) == 0) ++next;
  }
  EXPECT_EQ(next, expected.size()) << "missing: " << (next < expected.size() ? expected[next] : "");
}
