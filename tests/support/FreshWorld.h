#pragma once
// One call back to the state a test starts from: what a level leaves in play (ships, bullets,
// bonuses, wave paths, beam sprites) and the loaded tables freed, the world's values and the
// settings initial, the command bus empty.
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "game/world/LevelStart.h"
#include "game/world/ShipDefinitions.h"
#include "game/world/WeaponTypes.h"
#include "game/world/WorldState.h"

inline void ResetWorld() {
  ReleaseLevelWorld();
  ShipDefinitions.clear();
  WeaponTypes.clear();
  ResetWorldState();
  Config = ConfigRecord{};
  CommandManager.Clear();
}
