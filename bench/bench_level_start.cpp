// The first level start of a process, with nothing of a level cached: each round is a process of
// its own that runs the real program headless until its opening sequence shows, loads FFmpeg's
// libraries (left out: the menus' music loads them long before a player starts a level), then
// times the level start the game makes when its loading screen is revealed (lives, the tables, the
// battle screen, the level file, the music) on the wall clock and as CPU time of all its threads.
// The first battle frame is timed too, and a battle frame three later: their difference is what
// the level left for its first frame to load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "game/frontend/NGameInterface.h"
#include "game/world/GameBusNames.h"
#include "game/world/LevelStart.h"
#include "game/world/WorldState.h"
#include "platform/media/FfmpegLibraries.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"

extern char** environ;

namespace {
constexpr int kRounds = 9;
// The opening sequence shows by then, and FFmpeg's preload has begun.
constexpr int kStartFrame = 5;
constexpr int kSteadyFrame = kStartFrame + 3;

struct LevelStartCost {
  double startMs = 0;
  double startCpuMs = 0;
  double firstFrameMs = 0;
  double steadyFrameMs = 0;
};

double Milliseconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// What the revealed loading screen and the game's frame do to start a level, in one call.
void StartLevelAsTheGameDoes(int level) {
  Config.Difficulty = 3;
  Config.TwoPlayers = 1;
  CurrentLevel = level;
  if (CNGameInterface* frontEnd = CNGameInterface::Running()) frontEnd->LeaveOpeningSequence();
  CommandManager.Post(bus::kGameModeChannel, bus::kInGame, "1", 0);
  WorldPaused = 0;
  GrantLevelLives();
  StartLevelWorld(level);
  CommandManager.Post(bus::kGameModeChannel, bus::kGameLoaded, "", 1);
}

// The child: one game run in folder, its figures on stdout.
int MeasureOneStart(int level, const char* folder) {
  LevelStartCost cost;
  std::chrono::steady_clock::time_point frameStart;
  harness::RunOptions options;
  options.frames = kSteadyFrame + 1;
  options.keepFrames = false;
  options.beforeFrame = [&](int frame) {
    if (frame == kStartFrame) {
      if (!platform::LoadFfmpeg()) std::exit(1);
      const double cpu = ProcessCpuMs();
      const auto start = std::chrono::steady_clock::now();
      StartLevelAsTheGameDoes(level);
      cost.startMs = Milliseconds(start);
      cost.startCpuMs = ProcessCpuMs() - cpu;
    }
    frameStart = std::chrono::steady_clock::now();
  };
  options.afterFrame = [&](const harness::FrameView& view) {
    if (view.frame == kStartFrame) cost.firstFrameMs = Milliseconds(frameStart);
    if (view.frame == kSteadyFrame) cost.steadyFrameMs = Milliseconds(frameStart);
  };
  harness::RunGame(folder, options);
  std::printf("%f %f %f %f\n", cost.startMs, cost.startCpuMs, cost.firstFrameMs, cost.steadyFrameMs);
  return cost.firstFrameMs > 0 && cost.steadyFrameMs > 0 ? 0 : 1;
}

bool RunChild(int level, const std::string& folder, LevelStartCost* cost) {
  int output[2];
  if (pipe(output) != 0) return false;
  const std::string levelText = std::to_string(level);
  std::vector<std::string> arguments = {"/proc/self/exe", "--child", levelText, folder};
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  char text[256] = {};
  std::size_t length = 0;
  for (ssize_t n; spawned && length + 1 < sizeof text && (n = read(output[0], text + length, sizeof text - 1 - length)) > 0;) {
    length += static_cast<std::size_t>(n);
  }
  close(output[0]);
  int status = 0;
  if (!spawned || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  return std::sscanf(text, "%lf %lf %lf %lf", &cost->startMs, &cost->startCpuMs, &cost->firstFrameMs,
                     &cost->steadyFrameMs) == 4;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_FirstLevelStart(benchmark::State& state) {
  const harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  const int level = static_cast<int>(state.range(0));
  std::vector<double> start, cpu, firstFrame, steadyFrame;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      LevelStartCost cost;
      if (!RunChild(level, folder.Path().string(), &cost)) {
        state.SkipWithError("a run failed");
        return;
      }
      start.push_back(cost.startMs);
      cpu.push_back(cost.startCpuMs);
      firstFrame.push_back(cost.firstFrameMs);
      steadyFrame.push_back(cost.steadyFrameMs);
    }
  }
  auto& c = state.counters;
  c["level_start_ms"] = Median(start);
  c["level_start_cpu_ms"] = Median(cpu);
  c["first_battle_frame_ms"] = Median(firstFrame);
  c["steady_battle_frame_ms"] = Median(steadyFrame);
}
BENCHMARK(BM_FirstLevelStart)->Arg(0)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return MeasureOneStart(std::atoi(argv[2]), argv[3]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
