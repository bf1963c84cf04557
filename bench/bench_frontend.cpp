// The front end's speed: the splash's and the main menu's first frames as whole processes of the
// headless program, and the CPU a screen change and a menu frame cost the screen code itself
// (no window: what the renderer then does with the windows is the render benchmark's part).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/NLoader.h"
#include "game/frontend/NFade.h"
#include "game/frontend/NGameInterface.h"
#include "game/world/WorldState.h"
#include "tools/harness/GameFolder.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs autoplay in the folder as a process of its own; the wall time from spawn to exit, and the
// CPU time the process used (steadier on a loaded machine) in cpuSeconds.
double RunAutoplay(const fs::path& folder, const std::vector<std::string>& arguments, double* cpuSeconds) {
  const std::string autoplay = (fs::path(SKYVARRE_GAME_DATA_DIR).parent_path() / "tools" / "autoplay").string();
  std::vector<std::string> words = {autoplay};
  words.insert(words.end(), arguments.begin(), arguments.end());
  words.push_back(folder.string());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, autoplay.c_str(), &actions, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  posix_spawn_file_actions_destroy(&actions);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Whole process to the splash's first frame (the run ends after it).
void BM_SplashFirstFrameProcess(benchmark::State& state) {
  const harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  double cpu = 0;
  for (auto _ : state) state.SetIterationTime(RunAutoplay(folder.Path(), {"--frames", "1"}, &cpu));
  state.counters["process_cpu_ms"] = cpu * 1000;
}
BENCHMARK(BM_SplashFirstFrameProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Whole process to the main menu's first frame, every picture and the intro skipped at once; the
// clock steps a tenth of a second a frame, so the black picture's three seconds take 30 frames;
// the menu is first drawn in frame 70, the 71st.
void BM_MenuFirstFrameProcess(benchmark::State& state) {
  const harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  const fs::path script = folder.Path() / "skip.txt";
  std::ofstream out(script);
  for (int frame = 0; frame < 80; frame += 2) out << frame << " key down Space\n" << frame + 1 << " key up Space\n";
  out.close();
  double cpu = 0;
  for (auto _ : state) {
    state.SetIterationTime(RunAutoplay(
        folder.Path(), {"--dt", "0.1", "--frames", std::to_string(state.range(0)), "--script", script}, &cpu));
  }
  state.counters["process_cpu_ms"] = cpu * 1000;
}
BENCHMARK(BM_MenuFirstFrameProcess)->Arg(71)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The screens over the generated layouts without a window.
class Menus {
 public:
  Menus() : folder_(SKYVARRE_GAME_DATA_DIR), previous_(fs::current_path()) {
    fs::current_path(folder_.Path());
    (void)CNLoader().LoadStrings();  // without texts the screens still run
    Config = ConfigRecord{};
    manager_ = std::make_unique<CNGameInterface>();
    manager_->SetSavedSoundVolume(Config.SoundVolume);
    manager_->Init();
    for (int i = 0; i < 60 * 40 && !(manager_->FrontEndState == kMenus && !manager_->Fade()->IsActive()); ++i) Frame();
  }
  ~Menus() { fs::current_path(previous_); }
  void Frame() {
    DeltaTime = kFrame;
    manager_->Update(TimeScale * kFrame);
    CommandManager.Update();
  }
  CNGameInterface& Manager() { return *manager_; }

 private:
  harness::GameFolder folder_;
  fs::path previous_;
  std::unique_ptr<CNGameInterface> manager_;
};

// Making every screen from its layout, as start-up does (without a window: no textures load).
void BM_ScreensInitCpu(benchmark::State& state) {
  const harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  const fs::path previous = fs::current_path();
  fs::current_path(folder.Path());
  (void)CNLoader().LoadStrings();  // without texts the screens still run
  for (auto _ : state) {
    const double start = ThreadSeconds();
    CNGameInterface manager;
    manager.SetSavedSoundVolume(Config.SoundVolume);
    manager.Init();
    state.SetIterationTime(ThreadSeconds() - start);
  }
  fs::current_path(previous);
}
BENCHMARK(BM_ScreensInitCpu)->UseManualTime()->Unit(benchmark::kMillisecond);

// A change between two menu screens: the covering fade, the switch and the uncovering fade.
void BM_ScreenChangeCpu(benchmark::State& state) {
  Menus menus;
  const char* screens[] = {"options", "main_menu"};
  int next = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    CommandManager.Post("change_interface", screens[next], "320,240", 0);
    next = 1 - next;
    do {
      menus.Frame();
    } while (menus.Manager().Fade()->IsActive());
    state.SetIterationTime(ThreadSeconds() - start);
  }
}
BENCHMARK(BM_ScreenChangeCpu)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of the main menu with the pointer moving over its buttons.
void BM_MenuFrameCpu(benchmark::State& state) {
  Menus menus;
  char position[32];
  int step = 0;
  for (auto _ : state) {
    std::snprintf(position, sizeof position, "%d,%d", 200 + step % 240, 130 + (step * 7) % 300);
    ++step;
    CommandManager.Post("mouse", "move", position, 0);
    menus.Frame();
  }
}
BENCHMARK(BM_MenuFrameCpu)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
