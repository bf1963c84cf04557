/*
 * Freezes the world by setting TimeScale to 0 on each active update, then turns Esc releases and
 * window clicks into posted commands. Resuming and ending the game both post the same two mode
 * changes and set TimeScale back to 1, while opening the options leaves it at 0.
 */
#include "game/frontend/NSure.h"

#include <algorithm>

#include "engine/core/AppState.h"
#include "engine/core/NCommandManager.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/WorldState.h"

namespace {
void PostGameOn() {
  CommandManager.Post("change_game_mode", "game_on", "1", 0);
  CommandManager.Post("change_game_mode", "in_game", "1", 0);
}

void Resume() {
  PostGameOn();
  TimeScale = 1.0f;
  CommandManager.Post("input", "restore_coords", "", 1);
}
}  // namespace

HRESULT CNSure::Init() {
  LoadLayout("sure.int");
  SetState("normal");
  return S_OK;
}

HRESULT CNSure::Update(float /*dt*/) {
  if (!IsActive()) return S_OK;
  // This has to come before the input is read: the handlers below set TimeScale to 1, and a later
  // write would undo that.
  TimeScale = 0.0f;
  const HRESULT hr = frontend::UpdateScreen(*this, DeltaTime, "NSure");
  if (FAILED(hr)) return hr;
  for (int i = frontend::ReleasesOf("esc"); i > 0; --i) Resume();
  frontend::ForEachWindowEvent([this](const std::string& command, const std::string& window) {
    if (command != "mouse_up") return;
    if (window == "no") {
      Resume();
    } else if (window == "yes") {
      CommandManager.Post("change_game_mode", "end_game", "", 0);
      PostGameOn();
      TimeScale = 1.0f;
      // With CurrentLevel 3, a BestLevel of 2 becomes 4, while 7 stays.
      BestLevel = std::max(BestLevel, CurrentLevel + 1);
    } else if (window == "options") {
      CommandManager.Post("change_interface", "options", frontend::PositionText(*this), 0);
    }
  });
  return hr;
}
