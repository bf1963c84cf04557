/*
 * Looks up the pop-up's windows once, then in each step turns clicks and Esc into closing the help
 * or switching it on and off. Closing goes through ShowHelp(-1) on CNShipRenderer. Config.Helpers
 * holds the on/off choice, and the two control windows only mirror it.
 */
#include "game/battle/NGameInt.h"

#include <string>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/Trace.h"
#include "engine/ui/NWindow.h"
#include "game/battle/NShipRenderer.h"
#include "game/world/GameBusNames.h"

HRESULT CNGameInt::Init() {
  LoadLayout("interface.int");
  SetState("hidden");
  helpers = FindWindowAs<CNWindow>("helpers");
  menu = FindWindowAs<CNWindow>("menu");
  text = FindWindowAs<CNWindow>("text");
  continueButton = FindWindowAs<CNWindow>("continue");
  control = FindWindowAs<CNWindow>("control");
  control2 = FindWindowAs<CNWindow>("control2");
  return S_OK;
}

void CNGameInt::ShowHelpersButton() {
  if (control != nullptr) control->SetVisible(Config.Helpers == 0);
  if (control2 != nullptr) control2->SetVisible(Config.Helpers != 0);
}

HRESULT CNGameInt::Update(float dt) {
  const HRESULT result = CNInterface::Update(dt);
  if (FAILED(result)) return ReportError(result, "NGameInt");
  const std::vector<Command>* keys = CommandManager.Get(bus::kKeyboardChannel);
  // Esc counts only while the menu window is visible, so without a pop-up this screen leaves the
  // key alone.
  if (keys != nullptr && menu != nullptr && menu->IsVisible()) {
    for (const Command& key : *keys) {
      if (key.command == bus::kEscAction && key.parameter == bus::kKeyUp) CNShipRenderer::GetInstance()->ShowHelp(-1);
    }
  }
  const std::vector<Command>* events = CommandManager.Get(bus::kWindowChannel);
  if (events == nullptr) return result;
  for (const Command& event : *events) {
    if (event.command != bus::kMouseUp) continue;
    if (event.parameter == "continue") {
      CNShipRenderer::GetInstance()->ShowHelp(-1);
    } else if (event.parameter == "control" || event.parameter == "control2") {
      // Any value but 0 turns to 0, and 0 to 1; the button is swapped in the same step.
      Config.Helpers = Config.Helpers != 0 ? 0 : 1;
      ShowHelpersButton();
    }
  }
  return result;
}
