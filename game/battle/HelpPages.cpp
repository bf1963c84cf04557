// Help pop-ups: a page opens over the world, which the time scale then freezes, and closes with a
// button or Esc.
#include <cstdio>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/StringTable.h"
#include "engine/ui/NTextBox.h"
#include "game/battle/NGameInt.h"
#include "game/battle/NShipRenderer.h"
#include "game/world/GameBusNames.h"
#include "game/world/WorldState.h"

namespace {
void Show(CNWindow* window, bool visible) {
  if (window != nullptr) window->SetVisible(visible);
}
}  // namespace

void CNShipRenderer::ShowHelp(int page) {
  if (page == -1) {
    SetFadeState(1);
    if (Hud != nullptr) {
      for (CNWindow* window : {Hud->menu, Hud->text, Hud->continueButton, Hud->control, Hud->control2, Hud->helpers}) {
        Show(window, false);
      }
      Hud->SetState("hidden");
      Hud->SetInputLocked(true);
    }
    TimeScaleFade = 1;
    OpenPage = -1;
    CommandManager.Post(bus::kInputChannel, bus::kRestoreCoords, "", 1);
    return;
  }
  // Only at full time scale: not while a page is open, while the time scale climbs back after
  // one, or while the pause holds the game. Callers try again at their next occasion.
  if (TimeScale != 1.0f || page < 0 || page >= kHelpPages) return;
  CommandManager.Post(bus::kInputChannel, bus::kSaveCoords, "", 1);
  // A second page in the same frame replaces the first one's text: only the page shown counts.
  if (OpenPage >= 0) --HelpShownCounts[OpenPage];
  OpenPage = page;
  ++HelpShownCounts[page];
  SetFadeState(0);
  if (Hud != nullptr) {
    for (CNWindow* window : {Hud->helpers, Hud->menu, Hud->text, Hud->continueButton}) Show(window, true);
    Hud->ShowHelpersButton();
    Hud->SetState("normal");
    Hud->SetInputLocked(false);
  }
  TimeScaleFade = -1;
  char key[16];
  std::snprintf(key, sizeof key, "help%d", page);
  if (auto* box = dynamic_cast<CNTextBox*>(Hud != nullptr ? Hud->text : nullptr)) box->SetText(StringTable[key]);
}
