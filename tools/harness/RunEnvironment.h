#pragma once
// What a headless run of the program in a game folder needs around it: that folder as the
// working folder, a stepped clock instead of the system's, no real waiting while the window is
// inactive, frames kept for reading after their present (unless told not to), and the command bus,
// the settings, the shell's values and the screen shake as at process start.
// Everything is put back when the object goes (the window system is closed too).
#include <filesystem>

#include "tools/harness/SteppedClock.h"

namespace harness {
class RunEnvironment {
 public:
  explicit RunEnvironment(const std::filesystem::path& folder, bool keepFrames = true);
  ~RunEnvironment();
  RunEnvironment(const RunEnvironment&) = delete;
  RunEnvironment& operator=(const RunEnvironment&) = delete;

  SteppedClock& Clock() { return clock_; }

 private:
  std::filesystem::path previousFolder_;
  int previousInactiveWait_ = 0;
  SteppedClock clock_;
};
}  // namespace harness
