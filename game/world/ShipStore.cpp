/*
 * Recycles ships through a map of stacks keyed by type. RetireShip pushes a ship onto the stack of
 * its type; MakeShip pops the one pushed last and renews it, or constructs a ship when that stack
 * is missing or empty. ReserveShips fills a stack ahead of need.
 */
#include "game/world/ShipStore.h"

#include <map>
#include <vector>

#include "game/world/NShip.h"
#include "platform/random/Random.h"

namespace {
std::map<std::int32_t, std::vector<std::unique_ptr<CNShip>>> waiting;
}  // namespace

std::unique_ptr<CNShip> MakeShip(std::int32_t type, bool player) {
  const auto found = waiting.find(type);
  if (found == waiting.end() || found->second.empty()) return std::make_unique<CNShip>(type, player);
  std::unique_ptr<CNShip> ship = std::move(found->second.back());
  found->second.pop_back();
  ship->Renew(type, player);
  return ship;
}

void RetireShip(std::unique_ptr<CNShip>& ship) {
  if (ship == nullptr) return;
  ship->ReleaseWindows();
  // std::move is only a cast, so the type is still read before push_back empties the pointer.
  waiting[ship->type].push_back(std::move(ship));
}

void ReserveShips(std::int32_t type, bool player, std::size_t count) {
  std::vector<std::unique_ptr<CNShip>>& ships = waiting[type];
  ships.reserve(count);
  const std::uint32_t sequence = platform::RandState();
  while (ships.size() < count) ships.push_back(std::make_unique<CNShip>(type, player));
  platform::SeedRand(sequence);
}

void ClearShipStore() { waiting.clear(); }
