// Engine core: mounting a large archive, descrambling, and a busy frame on the command bus.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/ArchiveBuilder.h"
#include "engine/core/GameArchives.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/NFileReader.h"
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
    (void)MountGameArchives();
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

// A texture or effect that is missing is looked for again on every request; the lookup must stay
// a few system calls, not a folder listing each time.
void MissingFileLookup(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "skyvarre-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) std::abort();
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  std::filesystem::create_directories("Data/Textures");
  for (int i = 0; i < 500; ++i) std::ofstream("Data/Textures/texture" + std::to_string(i) + ".jpg");
  // Listings of folders that changed in the last moments are not trusted; let this one settle.
  const auto settled = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10);
  std::filesystem::last_write_time("Data/Textures", settled);
  ArchiveList.clear();
  for (auto _ : state) {
    CNFileReader reader("Data\\Textures\\Missing.jpg", false);
    benchmark::DoNotOptimize(reader.Load());
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(MissingFileLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
