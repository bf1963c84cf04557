#pragma once
// A level file "Data\levels\level<N>.txt" as written: its length, the background layer sets and
// where they switch on, the bonus odds and the timed wave starts. The battle screen adjusts the
// values for the difficulty and for two players when it loads them.
#include <cstdint>
#include <vector>

struct LayerSetRow {
  std::int32_t setId = 0;     // a set of "layers.txt"
  float switchPoint = 0.0f;   // fraction of the level length
};

struct BonusChance {
  std::int32_t bonusType = 0;  // a kind of "bonus.txt"
  float weight = 0.0f;
};

struct WaveEvent {
  float time = 0.0f;  // seconds from the level start
  std::int32_t waveType = 0;  // a type of "waves.txt"
  std::int32_t shipCount = 0;
  float interval = 0.0f;  // seconds between two ships
  std::int32_t shipType = 0;
};

struct LevelFile {
  float length = 0.0f;  // seconds until the level may end
  std::int32_t waitForClear = 0;
  std::vector<LayerSetRow> layerSets;
  float bonusChance = 0.0f;
  std::int32_t bonusCap = 0;
  std::vector<BonusChance> bonuses;
  std::vector<WaveEvent> events;
};

// Reads level file number level into out (emptied first); false, with a message, when the file
// cannot be read. Values that would stop the level from ending or make it divide by zero are
// bounded with a message.
[[nodiscard]] bool ReadLevelFile(int level, LevelFile& out);
