// Whole frames of the real game, headless on the stepped clock, held to the pictures the renderer
// drew before it learnt to pass over what draws nothing: a busy battle (its background layers,
// ships, bullets, glows and the HUD) at two screen sizes and the main menu's first frames. Each
// frame is held as a hash of its pixels; a frame that differs is saved as a PNG beside the test's
// folder to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/harness/FrameCapture.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"
#include "tools/harness/LevelPlay.h"

namespace {

std::uint64_t PixelHash(const harness::Frame& frame) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (std::uint32_t pixel : frame.argb) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (pixel >> shift) & 255;
      hash *= 0x100000001B3ull;
    }
  }
  return hash;
}

struct HeldFrame {
  int frame;
  std::uint64_t hash;
};

struct GameFrames {
  const char* name;
  const char* settings;  // "zevlin.cfg"
  bool battle;           // level 10, superman, two players from the first frame; else the start screens
  double frameSeconds;
  std::vector<HeldFrame> frames;
};

void PrintTo(const GameFrames& run, std::ostream* out) { *out << run.name; }

class GameFramesTest : public testing::TestWithParam<GameFrames> {};

// Space skips each start picture and the intro: the main menu first shows in frame 70.
harness::InputScript SkipToTheMenu() {
  std::string text;
  for (int frame = 0; frame < 80; frame += 2) {
    text += std::to_string(frame) + " key down Space\n" + std::to_string(frame + 1) + " key up Space\n";
  }
  std::string error;
  return *harness::ParseInputScript(text, error);
}

TEST_P(GameFramesTest, DrawTheSamePixelsAsBefore) {
  const GameFrames& run = GetParam();
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  std::ofstream(folder.Path() / "zevlin.cfg") << run.settings;
  harness::RunOptions options;
  options.frames = run.frames.back().frame + 1;
  options.frameSeconds = run.frameSeconds;
  if (run.battle) {
    options.beforeFrame = [](int frame) {
      if (frame == 0) harness::StartLevel({10, 3, true});
    };
  } else {
    options.script = SkipToTheMenu();
  }
  std::vector<HeldFrame> seen;
  options.afterFrame = [&](const harness::FrameView& view) {
    for (const HeldFrame& held : run.frames) {
      if (!view.completed || view.frame != held.frame) continue;
      seen.push_back({view.frame, PixelHash(harness::CaptureFrame())});
      if (seen.back().hash != held.hash) {
        harness::SaveFrame((folder.Path().parent_path() / (std::string(run.name) + std::to_string(view.frame) + ".png")).string());
      }
    }
  };
  harness::RunGame(folder.Path(), options);
  ASSERT_EQ(seen.size(), run.frames.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].hash, run.frames[i].hash)
        << run.name << " frame " << seen[i].frame << ": 0x" << std::hex << seen[i].hash;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Held, GameFramesTest,
    testing::Values(GameFrames{"battle_640x480", "Helpers 0\n", true, 1.0 / 60.0,
                               {{600, 0x71CD61A263A1BAA1ull}, {900, 0x14955A6A1E77817Full}}},
                    GameFrames{"battle_1024x768", "Helpers 0\nScreenWidth 1024\nScreenHeight 768\n", true, 1.0 / 60.0,
                               {{600, 0x9468CACE56B45BEAull}, {900, 0x099EC39C53D4906Eull}}},
                    GameFrames{"menu", "", false, 0.1, {{70, 0x1D4113996C51ED1Dull}, {75, 0x5B2F96691710EFAAull}}}),
    [](const testing::TestParamInfo<GameFrames>& run) { return std::string(run.param.name); });

}  // namespace
