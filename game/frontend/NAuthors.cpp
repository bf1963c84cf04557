/*
 * Loads its layout once in Init, then turns a mouse release on "menu" into a post on the return
 * channel, leaving the switch itself to whoever reads that channel.
 */
#include "game/frontend/NAuthors.h"

#include "engine/core/NCommandManager.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/GameBusNames.h"

HRESULT CNAuthors::Init() {
  LoadLayout("authors.int");
  SetState("normal");
  return S_OK;
}

HRESULT CNAuthors::Update(float dt) {
  return frontend::UpdateAndReadWindows(
      *this, dt, "NAuthors", [this](const std::string& command, const std::string& window) {
        if (command == bus::kMouseUp && window == "menu") {
          CommandManager.Post(bus::kReturnInterfaceChannel, "", frontend::PositionText(*this), 0);
        }
      });
}
