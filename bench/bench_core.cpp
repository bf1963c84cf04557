// Engine core: mounting a large archive, descrambling, and a busy frame on the command bus.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/ArchiveBuilder.h"
#include "engine/core/GameArchives.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/Scrambling.h"

namespace {

// Goal: under 20 ms for 10,000 entries.
void MountTenThousandEntries(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "skyvarre-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) std::abort();
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  std::vector<ArchiveEntry> entries;
  for (int i = 0; i < 10000; ++i) {
    entries.push_back({"Folder" + std::to_string(i % 50) + "\\file" + std::to_string(i) + ".txt",
                       std::vector<unsigned char>(16, static_cast<unsigned char>(i))});
  }
  const std::vector<unsigned char> archive = BuildArchive("data", entries);
  std::filesystem::create_directories("data");
  std::ofstream("data/game1.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  for (auto _ : state) {
    ArchiveList.clear();
    MountGameArchives();
    benchmark::DoNotOptimize(ArchiveList.front().files.size());
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(MountTenThousandEntries)->Unit(benchmark::kMillisecond);

// Goal: at least 1 GB/s.
void Descramble(benchmark::State& state) {
  std::vector<unsigned char> data(16 << 20, 0x5A);
  for (auto _ : state) {
    DescrambleBuffer(data);
    benchmark::DoNotOptimize(data.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(Descramble)->Unit(benchmark::kMillisecond);

// Goal: under 10 ms for posting 100,000 entries on a handful of channels and ageing them twice.
void PostAndAgeHundredThousand(benchmark::State& state) {
  static const std::string kChannels[] = {"keyboard", "mouse", "window", "sound_casher", "change_game_mode"};
  const std::string command = "mouse_up", parameter = "123,456";
  for (auto _ : state) {
    CNCommandManager bus;
    for (int i = 0; i < 100000; ++i) bus.Post(kChannels[i % 5], command, parameter, i % 2);
    bus.Update();
    bus.Update();
    benchmark::DoNotOptimize(bus.Get("mouse"));
  }
}
BENCHMARK(PostAndAgeHundredThousand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
