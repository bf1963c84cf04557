#include "game/world/RamTargets.h"

#include "engine/core/Config.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"

namespace {
std::vector<RamTarget> targets;
bool built = false;

void Add(CNShip* ship) {
  if (ship != nullptr) targets.push_back({ship->position, ship->radius, ship});
}
}  // namespace

void BuildRamTargets() {
  targets.clear();
  for (CNShip* drone : Player1Drones) Add(drone);
  Add(Player1Ship);
  if (Config.TwoPlayers != 0) {
    for (CNShip* drone : Player2Drones) Add(drone);
    Add(Player2Ship);
  }
  built = true;
}

void ClearRamTargets() { built = false; }

const std::vector<RamTarget>* CurrentRamTargets() { return built ? &targets : nullptr; }
