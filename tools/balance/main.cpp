// balance: the automated pilot plays levels headless and prints one row per run; see README.md.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tools/balance/LevelRun.h"
#include "tools/balance/Table.h"
#include "tools/harness/LevelStartOptions.h"

namespace {
constexpr const char* kUsage =
    "usage: balance [--level N] [--difficulty 0-3] [--two-players] [--max-seconds S] [--dt SECONDS]\n"
    "               [--table [--jobs N]] [GAME_FOLDER]\n"
    "  plays level N (default 0) headless in GAME_FOLDER (default: the working folder) with the\n"
    "  automated pilot and prints one row: level, difficulty, players, seconds, deaths, outcome\n"
    "  (ended, game-over or time-up after S seconds, default 300), coins earned, score, boss;\n"
    "  --table plays every level at novice and superman with one and two players, N runs at once\n"
    "  (default: the processor count), and prints the table.\n";

int Usage(const char* fault) {
  std::fprintf(stderr, "balance: %s\n%s", fault, kUsage);
  return 2;
}

bool ReadNumber(const char* text, double low, double high, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && value >= low && value <= high;
}
}  // namespace

int main(int argc, char** argv) {
  harness::LevelStart start;
  balance::RunLimits limits;
  bool table = false;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string folder = ".";
  // What every run of the table passes on to its child.
  std::vector<std::string> passed;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    double value = 0.0;
    std::string fault;
    const auto levelOption = harness::ReadLevelStartOption("--level", argc, argv, i, start, fault);
    if (levelOption == harness::OptionRead::Fault) return Usage(fault.c_str());
    if (levelOption == harness::OptionRead::Read) continue;
    if (arg == "--max-seconds" && hasValue) {
      if (!ReadNumber(argv[++i], 1, 3600, value)) return Usage("--max-seconds needs 1 to 3600");
      limits.maxSeconds = value;
      passed.insert(passed.end(), {arg, argv[i]});
    } else if (arg == "--dt" && hasValue) {
      if (!ReadNumber(argv[++i], 0.001, 0.1, value)) return Usage("--dt needs seconds from 0.001 to 0.1");
      limits.frameSeconds = value;
      passed.insert(passed.end(), {arg, argv[i]});
    } else if (arg == "--table") {
      table = true;
    } else if (arg == "--jobs" && hasValue) {
      if (!ReadNumber(argv[++i], 1, 256, value)) return Usage("--jobs needs 1 to 256");
      jobs = static_cast<int>(value);
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!arg.starts_with("-")) {
      folder = arg;
    } else {
      return Usage(("unknown option " + arg).c_str());
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return Usage(("no game folder " + folder).c_str());
  if (table) {
    passed.push_back(std::filesystem::absolute(folder).string());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (self.empty()) return Usage("cannot find this program to run the table");
    std::printf("%s\n", balance::RowHeader().c_str());
    for (const std::string& row : balance::RunInChildren(self, passed, balance::TableRuns(), jobs)) {
      std::printf("%s\n", row.c_str());
    }
    return 0;
  }
  const balance::RunRow row = balance::PlayLevel(folder, start, limits);
  std::printf("%s\n", balance::FormatRow(row).c_str());
  return 0;
}
