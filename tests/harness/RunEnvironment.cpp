#include "tests/harness/RunEnvironment.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "platform/system/Clock.h"
#include "platform/system/Window.h"

namespace harness {
RunEnvironment::RunEnvironment(const std::filesystem::path& folder)
    : previousFolder_(std::filesystem::current_path()) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::filesystem::current_path(folder);
  CommandManager = CNCommandManager();
  Config = ConfigRecord();
  AppActive = 1;
  DeltaTime = 0.0f;
  ElapsedTime = 0.0f;
  // Keeps the system GL library loaded past the run's shutdown, so leaks inside it stay
  // attributable to it (and suppressed) in the sanitizer build.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
  platform::SetClockSource(&clock_);
  previousInactiveWait_ = platform::SetInactiveWait(0);
}

RunEnvironment::~RunEnvironment() {
  platform::CloseSystem();
  platform::SetInactiveWait(previousInactiveWait_);
  platform::SetClockSource(nullptr);
  std::error_code ignored;
  std::filesystem::current_path(previousFolder_, ignored);
}
}  // namespace harness
