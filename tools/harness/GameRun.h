#pragma once
// Runs the real program (WinMain) headless in a game folder: a clock stepped by a fixed time per
// frame, scripted input injected as system events, and callbacks at every frame that may read
// the command bus and the world state, or add input of their own.
#include <filesystem>
#include <functional>

#include "tools/harness/InputScript.h"

namespace harness {
struct FrameView {
  int frame = 0;           // 0 is the first frame of the loop
  bool completed = false;  // ran up to the bus ageing (false: inactive, or the loop ended in it)
};

struct RunOptions {
  // After this many frames the harness ends the loop the way the game does: through "exit".
  int frames = 60;
  double frameSeconds = 1.0 / 60.0;
  InputScript script;
  // At the start of each frame, before the script's events of that frame are injected.
  std::function<void(int frame)> beforeFrame;
  // In a completed frame after drawing and before the bus ages; otherwise once the frame ended.
  std::function<void(const FrameView&)> afterFrame;
  // Each presented frame is read back and kept for afterFrame to capture; off, frames cost no read-back.
  bool keepFrames = true;
};

struct RunResult {
  int exitCode = 0;     // WinMain's result
  int frames = 0;       // frames the loop started
  bool endedByGame = false;  // the loop ended before the harness stopped it
};

// Runs in folder (the working folder for the run; restored afterwards). One run per process is
// the reliable way: the process-wide objects keep what the previous run left in them, except the
// command bus, the settings and the shell's values, which start afresh.
RunResult RunGame(const std::filesystem::path& folder, const RunOptions& options);
}  // namespace harness
