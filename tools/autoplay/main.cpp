// autoplay: runs the game headless in its folder for a number of frames with a fixed time step,
// replaying an input script; see README.md.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/harness/BusPrinter.h"
#include "tools/harness/FrameCapture.h"
#include "tools/harness/GameRun.h"
#include "tools/harness/InputScript.h"
#include "tools/harness/LevelPlay.h"
#include "tools/harness/LevelStartOptions.h"

namespace {
constexpr const char* kUsage =
    "usage: autoplay [--frames N] [--dt SECONDS] [--script FILE] [--bus] [--save-frames LIST --out DIR]\n"
    "                [--start-level N [--difficulty 0-3] [--two-players]] [--report FILE] [GAME_FOLDER]\n"
    "  runs the game headless in GAME_FOLDER (default: the working folder) for N frames\n"
    "  (default 600) of SECONDS each (default 1/60), replaying the input script FILE;\n"
    "  --bus prints the command bus of every frame on stdout;\n"
    "  --save-frames 10,60 saves the drawn frames 10 and 60 as DIR/frame0010.png, ...;\n"
    "  --start-level N starts level N (0-10) in the first frame, as after the loading screen,\n"
    "  at the difficulty (default 0) and with one player or two;\n"
    "  --report FILE writes one JSON line per frame: level, score, coins, the players, the counts\n"
    "  of enemies, bullets, bonuses and wrecks, the boss bar, the time scale and the level end.\n";

// Returns 2 so that main can pass it straight on as the exit code for a bad command line.
// Requested help goes to stdout with exit code 0 instead.
int Usage(const char* fault) {
  std::fprintf(stderr, "autoplay: %s\n%s", fault, kUsage);
  return 2;
}

// Fails only if the file cannot be opened, and then leaves text as it was. An empty file succeeds
// with empty text. Binary mode keeps the line ends as they are in the file.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}
}  // namespace

// Reads the options, checks the folders, opens the report, and only then runs the game with
// callbacks that do the printing and saving. Faults found before the run return through Usage;
// after it the exit code is the run's own.
int main(int argc, char** argv) {
  harness::RunOptions options;
  options.frames = 600;
  std::string folder = ".";
  bool printBus = false;
  std::set<int> saveFrames;
  std::string outFolder;
  bool startLevel = false;
  harness::LevelStart start;
  std::string reportPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but stands last matches no branch below and ends as an unknown
    // option, so argv[++i] never goes past the arguments.
    const bool hasValue = i + 1 < argc;
    std::string fault;
    const auto levelOption = harness::ReadLevelStartOption("--start-level", argc, argv, i, start, fault);
    if (levelOption == harness::OptionRead::Fault) return Usage(fault.c_str());
    if (levelOption == harness::OptionRead::Read) {
      // Only --start-level itself switches the level start on. The other level options just fill
      // in start, and they may come before or after it.
      startLevel = startLevel || arg == "--start-level";
      continue;
    }
    if (arg == "--frames" && hasValue) {
      options.frames = std::atoi(argv[++i]);
      if (options.frames < 0) return Usage("--frames needs a count of 0 or more");
    } else if (arg == "--dt" && hasValue) {
      options.frameSeconds = std::atof(argv[++i]);
      // Written as a negated range so that NaN, which fails every comparison, is refused too. Text
      // without a number reads as 0 and is refused as well.
      if (!(options.frameSeconds > 0.0 && options.frameSeconds <= 10.0)) return Usage("--dt needs seconds above 0");
    } else if (arg == "--script" && hasValue) {
      std::string text;
      const std::string path = argv[++i];
      if (!ReadFile(path, text)) return Usage(("cannot read the script " + path).c_str());
      std::string error;
      const auto script = harness::ParseInputScript(text, error);
      if (!script) return Usage((path + ", " + error).c_str());
      options.script = *script;
    } else if (arg == "--save-frames" && hasValue) {
      std::stringstream list(argv[++i]);
      std::string item;
      while (std::getline(list, item, ',')) {
        char* end = nullptr;
        const long frame = std::strtol(item.c_str(), &end, 10);
        // The empty item needs its own test: strtol would read it as 0 and stop at the terminator,
        // so "10,,60" would silently add frame 0. The test of *end refuses items such as "10x".
        if (item.empty() || *end != '\0' || frame < 0) return Usage("--save-frames needs frame numbers like 10,60");
        saveFrames.insert(static_cast<int>(frame));
      }
    } else if (arg == "--out" && hasValue) {
      outFolder = argv[++i];
    } else if (arg == "--report" && hasValue) {
      reportPath = argv[++i];
    } else if (arg == "--bus") {
      printBus = true;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!arg.starts_with("-")) {
      // If several folders are given, the last one counts.
      folder = arg;
    } else {
      return Usage(("unknown option " + arg).c_str());
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return Usage(("no game folder " + folder).c_str());
  options.keepFrames = !saveFrames.empty();
  if (!saveFrames.empty()) {
    if (outFolder.empty()) return Usage("--save-frames needs --out DIR");
    // The result is judged by the is_directory test below, so a folder that already exists is
    // fine. With the error_code argument these calls report failures without throwing.
    std::filesystem::create_directories(outFolder, error);
    if (!std::filesystem::is_directory(outFolder, error)) return Usage(("cannot make " + outFolder).c_str());
    // An absolute path still names the same folder if the working folder changes during the run.
    outFolder = std::filesystem::absolute(outFolder).string();
  }
  std::FILE* report = nullptr;
  if (!reportPath.empty()) {
    // Opened after all the other checks, so no return through Usage leaves the file open.
    report = std::fopen(reportPath.c_str(), "w");
    if (report == nullptr) return Usage(("cannot write the report " + reportPath).c_str());
  }
  if (startLevel) {
    // start is captured by reference, which holds because RunGame is called while main's variables
    // still live.
    options.beforeFrame = [&start](int frame) {
      if (frame == 0) harness::StartLevel(start);
    };
  }
  options.afterFrame = [printBus, report, &saveFrames, &outFolder](const harness::FrameView& view) {
    // The bus is printed for every frame passed in, while the report line and the picture need a
    // completed one.
    if (printBus) harness::PrintBus(stdout, view.frame);
    if (report != nullptr && view.completed) harness::PrintLevelReport(report, view.frame);
    if (view.completed && saveFrames.count(view.frame)) {
      char name[32];
      // %04d pads but does not cut: frame 7 becomes /frame0007.png and frame 12345 becomes
      // /frame12345.png. Even ten digits fit into the 32 bytes.
      std::snprintf(name, sizeof name, "/frame%04d.png", view.frame);
      // A picture that cannot be saved is only reported; the run goes on and its exit code does
      // not change.
      if (!harness::SaveFrame(outFolder + name)) std::fprintf(stderr, "autoplay: cannot save frame %d\n", view.frame);
    }
  };
  const harness::RunResult result = harness::RunGame(folder, options);
  // The callback writes to this file during the run, so it can be closed only once RunGame has
  // returned.
  if (report != nullptr) std::fclose(report);
  // The summary goes to stderr, so that stdout holds the printed bus without it.
  std::fprintf(stderr, "autoplay: %d frames, %s\n", result.frames,
               result.endedByGame ? "the game ended the loop" : "stopped after the last frame");
  return result.exitCode;
}
