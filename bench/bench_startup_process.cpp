// Start-up as a player meets it: the whole program, from process start to exit after its first
// frame (autoplay --frames 1 in a copy of the game's folder), against the floor of any SDL game
// (startup_floor: a window, a GL 3.3 core context, an OpenAL device, one swap), and against that
// floor with one triangle drawn by a shader ("startup_floor --draw", what the GL driver's shader
// compiler and first draw cost any program that draws). Runs alternate game, floor, drawing floor;
// each reports the median wall time and peak resident memory, and the game's over the floors'
// ("*_over_floor_ratio", the goal is at most 1.5; "*_over_drawing_floor_ratio").
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;
constexpr int kRounds = 11;

struct ProcessCost {
  double wallMs = 0;
  double peakMb = 0;
  bool ok = false;
};

ProcessCost RunProcess(std::vector<std::string> arguments, const fs::path& folder) {
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ProcessCost cost;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      cost.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      cost.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
      cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return cost;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_WholeProcessAgainstTheFloor(benchmark::State& state) {
  char pattern[] = "/tmp/bench-startup-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path folder = pattern;
  fs::copy(fs::path(SKYVARRE_GAME_DATA_DIR) / "Data", folder / "Data", fs::copy_options::recursive);
  const std::vector<std::string> game = {SKYVARRE_TOOLS_DIR "/autoplay", "--frames", "1", folder.string()};
  const std::vector<std::string> floor = {SKYVARRE_STARTUP_FLOOR};
  const std::vector<std::string> drawingFloor = {SKYVARRE_STARTUP_FLOOR, "--draw"};
  std::vector<double> gameWall, gamePeak, floorWall, floorPeak, drawingWall, drawingPeak;
  bool ok = true;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const ProcessCost g = RunProcess(game, folder);
      const ProcessCost f = RunProcess(floor, folder);
      const ProcessCost d = RunProcess(drawingFloor, folder);
      ok = ok && g.ok && f.ok && d.ok;
      gameWall.push_back(g.wallMs);
      gamePeak.push_back(g.peakMb);
      floorWall.push_back(f.wallMs);
      floorPeak.push_back(f.peakMb);
      drawingWall.push_back(d.wallMs);
      drawingPeak.push_back(d.peakMb);
    }
  }
  fs::remove_all(folder);
  if (!ok) state.SkipWithError("a run failed");
  auto& c = state.counters;
  c["game_ms"] = Median(gameWall);
  c["floor_ms"] = Median(floorWall);
  c["wall_over_floor_ratio"] = Median(gameWall) / Median(floorWall);
  c["game_peak_mb"] = Median(gamePeak);
  c["floor_peak_mb"] = Median(floorPeak);
  c["memory_over_floor_ratio"] = Median(gamePeak) / Median(floorPeak);
  c["drawing_floor_ms"] = Median(drawingWall);
  c["drawing_floor_peak_mb"] = Median(drawingPeak);
  c["wall_over_drawing_floor_ratio"] = Median(gameWall) / Median(drawingWall);
  c["memory_over_drawing_floor_ratio"] = Median(gamePeak) / Median(drawingPeak);
}
BENCHMARK(BM_WholeProcessAgainstTheFloor)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
