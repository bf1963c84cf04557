// Whether and which bonus a destroyed enemy drops: the level's odds, its cap, and a test that the
// bonus is of use to a player.
#include <algorithm>
#include <initializer_list>

#include "game/battle/BonusChoice.h"
#include "game/battle/BonusKinds.h"
#include "game/battle/Bonuses.h"
#include "game/battle/LevelScript.h"
#include "game/battle/NShipRenderer.h"
#include "game/world/NShip.h"
#include "game/world/PlayerShips.h"
#include "game/world/ShipLists.h"
#include "game/world/ShipTypes.h"
#include "game/world/WorldRandom.h"
#include "game/world/WorldState.h"

namespace {

bool IsOneOf(std::int32_t type, std::initializer_list<std::int32_t> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

bool HasDroneOfType(const ShipList& drones, std::initializer_list<std::int32_t> types) {
  return std::any_of(drones.begin(), drones.end(), [&](const auto& d) { return IsOneOf(d->type, types); });
}

bool HasAllDrones(const ShipList& drones) { return static_cast<int>(drones.size()) == MaxDrones; }

// Where the ship's form stands on player 1's grid, for either player's ship.
ship_type::FormPlace PlaceOnGrid(const CNShip* ship) {
  return ship_type::PlaceOfForm(ship->type >= ship_type::kPlayer2Base ? AsPlayer1Form(ship->type) : ship->type);
}
}  // namespace

bool CanUseBonus0(const CNShip* ship, const ShipList& drones) {
  const bool lastForm = PlaceOnGrid(ship).guns == ship_type::kFormGunLevels - 1;
  return HasDroneOfType(drones, {ship_type::kDroneA1, ship_type::kDroneA2}) || !lastForm || !HasAllDrones(drones);
}

bool CanUseBonus1(const CNShip* ship, const ShipList& drones) {
  const bool lastForm = PlaceOnGrid(ship).side == ship_type::kFormSideLevels - 1;
  return HasDroneOfType(drones, {ship_type::kDroneB1}) || !lastForm || !HasAllDrones(drones);
}

bool CanUseShieldBonus(const CNShip* ship, const ShipList& drones) {
  return ship->shieldKind == kNoShield ||
         std::any_of(drones.begin(), drones.end(), [](const auto& d) { return d->shieldKind == kNoShield; });
}

namespace {
// Whether either player could use a bonus of that kind; player 2 counts while it has a ship. A
// kind without a row is dropped as the level's table asks.
bool IsOfUse(std::int32_t kind) {
  const BonusKind* row = FindBonusKind(kind);
  if (row == nullptr) return true;
  return row->isOfUse(Player1Seat()) || (Player2Ship != nullptr && row->isOfUse(Player2Seat()));
}
}  // namespace

int LevelScript::ChooseBonus() {
  if (BonusCap <= BonusesDropped) return -1;
  const float u = 1.0f - RandomFraction(1.0f);
  if (BonusChanceLevel < u) return -1;
  if (Player1Ship == nullptr) return -1;
  const float x = RandomFraction(1.0f);
  std::int32_t kind = 0;
  float sum = 0.0f;
  for (const BonusChance& row : Level.bonuses) {
    if (sum <= x && x < sum + row.weight) {
      kind = row.bonusType;
      break;
    }
    sum += row.weight;
  }
  if (kind == -1 || !IsOfUse(kind)) return -1;
  BonusesDropped += 1.0f;
  return kind;
}
