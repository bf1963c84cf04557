#pragma once
// Bonuses: dropped by destroyed enemies, they drift left and are taken by touch half a second
// after they appear. Kind 0 and 1 upgrade a player's ship form or drones, 2 is a life, 3 and 4
// are shields.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/world/NSprite2D.h"
#include "platform/math/Vector.h"

struct BonusType {
  std::int32_t kind = 0;
  float frameTime = 0.1f;  // seconds per frame
  std::int32_t frameCount = 1;
  float driftSpeed = 0.0f;  // pixels per second to the left
  float radius = 0.0f;      // pickup radius
  std::int32_t pickupEffect = -1;  // explosion type when taken
};

extern std::map<std::int32_t, BonusType> BonusTypes;

// A bonus in play; its sprite gives its windows back where the entry is erased.
struct Bonus {
  std::unique_ptr<CNSprite2D> sprite;
  Vector2 position;
  std::int32_t kind = 0;
  float driftSpeed = 0.0f;
  float radius = 0.0f;
  bool taken = false;
  std::int32_t pickupEffect = -1;
  float age = 0.0f;  // seconds since it appeared
};

extern std::vector<Bonus> Bonuses;

// Clears the bullets and bonuses, empties BonusTypes and reads "Data\<file>"; a missing file
// leaves no bonus kinds, silently.
void LoadBonusTypes(const std::string& file);
void ClearBonusList();
// Room for that many bonuses at once, with a sprite waiting for each.
void ReserveBonuses(std::size_t count);
// A kind without a type (-1: no bonus) or a spot within twice an untaken bonus's radius: nothing.
void SpawnBonus(std::int32_t kind, const Vector2& position);
void UpdateBonuses(float dt);
// The effect of a taken bonus for player 1 or 2; a kind without a row in BonusKinds does nothing.
void ApplyBonusPlayer1(std::int32_t kind);
void ApplyBonusPlayer2(std::int32_t kind);
