// The battle at its busiest, in the real program headless: level 10 runs on the stepped clock with
// the players kept alive until its busiest moment, more of its enemies join until about 500 sprites
// are on screen, then each iteration times
// the world step of one frame (ships, bullets, bonuses and the battle screen with its window
// submission) on the main thread's CPU clock; the drawing of the frame is left out. Also the level
// start with everything cached, and the resident memory of a level.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>

#include "engine/render/NGraphics.h"
#include "engine/ui/NWindow.h"
#include "game/battle/NShipRenderer.h"
#include "game/world/Bullets.h"
#include "game/world/LevelStart.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"
#include "tools/harness/AllocationCounter.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"
#include "tools/harness/LevelPlay.h"

namespace {
constexpr int kBusiestLevel = 10;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSearchFrames = 60 * 70;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int VisibleWindows() {
  const auto& windows = CNShipRenderer::GetInstance()->GetWindows();
  return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](const auto& w) { return w->IsVisible(); }));
}

void KeepPlayersAlive() {
  std::fill(std::begin(HelpShownCounts), std::end(HelpShownCounts), 1);
  for (CNShip* ship : {Player1Ship.get(), Player2Ship.get()}) {
    if (ship != nullptr) ship->life = ship->maxLife;
  }
}

// Runs the level until its screen shows the most windows it reaches (or the search ends), then
// hands over to measure, inside the running program.
double residentBeforeLevel = 0.0;

template <class Measure>
void AtTheBusiestFrame(Measure measure) {
  const harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  harness::RunOptions options;
  options.frames = kSearchFrames + 1;
  options.frameSeconds = kFrameSeconds;
  bool measured = false;
  options.beforeFrame = [](int frame) {
    if (frame == 0) {
      residentBeforeLevel = ResidentMegabytes();
      harness::StartLevel({kBusiestLevel, 3, true});
    }
    KeepPlayersAlive();
  };
  options.afterFrame = [&](const harness::FrameView& view) {
    if (!view.completed || measured) return;
    if (VisibleWindows() >= 500 || view.frame >= kSearchFrames) {
      measured = true;
      measure();
    }
  };
  harness::RunGame(folder.Path(), options);
}

// More of the enemies in play, spread over the screen, until the battle shows about 500 sprites.
void AddEnemiesUpTo(int sprites) {
  if (EnemyShips.empty()) return;
  for (int i = 0; VisibleWindows() < sprites && i < 1000; ++i) {
    CNShip* ship = CreateShip(EnemyShips[i % EnemyShips.size()]->type, 0, false, false);
    if (ship == nullptr) return;
    ship->position = Vector2{static_cast<float>(100 + (i * 37) % 500), static_cast<float>(40 + (i * 53) % 400)};
    Battle().Update(0.0f);
    (void)Graphics.Render();
  }
}

void BM_BusiestBattleFrame(benchmark::State& state) {
  AtTheBusiestFrame([&state] {
    const float dt = static_cast<float>(kFrameSeconds);
    AddEnemiesUpTo(500);
    double allocationsTotal = 0.0;
    double sprites = 0.0;
    for (auto _ : state) {
      KeepPlayersAlive();
      sprites += VisibleWindows();
      allocations::StartCounting();
      const double start = ThreadSeconds();
      UpdateShips(dt);
      UpdateBullets(dt);
      Battle().UpdateBonuses(dt);
      Battle().Update(dt);
      const double seconds = ThreadSeconds() - start;
      allocationsTotal += static_cast<double>(allocations::StopCounting());
      state.SetIterationTime(seconds);
      (void)Graphics.Render();
    }
    state.counters["sprites"] = sprites / static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = allocationsTotal / static_cast<double>(state.iterations());
    // The program with its devices and caches before the level, and what the level adds to it.
    state.counters["resident_MB"] = ResidentMegabytes();
    state.counters["level_MB"] = ResidentMegabytes() - residentBeforeLevel;
  });
}
BENCHMARK(BM_BusiestBattleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_LevelStartCached(benchmark::State& state) {
  AtTheBusiestFrame([&state] {
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      StartLevelWorld(kBusiestLevel);
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  });
}
BENCHMARK(BM_LevelStartCached)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

BENCHMARK_MAIN();
