#include "game/battle/LevelBudget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Config.h"
#include "game/battle/Bonuses.h"
#include "game/battle/ExplosionPools.h"
#include "game/battle/TemplateNames.h"
#include "game/battle/WreckPools.h"
#include "game/world/Bullets.h"
#include "game/world/NShip.h"
#include "game/world/NWeapon.h"
#include "game/world/PlayerShips.h"
#include "game/world/ShipDefinitions.h"
#include "game/world/ShipTypes.h"
#include "game/world/WeaponTypes.h"
#include "game/world/WorldState.h"

namespace {
// A gun never has more shots in flight than this, however fast it fires.
constexpr std::size_t kMostShotsPerGun = 256;
// A player has one ship at a time: the old one leaves play before the next is made.
constexpr std::size_t kShipsPerPlayerType = 1;
// A player's shots in flight: those of its ship and of the one before it, which fly on after a
// change of form; a drone's likewise.
constexpr std::size_t kFormsInFlight = 2;
constexpr std::int32_t kFirstDroneType = ship_type::kDroneA1;
constexpr std::int32_t kLastDroneType = ship_type::kDroneB2;

struct ShipCount {
  std::int32_t type;
  std::size_t count;
};

// Shots of one gun in flight at once: one per fire period over the time it takes to fly out.
std::size_t ShotsInFlight(float period, float flightSeconds) {
  if (!(period > 0.0f) || !(flightSeconds >= 0.0f)) return 0;
  const float shots = std::ceil(flightSeconds / period) + 1.0f;
  return shots >= static_cast<float>(kMostShotsPerGun) ? kMostShotsPerGun : static_cast<std::size_t>(shots);
}

std::size_t BulletsInFlight(const WeaponType& weapon) {
  if (!(weapon.bulletSpeed > 0.0f)) return 0;
  return ShotsInFlight(weapon.firePeriod, LongestBulletFlight() / weapon.bulletSpeed);
}

// A rocket leaves the screen within the time its launch acceleration alone takes to cross it.
std::size_t RocketsInFlight(const WeaponType& weapon) {
  return ShotsInFlight(weapon.firePeriod, std::sqrt(2.0f * LongestBulletFlight() / kLaunchAcceleration));
}

// Windows by template and the sprites that show them: the budget's, or one ship's.
struct ShipWindows {
  std::map<std::string, std::size_t, std::less<>> windows;
  std::size_t sprites = 0;
};

// An animated sprite shows one of its frames at a time.
template <class Windows>
void AddWindows(Windows& to, const char* pattern, int a, int frames, std::size_t count) {
  to.sprites += count;
  char name[kTemplateNameSize];
  for (int frame = 0; frame < frames; ++frame) {
    FormatTemplateName(name, pattern, a, frame, 2);
    to.windows[name] += count;
  }
}

template <class Windows>
void AddWindow(Windows& to, const char* pattern, int a, int argumentCount, std::size_t count) {
  to.sprites += count;
  char name[kTemplateNameSize];
  FormatTemplateName(name, pattern, a, 0, argumentCount);
  to.windows[name] += count;
}

// The body, engine and muzzle windows of one ship of the type.
ShipWindows WindowsOfShip(std::int32_t type) {
  ShipWindows ship;
  const ShipDefinition& definition = ShipDefinitions.at(type);
  AddWindow(ship, kShipTemplate, type, 1, 1);
  for (const ShipEngineDef& engine : definition.engines) AddWindows(ship, kEngineTemplate, engine.type, engine.frameCount, 1);
  for (const ShipWeaponDef& mount : definition.weapons) {
    const auto found = WeaponTypes.find(mount.weaponType);
    if (found == WeaponTypes.end()) continue;
    AddWindows(ship, kEngineTemplate, found->second.muzzleType, found->second.muzzleFrameCount, 1);
  }
  return ship;
}

void AddShipWindows(LevelBudget& budget, const ShipWindows& ship, std::size_t ships) {
  for (const auto& [name, count] : ship.windows) budget.windows[name] += count * ships;
  budget.sprites += ship.sprites * ships;
}

// Ships of the types of which `ships` at a time are in play, each drawn as the busiest of them.
void AddBusiestShipWindows(LevelBudget& budget, const std::vector<std::int32_t>& types, std::size_t ships) {
  ShipWindows busiest;
  for (std::int32_t type : types) {
    if (!ShipDefinitions.contains(type)) continue;
    const ShipWindows ship = WindowsOfShip(type);
    for (const auto& [name, count] : ship.windows) busiest.windows[name] = std::max(busiest.windows[name], count);
    busiest.sprites = std::max(busiest.sprites, ship.sprites);
  }
  AddShipWindows(budget, busiest, ships);
}

using ShipCounts = std::map<std::int32_t, std::size_t>;

void AddShip(ShipCounts& ships, std::int32_t type, std::size_t count) {
  if (count > 0 && ShipDefinitions.contains(type)) ships[type] += count;
}

void CountEnemies(ShipCounts& enemies, const std::vector<WaveEvent>& events) {
  for (const WaveEvent& event : events) AddShip(enemies, event.shipType, static_cast<std::size_t>(std::max(0, event.shipCount)));
  // Each stage takes the place of the one before.
  for (const ship_type::Stages& stages : ship_type::kMultiStageShips) {
    for (std::int32_t type = stages.first; type < stages.last; ++type) {
      const auto found = enemies.find(type);
      if (found != enemies.end()) AddShip(enemies, type + 1, found->second);
    }
  }
}

// The shots one ship of the type has in flight, by weapon type.
std::map<std::int32_t, std::size_t> ShotsOfShip(std::int32_t type) {
  std::map<std::int32_t, std::size_t> shots;
  for (const ShipWeaponDef& mount : ShipDefinitions.at(type).weapons) {
    const auto weapon = WeaponTypes.find(mount.weaponType);
    if (weapon != WeaponTypes.end() && weapon->second.launchedShipType == -1) {
      shots[mount.weaponType] += BulletsInFlight(weapon->second);
    }
  }
  return shots;
}

void AddShots(LevelBudget& budget, std::int32_t weaponType, std::size_t bullets, std::size_t& total) {
  AddWindow(budget, kBulletTemplate, weaponType, 1, bullets);
  total += bullets;
}

void CountEnemyShots(LevelBudget& budget) {
  for (const auto& [type, count] : budget.enemies) {
    for (const auto& [weaponType, shots] : ShotsOfShip(type)) AddShots(budget, weaponType, count * shots, budget.enemyBullets);
  }
}

// Ships of the types of which `ships` at a time are in play, each firing as the busiest of them.
void CountPlayerShots(LevelBudget& budget, const std::vector<std::int32_t>& types, std::size_t ships) {
  std::map<std::int32_t, std::size_t> most;
  for (std::int32_t type : types) {
    if (!ShipDefinitions.contains(type)) continue;
    for (const auto& [weaponType, shots] : ShotsOfShip(type)) most[weaponType] = std::max(most[weaponType], shots);
  }
  for (const auto& [weaponType, shots] : most) {
    AddShots(budget, weaponType, kFormsInFlight * ships * shots, budget.playerBullets);
  }
}

void CountPlayers(LevelBudget& budget) {
  std::vector<PlayerSeat*> seats{&Player1Seat()};
  if (Config.TwoPlayers != 0) seats.push_back(&Player2Seat());
  for (const PlayerSeat* seat : seats) {
    std::vector<std::int32_t> types{seat->respawnType, seat->arrivalType, seat->transformType};
    for (const auto& row : ship_type::kPlayer1Forms) {
      for (std::int32_t form : row) types.push_back(AsSeatForm(*seat, form));
    }
    for (std::int32_t type : types) AddShip(budget.playerShips, type, kShipsPerPlayerType);
    AddBusiestShipWindows(budget, types, 1);
    CountPlayerShots(budget, types, 1);
    const auto drones = static_cast<std::size_t>(std::max(0, MaxDrones));
    std::vector<std::int32_t> droneTypes;
    for (std::int32_t type = kFirstDroneType; type <= kLastDroneType; ++type) {
      AddShip(budget.playerShips, type, drones);
      droneTypes.push_back(type);
    }
    AddBusiestShipWindows(budget, droneTypes, drones);
    CountPlayerShots(budget, droneTypes, drones);
    // One shield at a time on the ship and on each drone, of any kind.
    const auto shielded = static_cast<std::size_t>(1 + std::max(0, MaxDrones));
    for (std::int32_t kind = 0; kind <= kLastShieldKind; ++kind) {
      AddWindows(budget, kShieldTemplate, kind, kPlayerShieldFrames, shielded);
    }
  }
}

// Rockets are enemies, whoever launched them.
void CountRockets(LevelBudget& budget) {
  std::vector<ShipCount> launched;
  for (const ShipCounts* ships : {&budget.enemies, &budget.playerShips}) {
    for (const auto& [type, count] : *ships) {
      for (const ShipWeaponDef& mount : ShipDefinitions.at(type).weapons) {
        const auto weapon = WeaponTypes.find(mount.weaponType);
        if (weapon == WeaponTypes.end() || weapon->second.launchedShipType == -1) continue;
        launched.push_back({weapon->second.launchedShipType, count * RocketsInFlight(weapon->second)});
      }
    }
  }
  for (const ShipCount& rockets : launched) AddShip(budget.enemies, rockets.type, rockets.count);
}

template <class Pools>
void CountPoolWindows(LevelBudget& budget, const char* pattern, const Pools& pools) {
  for (const auto& [type, pool] : pools) {
    if (pool.empty()) continue;
    AddWindows(budget, pattern, type, static_cast<int>(pool.front().sprite.frameSlots.size()), pool.size());
  }
}

void CountBonuses(LevelBudget& budget, float bonusCap) {
  // Drops stop at the cap; every enemy drops one at most.
  std::size_t enemies = 0;
  for (const auto& [type, count] : budget.enemies) enemies += count;
  const float cap = std::ceil(std::max(0.0f, bonusCap));
  budget.bonuses = cap < static_cast<float>(enemies) ? static_cast<std::size_t>(cap) : enemies;
  for (const auto& [kind, type] : BonusTypes) AddWindows(budget, kBonusTemplate, kind, type.frameCount, budget.bonuses);
}
}  // namespace

LevelBudget CountLevelBudget(const std::vector<WaveEvent>& events, float bonusCap, const ExplosionPools& explosions,
                             const WreckPools& wrecks) {
  LevelBudget budget;
  CountEnemies(budget.enemies, events);
  CountPlayers(budget);
  CountRockets(budget);
  for (const auto& [type, count] : budget.enemies) AddShipWindows(budget, WindowsOfShip(type), count);
  CountEnemyShots(budget);
  CountBonuses(budget, bonusCap);
  CountPoolWindows(budget, kBoomTemplate, explosions.GetPools());
  CountPoolWindows(budget, kCorpseTemplate, wrecks.GetPools());
  AddWindow(budget, kPlayer1BeamTemplate, 0, 0, 1);
  if (Config.TwoPlayers != 0) AddWindow(budget, kPlayer2BeamTemplate, 0, 0, 1);
  return budget;
}
