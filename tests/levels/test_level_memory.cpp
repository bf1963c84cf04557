// A busy level's memory stays flat once its pictures are loaded: the driver holds the work of one
// frame at a time, so no queue of frames the game has already moved past. And loading its
// largest picture (the battle's sprites, 16 MiB of texels) never holds more of the picture's file
// than a band of rows beside the driver's copy.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"
#include "tools/harness/LevelPlay.h"

namespace {

// The process's peak resident memory so far, in KiB.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      return value;
    }
    status.ignore(4096, '\n');
  }
  return -1;
}

TEST(LevelMemory, PeakResidentMemoryStaysLowAndStopsGrowingOnceTheLevelRuns) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer holds freed memory back before reusing it, so resident memory grows by design";
#endif
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  std::ofstream(folder.Path() / "zevlin.cfg") << "Helpers 0\n";
  harness::RunOptions options;
  constexpr int kSettled = 120;
  options.frames = 480;
  options.keepFrames = false;
  options.beforeFrame = [](int frame) {
    if (frame == 0) harness::StartLevel({10, 3, true});
  };
  long settled = 0, last = 0;
  options.afterFrame = [&](const harness::FrameView& view) {
    if (view.frame == kSettled) settled = PeakResidentKiB();
    if (view.frame == options.frames - 1) last = PeakResidentKiB();
  };
  harness::RunGame(folder.Path(), options);
  ASSERT_GT(settled, 0);
  constexpr long kMostGrowthKiB = 32 * 1024;
  EXPECT_LT(last - settled, kMostGrowthKiB) << "from " << settled << " KiB to " << last << " KiB";
  // About 149 MiB with the software driver here (which keeps every texture in this process, and
  // whose code is most of it). Past this: one more copy of the sprites' picture at its load, the
  // driver's work for two frames at once, or the FFmpeg code a track's opening probed kept resident.
  constexpr long kMostPeakKiB = 153 * 1024;
  EXPECT_LT(last, kMostPeakKiB) << "peak " << last << " KiB";
}

}  // namespace
