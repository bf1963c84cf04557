#include "game/battle/Bonuses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Config.h"
#include "game/battle/NShipRenderer.h"
#include "game/world/BattleSeam.h"
#include "game/world/Bullets.h"
#include "game/world/NShip.h"
#include "game/world/NSprite2D.h"
#include "game/world/PlayerShips.h"
#include "game/world/ShipTypes.h"
#include "game/world/TableReader.h"
#include "game/world/WorldRandom.h"
#include "game/world/WorldState.h"

std::map<std::int32_t, BonusType> BonusTypes;
std::vector<Bonus> Bonuses;

namespace {
constexpr float kLongestStep = 0.1f;
constexpr float kPickupAge = 0.5f;
constexpr float kScreenMargin = 80.0f;
constexpr std::int32_t kMostBonusTypes = 64;
// The help page player 1 sees at its first pickup of each kind.
constexpr std::int32_t kPickupHelpPages[5] = {3, 7, 8, 9, 10};
constexpr std::int32_t kDroneHelpPage = 4;
constexpr std::int32_t kTransformationRequested = 2;
constexpr float kBulletShieldSeconds = 10.0f;
constexpr float kFullShieldSeconds = 3.0f;
constexpr std::int32_t kBulletShield = 0;
constexpr std::int32_t kDroneBulletShield = 1;
constexpr std::int32_t kFullShield = 2;
constexpr std::int32_t kDroneFullShield = 3;

// The next form on player 1's grid along the row (one more gun) or down the column (one more side
// level); -1 at the grid's edge or for a type that is no form.
std::int32_t AlongRow(std::int32_t form) {
  const ship_type::FormPlace place = ship_type::PlaceOfForm(form);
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
  const std::int32_t type = old.type + 1;
  const float angle = old.orbitAngle;
  const float radius = old.orbitRadius;
  const std::int32_t shield = old.shieldKind;
  const float shieldTime = old.shieldTime;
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

void ApplyFullShield(CNShip* ship, const ShipList& drones) {
  if (ship->shieldKind != kFullShield || drones.empty()) {
    ship->SetShield(kFullShield, kFullShieldSeconds);
    return;
  }
  for (const auto& drone : drones) {
    if (!drone->dead && drone->shieldKind != kDroneFullShield) drone->SetShield(kDroneFullShield, kFullShieldSeconds);
  }
}

void ApplyBonus(PlayerSeat& seat, std::int32_t kind) {
  if (kind < 0 || kind > 4 || seat.ship == nullptr) return;
  const bool playerOne = seat.player == 1;
  if (playerOne) ShowHelpOnce(kPickupHelpPages[kind]);
  const std::int32_t form = AsGridForm(seat, seat.ship->type);
  switch (kind) {
    case 0:
      if (const std::int32_t next = AsSeatForm(seat, AlongRow(form)); next != -1) {
        ChangePlayerShipType(seat, next);
      } else if (!UpgradeDrone(seat, ship_type::kDroneA1, ship_type::kDroneA2)) {
        AddDrone(seat, ship_type::kDroneA1, true);
      }
      break;
    case 1:
      if (IsTransformableForm(form)) {
        seat.shipState = kTransformationRequested;
      } else if (const std::int32_t next = AsSeatForm(seat, DownColumn(form)); next != -1) {
        ChangePlayerShipType(seat, next);
      } else if (!UpgradeDrone(seat, ship_type::kDroneB1, ship_type::kDroneB1)) {
        AddDrone(seat, ship_type::kDroneB1, false);
      }
      break;
    case 2:
      // Player 1's lives stop at the shop's limit, player 2's only at the display's.
      if (playerOne) {
        if (Player1Lives < MaxLives) Battle().SetLives(Player1Lives + 1);
      } else {
        Battle().SetLives2(Player2Lives + 1);
      }
      break;
    case 3:
      ApplyBulletShield(seat.ship.get(), seat.drones);
      break;
    default:
      ApplyFullShield(seat.ship.get(), seat.drones);
      break;
  }
}

// The running sum of the contact tests of the drones, then of the ship, as soon as it is above 0.
bool TakesBonus(const PlayerSeat& seat, const Bonus& bonus) {
  if (seat.ship == nullptr || bonus.age <= kPickupAge || seat.ship->blinkTime > 0.0f) return false;
  float sum = 0.0f;
  for (const auto& drone : seat.drones) {
    sum += HitShipInRadius(drone.get(), bonus.position, bonus.radius, 0.0f);
    if (sum > 0.0f) return true;
  }
  return sum + HitShipInRadius(seat.ship.get(), bonus.position, bonus.radius, 0.0f) > 0.0f;
}

void Take(Bonus& bonus, PlayerSeat& seat) {
  bonus.taken = true;
  ApplyBonus(seat, bonus.kind);
  Battle().SpawnBoom(bonus.pickupEffect, bonus.position);
}

bool IsOffScreen(const Vector2& p) {
  return p.x > static_cast<float>(Config.ScreenWidth) + kScreenMargin || p.x < -kScreenMargin ||
         p.y > static_cast<float>(Config.ScreenHeight) + kScreenMargin || p.y < -kScreenMargin;
}

void FreeSprite(Bonus& bonus) {
  if (bonus.sprite == nullptr) return;
  bonus.sprite->Release();
  bonus.sprite.reset();
}
}  // namespace

void ClearBonusList() {
  for (Bonus& bonus : Bonuses) FreeSprite(bonus);
  Bonuses.clear();
}

void LoadBonusTypes(const std::string& file) {
  ClearBulletList(PlayerBullets);
  ClearBulletList(EnemyBullets);
  ClearBonusList();
  BonusTypes.clear();
  TableReader table(file);
  if (!table.IsLoaded()) return;
  const std::int32_t count = table.ReadCount("bonus types", kMostBonusTypes);
  for (std::int32_t i = 0; i < count && !table.HasEnded(); ++i) {
    BonusType type;
    type.kind = table.ReadInt();
    const std::string what = "bonus " + std::to_string(type.kind);
    type.frameCount = table.ReadFrameCount(what);
    type.frameTime = table.ReadFrameTime(what);
    type.driftSpeed = table.ReadFloat();
    type.radius = table.ReadFloat();
    const float effect = table.ReadFloat();
    type.pickupEffect = std::isfinite(effect) ? static_cast<std::int32_t>(std::clamp(effect, -1.0e9f, 1.0e9f)) : -1;
    if (table.HasEnded()) {
      table.WarnEndedInside("bonus", type.kind);
      break;
    }
    BonusTypes[type.kind] = type;
  }
}

void SpawnBonus(std::int32_t kind, const Vector2& position) {
  const auto found = BonusTypes.find(kind);
  if (found == BonusTypes.end()) return;
  for (const Bonus& other : Bonuses) {
    const float dx = other.position.x - position.x;
    const float dy = other.position.y - position.y;
    if (!other.taken && dx * dx + dy * dy < (2.0f * other.radius) * (2.0f * other.radius)) return;
  }
  const BonusType& type = found->second;
  Bonus bonus;
  bonus.sprite = std::make_unique<CNSprite2D>();
  bonus.sprite->SetFrameCount(type.frameCount);
  bonus.sprite->SetFrameTime(type.frameTime);
  bonus.position = position;
  bonus.kind = kind;
  bonus.driftSpeed = type.driftSpeed;
  bonus.radius = type.radius;
  bonus.pickupEffect = type.pickupEffect;
  Bonuses.push_back(std::move(bonus));
  ShowHelpOnce(2);
}

void UpdateBonuses(float dt) {
  dt = std::min(dt, kLongestStep);
  for (std::size_t i = 0; i < Bonuses.size();) {
    Bonus& bonus = Bonuses[i];
    if (bonus.taken) {
      FreeSprite(bonus);
      Bonuses.erase(Bonuses.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    bonus.age += dt;
    bonus.position.x -= dt * bonus.driftSpeed;
    bonus.sprite->Update(dt);
    if (IsOffScreen(bonus.position)) {
      bonus.taken = true;
      CNShipRenderer::GetInstance()->GetScript().BonusesDropped -= 1.0f;
    }
    // Player 1 first: a bonus both touch in one frame is player 1's. The test also takes a bonus
    // that has just left the screen.
    if (TakesBonus(Player1Seat(), bonus)) {
      Take(bonus, Player1Seat());
    } else if (!bonus.taken && TakesBonus(Player2Seat(), bonus)) {
      Take(bonus, Player2Seat());
    }
    ++i;
  }
}

void ApplyBonusPlayer1(std::int32_t kind) { ApplyBonus(Player1Seat(), kind); }
void ApplyBonusPlayer2(std::int32_t kind) { ApplyBonus(Player2Seat(), kind); }
