/*
 * Keeps a flat array of the players' ships and drones that is offered only between BuildRamTargets
 * and ClearRamTargets, the span in which UpdateShips updates the enemies.
 */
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
  // The players' ships and their drones at most.
  targets.reserve(2 * (kMaxDrones + 1));
  targets.clear();
  for (const auto& drone : Player1Drones) Add(drone.get());
  Add(Player1Ship.get());
  if (Config.TwoPlayers != 0) {
    for (const auto& drone : Player2Drones) Add(drone.get());
    Add(Player2Ship.get());
  }
  built = true;
}

// The entries stay in the array; the flag alone hides their pointers until the next build.
void ClearRamTargets() { built = false; }

const std::vector<RamTarget>* CurrentRamTargets() { return built ? &targets : nullptr; }
