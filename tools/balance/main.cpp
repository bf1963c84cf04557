// balance: the automated pilot plays levels headless and prints one row per run; see README.md.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/balance/LevelRun.h"
#include "tools/balance/Samples.h"
#include "tools/balance/Table.h"
#include "tools/harness/LevelStartOptions.h"

namespace {
constexpr const char* kUsage =
    "usage: balance [--level N] [--difficulty 0-3] [--two-players] [--max-seconds S] [--dt SECONDS]\n"
    "               [--seed N] [--samples K] [--table] [--jobs N] [GAME_FOLDER]\n"
    "  plays level N (default 0) headless in GAME_FOLDER (default: the working folder) with the\n"
    "  automated pilot and prints one row: level, difficulty, players, seconds, deaths (with two\n"
    "  players: player 1's+player 2's), outcome (ended, game-over or time-up after S seconds,\n"
    "  default 300), coins earned, score, boss;\n"
    "  --seed N restarts the game's random generator from N as the level starts;\n"
    "  --samples K plays it K times, with the seeds N, N + 1, ... (default 1, 2, ...), and prints the\n"
    "  median of each number with its range;\n"
    "  --table plays every level at novice and superman with one and two players;\n"
    "  several runs go at once, N at a time (default: the processor count).\n";

// The text goes to stderr, which is not on the pipe a parent reads, so it never mixes with the
// rows. The returned 2 is the exit status, and RunInChildren takes it as a failed run.
int Usage(const char* fault) {
  std::fprintf(stderr, "balance: %s\n%s", fault, kUsage);
  return 2;
}

// Both bounds are allowed. The number must fill the whole text, so "5x" and an empty text are
// refused, and so is "nan", which fails both comparisons.
bool ReadNumber(const char* text, double low, double high, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && value >= low && value <= high;
}
// Each run in a process of its own: a run leaves process-wide state behind.
int PlayInChildren(std::vector<std::string> passed, const std::vector<harness::LevelStart>& starts,
                   std::optional<std::uint32_t> seed, int samples, int jobs) {
  std::error_code error;
  // The link names the running executable on Linux, whatever folder or name it was started with.
  // With the error code passed in, a failure gives an empty path instead of an exception.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (self.empty()) return Usage("cannot find this program to run the children");
  if (samples > 1) {
    std::printf("%s\n", balance::SampledRowHeader().c_str());
    // RunSampled adds a seed to every run itself, counting up from this one, so the seed is not
    // put into the passed arguments on this branch.
    for (const std::string& row : balance::RunSampled(self, passed, starts, seed.value_or(1), samples, jobs)) {
      std::printf("%s\n", row.c_str());
    }
    return 0;
  }
  // Without --seed the children get none either; with it, all of them get the same one.
  if (seed) passed.insert(passed.end(), {"--seed", std::to_string(*seed)});
  std::vector<std::vector<std::string>> tails;
  for (const harness::LevelStart& start : starts) tails.push_back(balance::StartArguments(start));
  std::printf("%s\n", balance::RowHeader().c_str());
  // The rows come out together once the last child is done, in the order of the starts.
  for (const std::string& row : balance::RunInChildren(self, passed, tails, jobs)) std::printf("%s\n", row.c_str());
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  harness::LevelStart start;
  balance::RunLimits limits;
  bool table = false;
  int samples = 1;
  // hardware_concurrency may give 0 when the count is unknown, and RunInChildren needs at least 1
  // to start anything.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string folder = ".";
  // What every child run (of the table or of the samples) is given.
  std::vector<std::string> passed;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last matches none of its branches and ends as an
    // unknown option.
    const bool hasValue = i + 1 < argc;
    double value = 0.0;
    std::string fault;
    const auto levelOption = harness::ReadLevelStartOption("--level", argc, argv, i, start, fault);
    if (levelOption == harness::OptionRead::Fault) return Usage(fault.c_str());
    if (levelOption == harness::OptionRead::Read) continue;
    if (arg == "--max-seconds" && hasValue) {
      if (!ReadNumber(argv[++i], 1, 3600, value)) return Usage("--max-seconds needs 1 to 3600");
      limits.maxSeconds = value;
      // The condition above has already moved i, so this is the value, handed on exactly as typed.
      passed.insert(passed.end(), {arg, argv[i]});
    } else if (arg == "--dt" && hasValue) {
      if (!ReadNumber(argv[++i], 0.001, 0.1, value)) return Usage("--dt needs seconds from 0.001 to 0.1");
      limits.frameSeconds = value;
      passed.insert(passed.end(), {arg, argv[i]});
    } else if (arg == "--seed" && hasValue) {
      int seed = 0;
      if (!harness::ReadWholeNumber(argv[++i], 0, std::numeric_limits<int>::max(), seed)) {
        return Usage("--seed needs a whole number from 0");
      }
      // Kept out of the passed arguments, because PlayInChildren decides which seed each child
      // gets.
      limits.seed = static_cast<std::uint32_t>(seed);
    } else if (arg == "--samples" && hasValue) {
      if (!harness::ReadWholeNumber(argv[++i], 1, 1000, samples)) return Usage("--samples needs 1 to 1000");
    } else if (arg == "--table") {
      table = true;
    } else if (arg == "--jobs" && hasValue) {
      if (!ReadNumber(argv[++i], 1, 256, value)) return Usage("--jobs needs 1 to 256");
      // ReadNumber takes fractions, and the cast drops them: 2.7 gives 2 jobs.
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
  // The children are given neither --table nor --samples, so they skip this branch and play their
  // one level below. Passing either on would make every child start children of its own.
  if (table || samples > 1) {
    // The folder comes before the options of each start, which the loop above accepts in any
    // order.
    passed.push_back(std::filesystem::absolute(folder).string());
    const std::vector<harness::LevelStart> starts = table ? balance::TableRuns() : std::vector{start};
    return PlayInChildren(passed, starts, limits.seed, samples, jobs);
  }
  // A single run plays in this process and prints its row without a header, since ParseRow takes
  // one row and nothing else.
  const balance::RunRow row = balance::PlayLevel(folder, start, limits);
  std::printf("%s\n", balance::FormatRow(row).c_str());
  return 0;
}
