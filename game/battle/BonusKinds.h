#pragma once
// The bonus kinds, one row each: the help page of player 1's first pickup, what a pickup does
// for a player, and whether a player could use one now. A new kind is a new row.
#include <cstdint>

#include "game/world/PlayerShips.h"

struct BonusKind {
  std::int32_t helpPage;
  void (*apply)(PlayerSeat& seat);           // for a seat with a ship
  bool (*isOfUse)(const PlayerSeat& seat);  // for a seat with a ship
};

// Kinds 0 and 1 upgrade the ship's form or drones, 2 is a life, 3 and 4 are shields.
inline constexpr std::int32_t kBonusKindCount = 5;

// The row of a kind; null for a kind outside 0 to kBonusKindCount - 1.
const BonusKind* FindBonusKind(std::int32_t kind);
