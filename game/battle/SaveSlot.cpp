/*
 * Writes a slot's eight values to its save file and keeps a copy in memory when that write fails.
 * Writing a slot sets or clears the copy, and UnsavedSlot hands it out only for its own number.
 */
#include "game/battle/SaveSlot.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/NFileWriter.h"
#include "platform/files/Path.h"

namespace {
const char* const kSavesFolder = "Data\\Saves";

struct Unsaved {
  int number = 0;  // 0: none
  SaveSlot slot;
} unsaved;
}  // namespace

std::string SaveSlotPath(int number) {
  char path[40];
  std::snprintf(path, sizeof path, "%s\\save%d.sav", kSavesFolder, number);
  return path;
}

HRESULT WriteSaveSlot(int number, const SaveSlot& slot) {
  // With the error code a folder that cannot be made does not throw; the result of Save decides.
  std::error_code error;
  std::filesystem::create_directories(platform::ResolvePath(kSavesFolder), error);
  CNFileWriter writer(SaveSlotPath(number), true);
  // The order of this list is the file's layout.
  for (std::int32_t value : {slot.player1Lives, slot.coins, slot.player1ShipForm, slot.player2Lives,
                             slot.player2ShipForm, slot.maxLives, slot.maxDrones, slot.maxHeldCorpses}) {
    writer.WriteInt(value);
  }
  const HRESULT result = writer.Save();
  unsaved = FAILED(result) ? Unsaved{number, slot} : Unsaved{};
  return result;
}

const SaveSlot* UnsavedSlot(int number) { return number != 0 && unsaved.number == number ? &unsaved.slot : nullptr; }

void ForgetUnsavedSlot() { unsaved = Unsaved{}; }
