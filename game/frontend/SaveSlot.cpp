/*
 * Stores a run's values in numbered slot files and reads them back. Reading passes the loaded
 * bytes to ParseSaveSlot, which bounds lives, coins and limits; writing hands the writer eight
 * ints before one Save.
 */
#include "game/frontend/SaveSlot.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/LittleEndian.h"
#include "engine/core/NFileReader.h"
#include "engine/core/NFileSearcher.h"
#include "engine/core/NFileWriter.h"
#include "game/frontend/ShownLimits.h"

std::string SaveSlotPath(int n) {
  // The fixed text takes 19 characters and an int at most 11, so with the terminator 31 bytes are
  // enough.
  char path[40];
  std::snprintf(path, sizeof path, "Data\\Saves\\save%d.sav", n);
  return path;
}

bool ParseSaveSlot(std::span<const unsigned char> bytes, SaveSlot& slot) {
  if (bytes.size() < kSaveSlotBytes) return false;
  std::int32_t values[8];
  for (int i = 0; i < 8; ++i) values[i] = static_cast<std::int32_t>(LoadU32(bytes.data() + 4 * i));
  slot.player1Lives = ClampLives(values[0]);
  // A stored 123456 becomes 99999.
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

bool WriteSaveSlot(int n, const SaveSlot& slot) {
  CNFileWriter writer(SaveSlotPath(n), true);
  // This order must match values[0] to values[7] in ParseSaveSlot.
  for (std::int32_t value : {slot.player1Lives, slot.coins, slot.player1ShipForm, slot.player2Lives,
                             slot.player2ShipForm, slot.maxLives, slot.maxDrones, slot.maxHeldCorpses}) {
    writer.WriteInt(value);
  }
  return SUCCEEDED(writer.Save());
}

bool SaveSlotExists(int n) { return SUCCEEDED(CNFileSearcher(SaveSlotPath(n)).FindFirst()); }
