// Spline paths: loading the largest path a file may hold (65,536 segments, a length near 10^7),
// which builds its whole node ring of about 940,000 pieces, and a segment query that walks all of
// its 2 * 10^7 samples.
#include <benchmark/benchmark.h>

#include "engine/core/NSpline.h"
#include "tests/support/SplineFile.h"
#include "tests/support/TempFolder.h"

namespace {

void WriteMaximalPath(const TempFolder& folder) {
  folder.Write("Data/Splines/maximal.spl", SplineFile(MaximalPath(), false));
}

// Goal: under 250 ms.
void LoadMaximalPath(benchmark::State& state) {
  TempFolder folder;
  WriteMaximalPath(folder);
  for (auto _ : state) {
    CNSpline spline;
    if (!spline.Load("maximal.spl")) state.SkipWithError("the maximal path did not load");
    benchmark::DoNotOptimize(spline.GetNodes().size());
  }
}
BENCHMARK(LoadMaximalPath)->Unit(benchmark::kMillisecond);

// Goal: under 1 s for a point the path never comes near.
void FindSegmentNearOnMaximalPath(benchmark::State& state) {
  TempFolder folder;
  WriteMaximalPath(folder);
  CNSpline spline;
  if (!spline.Load("maximal.spl")) state.SkipWithError("the maximal path did not load");
  for (auto _ : state) {
    float offset = 0;
    benchmark::DoNotOptimize(spline.FindSegmentNear(Vector3{-1000, 0, 0}, &offset));
  }
}
BENCHMARK(FindSegmentNearOnMaximalPath)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
