/*
 * Keeps the bonuses in play, from the table that describes them to the touch that uses them up.
 * LoadBonusTypes fills BonusTypes and has to run before ReserveBonuses, which sizes the spare
 * sprites by the longest animation. SpawnBonus copies a type's values into a new entry, and
 * UpdateBonuses moves the entries, tests them against both players and passes a touched one to
 * ApplyBonus. An entry that is done with is only marked taken; the next update erases it and
 * returns its sprite to the spares.
 */
#include "game/battle/Bonuses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Config.h"
#include "game/battle/BonusKinds.h"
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
// A long frame counts as 0.1 s, so a stall of 2 s neither ages a bonus past its pickup delay nor
// carries it far.
constexpr float kLongestStep = 0.1f;
constexpr float kPickupAge = 0.5f;
constexpr float kScreenMargin = 80.0f;
constexpr std::int32_t kMostBonusTypes = 64;

void ApplyBonus(PlayerSeat& seat, std::int32_t kind) {
  const BonusKind* row = FindBonusKind(kind);
  if (row == nullptr || seat.ship == nullptr) return;
  // Only player 1's pickups open the row's help page, and it is asked for before the effect.
  if (seat.player == 1) ShowHelpOnce(row->helpPage);
  row->apply(seat);
}

// The running sum of the contact tests of the drones, then of the ship, as soon as it is above 0.
bool TakesBonus(const PlayerSeat& seat, const Bonus& bonus) {
  // A blinking ship takes nothing, and its drones take nothing for it either.
  if (seat.ship == nullptr || bonus.age <= kPickupAge || seat.ship->blinkTime > 0.0f) return false;
  float sum = 0.0f;
  for (const auto& drone : seat.drones) {
    sum += HitShipInRadius(drone.get(), bonus.position, bonus.radius, 0.0f);
    if (sum > 0.0f) return true;
  }
  return sum + HitShipInRadius(seat.ship.get(), bonus.position, bonus.radius, 0.0f) > 0.0f;
}

// Marks the entry but does not erase it, so the loop in UpdateBonuses can keep its reference and
// index.
void Take(Bonus& bonus, PlayerSeat& seat) {
  bonus.taken = true;
  ApplyBonus(seat, bonus.kind);
  Battle().SpawnBoom(bonus.pickupEffect, bonus.position);
}

bool IsOffScreen(const Vector2& p) {
  return p.x > static_cast<float>(Config.ScreenWidth) + kScreenMargin || p.x < -kScreenMargin ||
         p.y > static_cast<float>(Config.ScreenHeight) + kScreenMargin || p.y < -kScreenMargin;
}

// Sprites of bonuses gone, blank, with room for the most frames of a bonus kind.
std::vector<std::unique_ptr<CNSprite2D>> spareSprites;

void FreeSprite(Bonus& bonus) {
  if (bonus.sprite == nullptr) return;
  static const CNSprite2D kBlankSprite;
  // The windows go back first, as the assignment overwrites the sprite that refers to them.
  // Copying from a constant blank, rather than moving from a temporary, lets frameSlots keep its
  // reserved room.
  bonus.sprite->Release();
  *bonus.sprite = kBlankSprite;
  spareSprites.push_back(std::move(bonus.sprite));
}

std::unique_ptr<CNSprite2D> NewSprite() {
  // With more bonuses in play than were reserved, a new sprite is allocated instead of refusing
  // the bonus.
  if (spareSprites.empty()) return std::make_unique<CNSprite2D>();
  std::unique_ptr<CNSprite2D> sprite = std::move(spareSprites.back());
  spareSprites.pop_back();
  return sprite;
}
}  // namespace

void ClearBonusList() {
  for (Bonus& bonus : Bonuses) FreeSprite(bonus);
  Bonuses.clear();
}

void ReserveBonuses(std::size_t count) {
  std::int32_t frames = 0;
  for (const auto& [kind, type] : BonusTypes) frames = std::max(frames, type.frameCount);
  Bonuses.reserve(count);
  spareSprites.reserve(count);
  // Only the shortfall is made: with 4 spares and a count of 10, 6 sprites are added.
  while (spareSprites.size() < count) {
    spareSprites.push_back(std::make_unique<CNSprite2D>());
    spareSprites.back()->frameSlots.reserve(static_cast<std::size_t>(frames));
  }
}

void LoadBonusTypes(const std::string& file) {
  // Everything in play is cleared before the file is opened, so this happens even when the file is
  // missing.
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
    // Clamped before the cast, because converting a float outside the integer's range is
    // undefined: 5e12 becomes 1000000000, and a NaN or infinity becomes -1.
    type.pickupEffect = std::isfinite(effect) ? static_cast<std::int32_t>(std::clamp(effect, -1.0e9f, 1.0e9f)) : -1;
    // Checked before the row is stored, so a row cut short is dropped whole while the rows before
    // it stay.
    if (table.HasEnded()) {
      table.WarnEndedInside("bonus", type.kind);
      break;
    }
    // A kind listed twice keeps its last row.
    BonusTypes[type.kind] = type;
  }
}

void SpawnBonus(std::int32_t kind, const Vector2& position) {
  const auto found = BonusTypes.find(kind);
  if (found == BonusTypes.end()) return;
  for (const Bonus& other : Bonuses) {
    const float dx = other.position.x - position.x;
    const float dy = other.position.y - position.y;
    // Compares squares to spare the root. With a radius of 20 a spot 39 pixels away is refused and
    // one 40 away is accepted. A taken bonus does not block, though it is still in the list.
    if (!other.taken && dx * dx + dy * dy < (2.0f * other.radius) * (2.0f * other.radius)) return;
  }
  const BonusType& type = found->second;
  Bonus bonus;
  bonus.sprite = NewSprite();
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
    // Handled before anything else, so a taken bonus is not moved or tested again. The erase
    // shifts the next entry to index i, hence no increment.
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
      // A bonus that drifts away gives its place under the level's cap back. With a cap of 3 and 3
      // dropped, ChooseBonus refuses; after one is lost the count is 2 and another may drop.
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

// Applies the effect alone: no entry is marked taken and no pickup explosion starts.
void ApplyBonusPlayer1(std::int32_t kind) { ApplyBonus(Player1Seat(), kind); }
void ApplyBonusPlayer2(std::int32_t kind) { ApplyBonus(Player2Seat(), kind); }
