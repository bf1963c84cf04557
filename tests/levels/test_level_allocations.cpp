// A busy level allocates nothing on the main thread once it runs: its start makes the ships,
// bullets, bonuses and windows it holds at once, and every queue keeps its room between frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "game/world/Bullets.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/WaveTypes.h"
#include "game/world/WorldState.h"
#include "tools/harness/AllocationCounter.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"
#include "tools/harness/LevelPlay.h"

namespace {

// Twenty seconds of play, past the first shots, explosions and wrecks, then the busy middle.
constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr int kWarmUpFrames = 600;
constexpr int kCountedFrames = 450;

struct BusyLevel {
  harness::LevelStart start;
  const char* name;
};

void PrintTo(const BusyLevel& level, std::ostream* out) { *out << level.name; }

struct CountedRun {
  std::size_t allocations = 0;
  std::string frames;  // "frame: allocations" of each frame that allocated
  std::size_t mostEnemies = 0;
  std::size_t mostBullets = 0;
};

class LevelAllocations : public testing::TestWithParam<BusyLevel> {};

TEST_P(LevelAllocations, NoFrameOfARunningLevelAllocatesOnTheMainThread) {
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  std::ofstream(folder.Path() / "zevlin.cfg") << "Helpers 0\n";
  harness::RunOptions options;
  options.frames = kWarmUpFrames + kCountedFrames + 1;
  options.frameSeconds = kFrameSeconds;
  options.keepFrames = false;
  CountedRun run;
  bool counting = false;
  // Each frame is counted from its start to the next one's, drawing and the bus's ageing included.
  options.beforeFrame = [&](int frame) {
    if (counting) {
      const std::size_t made = allocations::StopCounting();
      run.allocations += made;
      if (made > 0) run.frames += " " + std::to_string(frame - 1) + ": " + std::to_string(made);
      counting = false;
    }
    if (frame == 0) harness::StartLevel(GetParam().start);
    std::fill(std::begin(HelpShownCounts), std::end(HelpShownCounts), 1);
    for (CNShip* ship : {Player1Ship.get(), Player2Ship.get()}) {
      if (ship != nullptr) ship->life = ship->maxLife;
    }
    if (frame < kWarmUpFrames || frame >= kWarmUpFrames + kCountedFrames) return;
    run.mostEnemies = std::max(run.mostEnemies, EnemyShips.size());
    run.mostBullets = std::max(run.mostBullets, PlayerBullets.size() + EnemyBullets.size());
    counting = true;
    allocations::StartCounting(allocations::Threads::Calling);
  };
  harness::RunGame(folder.Path(), options);
  if (counting) allocations::StopCounting();
  ClearWaveTypes();
  // A busy stretch: ships come and go, both players and the enemies fire.
  EXPECT_GE(run.mostEnemies, 5u);
  EXPECT_GE(run.mostBullets, 20u);
  EXPECT_EQ(run.allocations, 0u) << "frames that allocated:" << run.frames;
}

INSTANTIATE_TEST_SUITE_P(Busy, LevelAllocations,
                         testing::Values(BusyLevel{{10, 3, true}, "level10_superman_two_players"},
                                         BusyLevel{{4, 3, true}, "level4_superman_two_players"},
                                         BusyLevel{{8, 1, false}, "level8_experienced_one_player"}),
                         [](const testing::TestParamInfo<BusyLevel>& level) { return std::string(level.param.name); });

}  // namespace
