/*
 * Runs a level headless in a game folder set up for that run, driving it through a callback that
 * comes before each frame.
 */
#include "tests/balance/SteeredRun.h"

#include <fstream>

#include "engine/core/BusNames.h"
#include "engine/core/NCommandManager.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"

namespace balance_test {
void RunSteered(const harness::LevelStart& start, const std::string& settings, const std::function<bool()>& steer) {
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  std::ofstream(folder.Path() / "zevlin.cfg") << settings;
  bool steering = true;
  harness::RunOptions options;
  options.frameSeconds = kDt;
  options.keepFrames = false;
  options.frames = 600;
  options.beforeFrame = [&](int frame) {
    if (frame == 0) {
      harness::StartLevel(start);
      return;
    }
    // Frames may still come after the exit command is posted, so steer is not called again once it
    // has returned false.
    if (!steering) return;
    steering = steer();
    if (!steering) CommandManager.Post(bus::kExitChannel, "", "", 0);
  };
  (void)harness::RunGame(folder.Path(), options);
}
}  // namespace balance_test
