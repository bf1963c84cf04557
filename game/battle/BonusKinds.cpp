/*
 * Turns a bonus kind into its effect on one player's ship, drones, shields or lives. FindBonusKind
 * picks a row of kBonusKinds; the caller then runs the row's apply on a seat that has a ship, or
 * asks its isOfUse before a drop. Usefulness is judged when an enemy drops the bonus, not at
 * pickup, so an apply function must cope with a player who has nothing left to gain.
 */
#include "game/battle/BonusKinds.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "game/battle/BonusChoice.h"
#include "game/battle/NShipRenderer.h"
#include "game/world/BattleSeam.h"
#include "game/world/NShip.h"
#include "game/world/PlayerShipStates.h"
#include "game/world/ShipStore.h"
#include "game/world/ShipTypes.h"
#include "game/world/WorldRandom.h"
#include "game/world/WorldState.h"

namespace {
constexpr std::int32_t kDroneHelpPage = 4;
constexpr float kBulletShieldSeconds = 10.0f;
constexpr float kFullShieldSeconds = 3.0f;
// The same shield has two kinds, by wearer: 0 and 2 on the ship, 1 and 3 on a drone.
constexpr std::int32_t kBulletShield = 0;
constexpr std::int32_t kDroneBulletShield = 1;
constexpr std::int32_t kFullShield = 2;
constexpr std::int32_t kDroneFullShield = 3;
// The next form on player 1's grid along the row (one more gun) or down the column (one more side
// level); -1 at the grid's edge or for a type that is no form.
std::int32_t AlongRow(std::int32_t form) {
  const ship_type::FormPlace place = ship_type::PlaceOfForm(form);
  // A negative place is no form and must not index the grid; guns counts from 0, so the last form
  // of a row has no next.
  if (place.guns < 0 || place.guns + 1 == ship_type::kFormGunLevels) return -1;
  return ship_type::kPlayer1Forms[place.side][place.guns + 1];
}

std::int32_t DownColumn(std::int32_t form) {
  const ship_type::FormPlace place = ship_type::PlaceOfForm(form);
  if (place.side < 0 || place.side + 1 == ship_type::kFormSideLevels) return -1;
  return ship_type::kPlayer1Forms[place.side + 1][place.guns];
}

// Replaces the first live drone of one of the types by one of the next type at the same place of
// its orbit, with its shield; false when there is none.
bool UpgradeDrone(PlayerSeat& seat, std::int32_t lowest, std::int32_t highest) {
  const auto found = std::find_if(seat.drones.begin(), seat.drones.end(), [&](const auto& d) {
    return !d->dead && d->type >= lowest && d->type <= highest;
  });
  if (found == seat.drones.end()) return false;
  const CNShip& old = **found;
  // Copied before the old drone is retired and erased, as old must not be read after that. The new
  // type is one higher, so highest has to be the last type that still has a better one: callers
  // pass A1 to A2, or B1 alone.
  const std::int32_t type = old.type + 1;
  const float angle = old.orbitAngle;
  const float radius = old.orbitRadius;
  const std::int32_t shield = old.shieldKind;
  const float shieldTime = old.shieldTime;
  RetireShip(*found);
  seat.drones.erase(found);
  if (CNShip* drone = CreateShip(type, seat.player, true, false)) {
    drone->SetOrbit(true, radius, angle);
    if (shield != kNoShield) drone->SetShield(shield, shieldTime);
  }
  return true;
}

void AddDrone(PlayerSeat& seat, std::int32_t type, bool helpPage) {
  if (static_cast<std::int32_t>(seat.drones.size()) >= MaxDrones) return;
  if (helpPage) ShowHelpOnce(kDroneHelpPage);
  const float angle = RandomFraction(2.0f * std::numbers::pi_v<float>);
  const float radius = 1.8f * seat.ship->radius;
  if (CNShip* drone = CreateShip(type, seat.player, true, false)) drone->SetOrbit(true, radius, angle);
}

// An unshielded ship is served first. If it already has a shield, the drones without one get
// theirs; a ship with a bullet shield and no drones has it set again for 10 seconds. A full shield
// is never replaced by a bullet shield, so without drones the pickup then changes nothing.
void ApplyBulletShield(CNShip* ship, const ShipList& drones) {
  if (ship->shieldKind == kNoShield) {
    ship->SetShield(kBulletShield, kBulletShieldSeconds);
  } else if (!drones.empty() || ship->shieldKind == kFullShield) {
    for (const auto& drone : drones) {
      if (!drone->dead && drone->shieldKind == kNoShield) drone->SetShield(kDroneBulletShield, kBulletShieldSeconds);
    }
  } else {
    ship->SetShield(kBulletShield, kBulletShieldSeconds);
  }
}

// The ship comes first, and a bullet shield on it gives way to the full one. Only when the ship
// has the full shield and there are drones does the bonus go to them, replacing their bullet
// shields too.
void ApplyFullShield(CNShip* ship, const ShipList& drones) {
  if (ship->shieldKind != kFullShield || drones.empty()) {
    ship->SetShield(kFullShield, kFullShieldSeconds);
    return;
  }
  for (const auto& drone : drones) {
    if (!drone->dead && drone->shieldKind != kDroneFullShield) drone->SetShield(kDroneFullShield, kFullShieldSeconds);
  }
}

void ApplyUpgradeAlongRow(PlayerSeat& seat) {
  // The grid holds player 1's forms only, so the type is mapped onto it, moved one place and
  // mapped back to the seat's own form. At -1 the bonus falls through to the drones: first a
  // better one, else a new one.
  if (const std::int32_t next = AsSeatForm(seat, AlongRow(AsGridForm(seat, seat.ship->type))); next != -1) {
    ChangePlayerShipType(seat, next);
  } else if (!UpgradeDrone(seat, ship_type::kDroneA1, ship_type::kDroneA2)) {
    AddDrone(seat, ship_type::kDroneA1, true);
  }
}

void ApplyUpgradeDownColumn(PlayerSeat& seat) {
  const std::int32_t form = AsGridForm(seat, seat.ship->type);
  // Tested before the column step, so a transformable form never takes the next form here. Only
  // the request is stored; the ship keeps its type for now.
  if (IsTransformableForm(form)) {
    seat.shipState = kTransformationRequested;
  } else if (const std::int32_t next = AsSeatForm(seat, DownColumn(form)); next != -1) {
    ChangePlayerShipType(seat, next);
  } else if (!UpgradeDrone(seat, ship_type::kDroneB1, ship_type::kDroneB1)) {
    AddDrone(seat, ship_type::kDroneB1, false);
  }
}

// Player 1's lives stop at the shop's limit, player 2's only at the display's.
void ApplyLife(PlayerSeat& seat) {
  if (seat.player == 1) {
    if (Player1Lives < MaxLives) Battle().SetLives(Player1Lives + 1);
  } else {
    Battle().SetLives2(Player2Lives + 1);
  }
}

bool IsLifeOfUse(const PlayerSeat& seat) {
  return seat.player == 1 ? Player1Lives < MaxLives : Player2Lives < kMostPlayer2Lives;
}

void ApplyBulletShieldBonus(PlayerSeat& seat) { ApplyBulletShield(seat.ship.get(), seat.drones); }
void ApplyFullShieldBonus(PlayerSeat& seat) { ApplyFullShield(seat.ship.get(), seat.drones); }

// These wrappers give the tests the signature the table needs. The tests read the ship without a
// null check, so the seat must have one.
bool IsRowUpgradeOfUse(const PlayerSeat& seat) { return CanUseBonus0(seat.ship.get(), seat.drones); }
bool IsColumnUpgradeOfUse(const PlayerSeat& seat) { return CanUseBonus1(seat.ship.get(), seat.drones); }
bool IsShieldOfUse(const PlayerSeat& seat) { return CanUseShieldBonus(seat.ship.get(), seat.drones); }

// The bonus kind is the index, so the order of rows matters: a swap would still compile but
// exchange two bonuses. The leading number is the help page, not the kind.
constexpr BonusKind kBonusKinds[] = {
    {3, ApplyUpgradeAlongRow, IsRowUpgradeOfUse},
    {7, ApplyUpgradeDownColumn, IsColumnUpgradeOfUse},
    {8, ApplyLife, IsLifeOfUse},
    {9, ApplyBulletShieldBonus, IsShieldOfUse},
    {10, ApplyFullShieldBonus, IsShieldOfUse},
};
static_assert(std::size(kBonusKinds) == kBonusKindCount, "one row per bonus kind");
}  // namespace

// Kinds -1 and 5 give null. The row lives in a constant table, so the pointer stays valid.
const BonusKind* FindBonusKind(std::int32_t kind) {
  return kind >= 0 && kind < kBonusKindCount ? &kBonusKinds[kind] : nullptr;
}
