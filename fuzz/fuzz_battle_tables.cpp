// The battle's tables from hostile bytes: the first byte picks the file (a level file with a few
// seconds of its script, "layers.txt", "boom.txt", "corpse.txt" or "bonus.txt"), the rest is its text.
#include <cstdint>

#include "fuzz/FuzzFolder.h"
#include "game/battle/Bonuses.h"
#include "game/battle/NBackLayers.h"
#include "game/battle/NShipRenderer.h"
#include "game/world/WorldState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kFiles[] = {"Data/levels/level0.txt", "Data/layers.txt", "Data/boom.txt",
                                       "Data/corpse.txt", "Data/bonus.txt"};
  const int file = data[0] % 5;
  WriteFuzzFile(kFiles[file], data + 1, size - 1);
  CNShipRenderer* screen = CNShipRenderer::GetInstance();
  screen->ReleaseAll();
  switch (file) {
    case 0:
      ResetWorldState();
      Player1ShipState = 4;
      screen->LoadLevel(0);
      for (int step = 0; step < 50; ++step) screen->UpdateLevel(0.1f);
      break;
    case 1:
      LoadBackLayers("layers.txt");
      break;
    case 2:
      screen->LoadBooms("boom.txt");
      for (int step = 0; step < 5; ++step) screen->UpdateBooms(0.1f);
      break;
    case 3:
      screen->LoadCorpses("corpse.txt");
      for (const auto& [type, pool] : screen->GetWrecks().GetPools()) screen->SpawnCorpse(type, Vector2{100, 100});
      for (int step = 0; step < 5; ++step) screen->UpdateCorpses(0.1f);
      break;
    default:
      LoadBonusTypes("bonus.txt");
      for (const auto& [kind, type] : BonusTypes) SpawnBonus(kind, Vector2{300, 200});
      for (int step = 0; step < 5; ++step) UpdateBonuses(0.1f);
      ClearBonusList();
      break;
  }
  return 0;
}
