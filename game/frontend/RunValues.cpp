/*
 * Carries the run's limits, lives, coins and ship forms into the world state. ResetRunLimits
 * writes the starting limits and forms straight to the globals, while StartSlot puts the same
 * starting values into a slot that reaches them only through ApplySlot, so a changed starting
 * limit must be changed in both.
 */
#include "game/frontend/RunValues.h"

#include "engine/core/Config.h"
#include "game/world/ShipTypes.h"
#include "game/world/WorldState.h"

namespace {
constexpr std::int32_t kStartLives = 3;
}  // namespace

void ResetRunLimits() {
  ForgetUnsavedSlot();
  MaxLives = kStartLives;
  MaxDrones = 1;
  MaxHeldCorpses = 1;
  Player1ShipForm = ship_type::kPlayer1Base;
  Player2ShipForm = ship_type::kPlayer2Base;
}

SaveSlot StartSlot() {
  SaveSlot slot;
  slot.player1Lives = kStartLives;
  slot.coins = 0;
  slot.player1ShipForm = ship_type::kPlayer1Base;
  // With one player, player 2 gets 0 lives but still a valid base form.
  slot.player2Lives = Config.TwoPlayers != 0 ? kStartLives : 0;
  slot.player2ShipForm = ship_type::kPlayer2Base;
  slot.maxLives = kStartLives;
  slot.maxDrones = 1;
  slot.maxHeldCorpses = 1;
  return slot;
}

void ApplySlot(const SaveSlot& slot) {
  Player1Lives = slot.player1Lives;
  Coins = slot.coins;
  Player1ShipForm = slot.player1ShipForm;
  Player2Lives = slot.player2Lives;
  Player2ShipForm = slot.player2ShipForm;
  MaxLives = slot.maxLives;
  MaxDrones = slot.maxDrones;
  MaxHeldCorpses = slot.maxHeldCorpses;
}
