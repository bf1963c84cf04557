#include "game/frontend/NSure.h"

#include <algorithm>

#include "engine/core/AppState.h"
#include "engine/core/NCommandManager.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/GameBusNames.h"
#include "game/world/WorldState.h"

namespace {
void PostGameOn() {
  CommandManager.Post(bus::kGameModeChannel, bus::kGameOn, "1", 0);
  CommandManager.Post(bus::kGameModeChannel, bus::kInGame, "1", 0);
}

void Resume() {
  PostGameOn();
  TimeScale = 1.0f;
  CommandManager.Post(bus::kInputChannel, bus::kRestoreCoords, "", 1);
}
}  // namespace

HRESULT CNSure::Init() {
  LoadLayout("sure.int");
  SetState("normal");
  return S_OK;
}

HRESULT CNSure::Update(float /*dt*/) {
  if (!IsActive()) return S_OK;
  TimeScale = 0.0f;
  const HRESULT hr = frontend::UpdateScreen(*this, DeltaTime, "NSure");
  if (FAILED(hr)) return hr;
  for (int i = frontend::ReleasesOf(bus::kEscAction); i > 0; --i) Resume();
  frontend::ForEachWindowEvent([this](const std::string& command, const std::string& window) {
    if (command != bus::kMouseUp) return;
    if (window == "no") {
      Resume();
    } else if (window == "yes") {
      CommandManager.Post(bus::kGameModeChannel, bus::kEndGame, "", 0);
      PostGameOn();
      TimeScale = 1.0f;
      BestLevel = std::max(BestLevel, CurrentLevel + 1);
    } else if (window == "options") {
      CommandManager.Post(bus::kChangeInterfaceChannel, bus::kOptionsScreen, frontend::PositionText(*this), 0);
    }
  });
  return hr;
}
