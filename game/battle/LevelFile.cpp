#include "game/battle/LevelFile.h"

#include <cstdio>
#include <string>

#include "engine/core/Trace.h"
#include "game/battle/TableBounds.h"
#include "game/world/TableReader.h"

namespace {
// Ten hours: longer levels and later wave starts are data faults, not pacing.
constexpr float kLongestTime = 36000.0f;
constexpr std::int32_t kMostShipsPerWave = 10000;
// Numbers only have to be finite and small enough to add up without overflowing.
constexpr float kLargeValue = 1.0e6f;
constexpr std::int32_t kLargeCount = 1000000;
constexpr std::int32_t kMostLayerSets = 64;
constexpr std::int32_t kMostBonusRows = 256;
constexpr std::int32_t kMostEvents = 10000;
}  // namespace

bool ReadLevelFile(int level, LevelFile& out) {
  out = LevelFile{};
  char name[40];
  std::snprintf(name, sizeof name, "levels\\level%d.txt", level);
  TableReader table(name);
  if (!table.IsLoaded()) {
    TraceSink("Data\\%s cannot be read; the level has no waves and ends at once\n", name);
    return false;
  }
  out.length = ReadBoundedFloat(table, "length", 0.0f, kLongestTime);
  out.waitForClear = table.ReadInt();
  out.layerSets.resize(static_cast<std::size_t>(table.ReadCount("layer-set rows", kMostLayerSets)));
  for (LayerSetRow& row : out.layerSets) {
    row.setId = table.ReadInt();
    row.switchPoint = ReadBoundedFloat(table, "switch point", -kLargeValue, kLargeValue);
  }
  out.bonusChance = ReadBoundedFloat(table, "bonus chance", -kLargeValue, kLargeValue);
  out.bonusCap = ReadBoundedInt(table, "bonus cap", -kLargeCount, kLargeCount);
  out.bonuses.resize(static_cast<std::size_t>(table.ReadCount("bonus rows", kMostBonusRows)));
  for (BonusChance& row : out.bonuses) {
    row.bonusType = table.ReadInt();
    row.weight = ReadBoundedFloat(table, "bonus weight", -kLargeValue, kLargeValue);
  }
  out.events.resize(static_cast<std::size_t>(table.ReadCount("wave events", kMostEvents)));
  for (WaveEvent& event : out.events) {
    event.time = ReadBoundedFloat(table, "wave time", -kLongestTime, kLongestTime);
    event.waveType = table.ReadInt();
    event.shipCount = ReadBoundedInt(table, "ship count", 0, kMostShipsPerWave);
    event.interval = ReadBoundedFloat(table, "spawn interval", 0.0f, kLongestTime);
    event.shipType = table.ReadInt();
  }
  // A short file is a level without what it lacks; the values read before the end stand.
  if (table.HasEnded()) TraceSink("Data\\%s ends early; what it lacks is left out\n", name);
  return true;
}
