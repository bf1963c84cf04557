#include "game/battle/NShipRenderer.h"
#include "game/world/Game.h"

int main() {
  InstallBattleScreen();
  return WinMain(nullptr, nullptr, nullptr, 0);
}
