#pragma once
// Reading the save slots the level ends write (game/battle/SaveSlot.h): the load-game screen and
// the shop take them as far as they are sound.
#include <span>
#include <string>

#include "game/battle/SaveSlot.h"

constexpr int kSaveSlotBytes = 32;

// The slot from its descrambled bytes, clamped to what the game can show; a ship form that is
// not one of its player's own forms becomes the base form, with a message naming the file.
// False (slot unchanged) when fewer than 32 bytes are there.
bool ParseSaveSlot(std::span<const unsigned char> bytes, const std::string& file, SaveSlot& slot);
// Reads slot n; false (slot unchanged) when it is missing, unreadable or short.
bool ReadSaveSlot(int n, SaveSlot& slot);
// A file for slot n exists in the folder (loose files only).
bool SaveSlotExists(int n);
