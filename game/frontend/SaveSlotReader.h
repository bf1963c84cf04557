#pragma once
// Reading the save slots the level ends write (game/battle/SaveSlot.h): the load-game screen and
// the shop take them as far as they are sound.
#include <span>

#include "game/battle/SaveSlot.h"

constexpr int kSaveSlotBytes = 32;

// The slot from its descrambled bytes, clamped to what the game can show; false (slot unchanged)
// when fewer than 32 bytes are there.
bool ParseSaveSlot(std::span<const unsigned char> bytes, SaveSlot& slot);
// Reads slot n; false (slot unchanged) when it is missing, unreadable or short.
bool ReadSaveSlot(int n, SaveSlot& slot);
// A file for slot n exists in the folder (loose files only).
bool SaveSlotExists(int n);
