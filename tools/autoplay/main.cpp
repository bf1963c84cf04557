// autoplay: runs the game headless in its folder for a number of frames with a fixed time step,
// replaying an input script; see README.md.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/harness/BusPrinter.h"
#include "tests/harness/GameRun.h"
#include "tests/harness/InputScript.h"

namespace {
constexpr const char* kUsage =
    "usage: autoplay [--frames N] [--dt SECONDS] [--script FILE] [--bus] [GAME_FOLDER]\n"
    "  runs the game headless in GAME_FOLDER (default: the working folder) for N frames\n"
    "  (default 600) of SECONDS each (default 1/60), replaying the input script FILE;\n"
    "  --bus prints the command bus of every frame on stdout.\n";

int Usage(const char* fault) {
  std::fprintf(stderr, "autoplay: %s\n%s", fault, kUsage);
  return 2;
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  harness::RunOptions options;
  options.frames = 600;
  std::string folder = ".";
  bool printBus = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--frames" && hasValue) {
      options.frames = std::atoi(argv[++i]);
      if (options.frames < 0) return Usage("--frames needs a count of 0 or more");
    } else if (arg == "--dt" && hasValue) {
      options.frameSeconds = std::atof(argv[++i]);
      if (!(options.frameSeconds > 0.0 && options.frameSeconds <= 10.0)) return Usage("--dt needs seconds above 0");
    } else if (arg == "--script" && hasValue) {
      std::string text;
      const std::string path = argv[++i];
      if (!ReadFile(path, text)) return Usage(("cannot read the script " + path).c_str());
      std::string error;
      const auto script = harness::ParseInputScript(text, error);
      if (!script) return Usage((path + ", " + error).c_str());
      options.script = *script;
    } else if (arg == "--bus") {
      printBus = true;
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
  if (printBus) {
    options.afterFrame = [](const harness::FrameView& view) { harness::PrintBus(stdout, view.frame); };
  }
  const harness::RunResult result = harness::RunGame(folder, options);
  std::fprintf(stderr, "autoplay: %d frames, %s\n", result.frames,
               result.endedByGame ? "the game ended the loop" : "stopped after the last frame");
  return result.exitCode;
}
