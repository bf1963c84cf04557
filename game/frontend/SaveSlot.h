#pragma once
// A save slot "Data\Saves\save<n>.sav": the run's state at the start of level n - 1, eight
// little-endian int32, scrambled as one unit.
#include <cstdint>
#include <span>
#include <string>

struct SaveSlot {
  std::int32_t player1Lives = 0;
  std::int32_t coins = 0;
  std::int32_t player1ShipForm = 0;
  std::int32_t player2Lives = 0;
  std::int32_t player2ShipForm = 0;
  std::int32_t maxLives = 0;
  std::int32_t maxDrones = 0;
  std::int32_t maxHeldCorpses = 0;
};

constexpr int kSaveSlotBytes = 32;

// "Data\Saves\save<n>.sav".
std::string SaveSlotPath(int n);
// The slot from its descrambled bytes, clamped to what the game can show; false (slot unchanged)
// when fewer than 32 bytes are there.
bool ParseSaveSlot(std::span<const unsigned char> bytes, SaveSlot& slot);
// Reads slot n; false (slot unchanged) when it is missing, unreadable or short.
bool ReadSaveSlot(int n, SaveSlot& slot);
// Writes slot n in one piece; false, with a message, when it cannot be written (the old file stays).
bool WriteSaveSlot(int n, const SaveSlot& slot);
// A file for slot n exists in the folder (loose files only).
bool SaveSlotExists(int n);
