// The battle at its busiest, in the real program headless: level 10 runs on the stepped clock with
// the players kept alive until its busiest moment, then before every iteration more of its enemies
// join until 500 sprites are on screen, and each iteration times the world step of one frame (ships,
// bullets, bonuses and the battle screen with its window submission) on the main thread's CPU clock;
// the drawing of the frame is left out of that time, and counted with the step in the CPU time of
// all the process's threads per frame (the driver's and the rasteriser's too), at the default
// 640x480 and at 1024x768. Also the level start with everything cached, and the resident memory of
// a level.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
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

constexpr int kCrowd = 500;

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ThreadSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }
double ProcessSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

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
void AtTheBusiestFrame(int screenWidth, int screenHeight, Measure measure) {
  const harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  std::ofstream(folder.Path() / "zevlin.cfg") << "ScreenWidth " << screenWidth << "\nScreenHeight " << screenHeight
                                              << "\n";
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
    if (VisibleWindows() >= kCrowd || view.frame >= kSearchFrames) {
      measured = true;
      measure();
    }
  };
  harness::RunGame(folder.Path(), options);
}

// More of the enemies in play, spread over the screen, until the battle shows that many sprites; the
// frames drawn on the way are finished before this returns.
void AddEnemiesUpTo(int sprites) {
  if (EnemyShips.empty()) return;
  for (int i = 0; VisibleWindows() < sprites && i < 1000; ++i) {
    CNShip* ship = CreateShip(EnemyShips[i % EnemyShips.size()]->type, 0, false, false);
    if (ship == nullptr) return;
    ship->position = Vector2{static_cast<float>(100 + (i * 37) % 500), static_cast<float>(40 + (i * 53) % 400)};
    Battle().Update(0.0f);
    (void)Graphics.Render();
  }
  glFinish();
}

void BM_BusiestBattleFrame(benchmark::State& state) {
  AtTheBusiestFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), [&state] {
    const float dt = static_cast<float>(kFrameSeconds);
    double allocationsTotal = 0.0;
    double sprites = 0.0;
    double allThreadsSeconds = 0.0;
    for (auto _ : state) {
      KeepPlayersAlive();
      // Ships leave and die as the battle goes on: the crowd is made up again outside the timing.
      AddEnemiesUpTo(kCrowd);
      sprites += VisibleWindows();
      const double allThreadsStart = ProcessSeconds();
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
      glFinish();
      allThreadsSeconds += ProcessSeconds() - allThreadsStart;
    }
    state.counters["sprites"] = sprites / static_cast<double>(state.iterations());
    state.counters["all_threads_cpu_ms/frame"] = allThreadsSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = allocationsTotal / static_cast<double>(state.iterations());
    // The program with its devices and caches before the level, and what the level adds to it.
    state.counters["resident_MB"] = ResidentMegabytes();
    state.counters["level_MB"] = ResidentMegabytes() - residentBeforeLevel;
  });
}
BENCHMARK(BM_BusiestBattleFrame)
    ->Args({640, 480})
    ->Args({1024, 768})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

void BM_LevelStartCached(benchmark::State& state) {
  AtTheBusiestFrame(640, 480, [&state] {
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
