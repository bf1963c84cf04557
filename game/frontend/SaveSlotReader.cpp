/*
 * Loads a save slot, decodes eight ints and clamps lives, coins and limits. A failed load or a
 * short file leaves the caller's slot as it was, so a caller can fill in defaults beforehand, as
 * the shop does.
 */
#include "game/frontend/SaveSlotReader.h"

#include <algorithm>

#include "engine/core/LittleEndian.h"
#include "engine/core/NFileReader.h"
#include "engine/core/NFileSearcher.h"
#include "game/frontend/ShownLimits.h"

bool ParseSaveSlot(std::span<const unsigned char> bytes, SaveSlot& slot) {
  // Tested before the first assignment, so slot is never half filled; the last int uses bytes 28
  // to 31.
  if (bytes.size() < kSaveSlotBytes) return false;
  std::int32_t values[8];
  for (int i = 0; i < 8; ++i) values[i] = static_cast<std::int32_t>(LoadU32(bytes.data() + 4 * i));
  slot.player1Lives = ClampLives(values[0]);
  slot.coins = ClampCount(values[1]);
  slot.player1ShipForm = values[2];
  slot.player2Lives = ClampLives(values[3]);
  slot.player2ShipForm = values[4];
  slot.maxLives = std::clamp(values[5], 0, kLivesCap);
  slot.maxDrones = std::clamp(values[6], 0, kDronesCap);
  slot.maxHeldCorpses = std::clamp(values[7], 0, kHeldCorpsesShown);
  return true;
}

bool ReadSaveSlot(int n, SaveSlot& slot) {
  CNFileReader reader(SaveSlotPath(n), true);
  if (FAILED(reader.Load())) return false;
  return ParseSaveSlot({reader.GetData(), reader.GetSize()}, slot);
}

bool SaveSlotExists(int n) { return SUCCEEDED(CNFileSearcher(SaveSlotPath(n)).FindFirst()); }
