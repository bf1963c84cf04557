/*
 * Saves or resets the process-wide state a headless run depends on in the constructor, and undoes
 * the folder, clock, wait and frame-keeping changes in the destructor.
 */
#include "tools/harness/RunEnvironment.h"

#include <cstdlib>

#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/ui/NWindow.h"
#include "game/world/WorldState.h"
#include "platform/gpu/Device.h"
#include "platform/system/Clock.h"
#include "platform/system/Window.h"

namespace harness {
RunEnvironment::RunEnvironment(const std::filesystem::path& folder, bool keepFrames)
    : previousFolder_(std::filesystem::current_path()) {
  // The 0 leaves a driver already set in the environment in force, so a caller can choose another
  // one.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::filesystem::current_path(folder);
  CommandManager.Clear();
  Config = ConfigRecord();
  AppActive = 1;
  DeltaTime = 0.0f;
  ElapsedTime = 0.0f;
  // Windows built before the first frame take the shake offset a run before left.
  ScreenShake = 0.0f;
  ScreenShakeOffset = 0.0f;
  platform::SetClockSource(&clock_);
  // The call hands back the old wait, kept for the destructor to restore.
  previousInactiveWait_ = platform::SetInactiveWait(0);
  gpu::KeepPresentedFrames(keepFrames);
}

RunEnvironment::~RunEnvironment() {
  platform::CloseSystem();
  gpu::KeepPresentedFrames(false);
  platform::SetInactiveWait(previousInactiveWait_);
  // The clock is a member of this object, so its address must be withdrawn before it goes.
  platform::SetClockSource(nullptr);
  // With an error code, a previous folder that has vanished cannot make the destructor throw.
  std::error_code ignored;
  std::filesystem::current_path(previousFolder_, ignored);
}
}  // namespace harness
