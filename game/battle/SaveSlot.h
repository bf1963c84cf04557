#pragma once
// A save slot "Data\Saves\save<N>.sav": the state at the start of level index N - 1, written
// scrambled as eight little-endian int32 when the level before it ends.
#include <cstdint>
#include <string>

#include "platform/system/HResult.h"

struct SaveSlot {
  std::int32_t player1Lives = 0;
  std::int32_t coins = 0;
  std::int32_t player1ShipForm = 0;
  std::int32_t player2Lives = 0;  // 0 in a one-player game
  std::int32_t player2ShipForm = 0;
  std::int32_t maxLives = 0;
  std::int32_t maxDrones = 0;
  std::int32_t maxHeldCorpses = 0;
};

std::string SaveSlotPath(int number);

// Creates "Data\Saves" when it is missing; a slot that cannot be written is reported (with the
// file and the cause) and E_FAIL, and is kept as the unsaved slot until a slot is written.
[[nodiscard]] HRESULT WriteSaveSlot(int number, const SaveSlot& slot);
// The values of slot `number` when its last write failed, so the run goes on from them rather
// than from an older file; null when it was written or when the run was replaced since.
const SaveSlot* UnsavedSlot(int number);
// A new or loaded run: the unsaved values belong to no run any more.
void ForgetUnsavedSlot();
