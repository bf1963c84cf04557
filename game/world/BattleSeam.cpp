/*
 * Holds the pointer through which the world reaches the battle screen; it is never null, since
 * null is replaced by a do-nothing object.
 */
#include "game/world/BattleSeam.h"

#include "engine/core/Config.h"
#include "game/world/WorldState.h"

namespace {
BattleSeam idleSeam;
BattleSeam* installedSeam = &idleSeam;
}  // namespace

BattleSeam& Battle() { return *installedSeam; }

void InstallBattleSeam(BattleSeam* seam) { installedSeam = seam != nullptr ? seam : &idleSeam; }

void ShowHelpOnce(int page) {
  if (Config.Helpers != 0 && page >= 0 && page < kHelpPages && HelpShownCounts[page] == 0) Battle().ShowHelp(page);
}
