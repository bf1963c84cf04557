// Start-up of the real program, headless, from WinMain to the first frame of its loop.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"

namespace {
void BM_StartupToFirstFrame(benchmark::State& state) {
  const harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  for (auto _ : state) {
    harness::RunOptions options;
    options.frames = 1;
    const auto start = std::chrono::steady_clock::now();
    auto firstFrame = start;
    options.beforeFrame = [&firstFrame](int) { firstFrame = std::chrono::steady_clock::now(); };
    harness::RunGame(folder.Path(), options);
    state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
  }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();
