// A save slot "Data\Saves\save<n>.sav" as the load-game screen and the shop read it.
#include <cstdlib>

#include "fuzz/FuzzFolder.h"
#include "game/frontend/SaveSlotReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Data/Saves/save2.sav", data, size);
  SaveSlot slot;
  if (!ReadSaveSlot(2, slot)) return 0;
  if (slot.player1Lives < 0 || slot.player1Lives > 5 || slot.coins < 0 || slot.coins > 99999) std::abort();
  return 0;
}
