/*
 * Installs the battle screen before WinMain runs the game, then returns WinMain's result.
 */
#include "game/battle/NShipRenderer.h"
#include "game/frontend/Program.h"

int main() {
  InstallBattleScreen();
  return WinMain(nullptr, nullptr, nullptr, 0);
}
