// Engine core: mounting a large archive, refusing costly ones, descrambling, and a busy frame on
// the command bus.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ArchiveBuilder.h"
#include "engine/core/GameArchives.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/NFileReader.h"
#include "engine/core/Scrambling.h"
#include "tests/support/TempFolder.h"

namespace {

void WriteGameArchive(const std::vector<unsigned char>& archive) {
  std::filesystem::create_directories("data");
  std::ofstream("data/game1.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
}

// Goal: under 20 ms for 10,000 entries.
void MountTenThousandEntries(benchmark::State& state) {
  const TempFolder folder;
  std::vector<ArchiveEntry> entries;
  for (int i = 0; i < 10000; ++i) {
    entries.push_back({"Folder" + std::to_string(i % 50) + "\\file" + std::to_string(i) + ".txt",
                       std::vector<unsigned char>(16, static_cast<unsigned char>(i))});
  }
  WriteGameArchive(BuildArchive("data", entries));
  for (auto _ : state) {
    ArchiveList.clear();
    (void)MountGameArchives();
    benchmark::DoNotOptimize(ArchiveList.front().files.size());
  }
}
BENCHMARK(MountTenThousandEntries)->Unit(benchmark::kMillisecond);

// Directories whose names would cost far more than their size, each refused. Goal: under 10 ms
// for a folder name longer than a path (argument 0: 4 MB over 262,000 children, 8 MB in all;
// 1: 1 MB over 1,500 children); under 100 ms for the costliest 8 MB directory that only the
// bound on key bytes stops (2: a 3,900-byte folder path over 65,000 files).
void RefuseCostlyDirectory(benchmark::State& state) {
  struct Shape {
    std::size_t folderName, children, childName;
  };
  constexpr Shape kShapes[] = {{4'000'000, 262'000, 0}, {1'000'000, 1'500, 4}, {3'900, 65'000, 112}};
  const Shape& shape = kShapes[state.range(0)];
  const TempFolder folder;
  std::vector<unsigned char> directory;
  AppendDirectoryEntry(directory, "data", -1, 0, 1);
  AppendDirectoryEntry(directory, std::string(shape.folderName, 'n'), -1, 0, static_cast<std::int32_t>(shape.children));
  for (std::size_t i = 0; i < shape.children; ++i) {
    std::string name = shape.childName ? std::to_string(i) : "";
    if (name.size() < shape.childName) name.insert(0, shape.childName - name.size(), '0');
    AppendDirectoryEntry(directory, name, 0, 0, 0);
  }
  WriteGameArchive(WrapArchive(std::move(directory), {}));
  for (auto _ : state) {
    ArchiveList.clear();
    benchmark::DoNotOptimize(MountGameArchives());
  }
}
BENCHMARK(RefuseCostlyDirectory)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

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
  const TempFolder folder;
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
}
BENCHMARK(MissingFileLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
