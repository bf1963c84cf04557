/*
 * Builds the game, runs frames until one fails, shuts down and then makes two shell launches.
 */
#include "game/frontend/Program.h"

#include <memory>

#include "engine/core/GameArchives.h"
#include "game/frontend/NGameInterface.h"
#include "game/world/Game.h"
#include "platform/system/Clock.h"

namespace {
std::unique_ptr<CNScreenManager> MakeScreenManager() { return std::make_unique<CNGameInterface>(); }
}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, char*, int) {
  {
    // The inner block destroys game before CloseSystem runs.
    Game game(MakeScreenManager);
    (void)MountGameArchives();
    if (SUCCEEDED(game.Init(instance, "Skyvarre"))) {
      while (SUCCEEDED(game.Frame())) {
      }
    }
    // Reached after a failed Init as well.
    game.Shutdown();
    OpenWithShell("", "play.url", "");
    platform::Sleep(100);
    OpenWithShell(".\\fscommand", "lorqex.exe", nullptr);
  }
  platform::CloseSystem();
  return 0;
}
