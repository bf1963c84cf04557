#pragma once
// The level script: a level file loaded for the difficulty and the number of players, its
// background sets switched on behind the wall, its waves started on time, the bonus drops chosen
// by its odds, and the level's end, which posts the way on and writes the save slot.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/LevelFile.h"
#include "game/world/NEnemyWave.h"

class BattleBackdrop;
class CNBackLayers;

// The loaded level: its layer sets, weighted bonus rows and the wave starts still to come.
struct LevelDefinition {
  float length = 0.0f;
  std::vector<std::unique_ptr<CNBackLayers>> layerSets;
  std::vector<BonusChance> bonuses;
  std::vector<WaveEvent> events;
};

class LevelScript {
 public:
  // The level's layer sets live on the backdrop's layer windows and enter behind its wall.
  explicit LevelScript(BattleBackdrop& backdrop);
  ~LevelScript();

  // Clears the level and reads level file number level (a file that cannot be read leaves an
  // empty level, which ends at once).
  void Load(int level);
  // Deletes the layer sets and the running waves, and stops the wall.
  void Clear();
  // One step of the script.
  void Update(float dt);
  // The bonus kind a destroyed enemy drops, or -1 for none.
  int ChooseBonus();

  LevelDefinition Level;
  std::vector<CNEnemyWave> RunningWaves;  // room for every wave of the level from its start
  float LevelTimer = 0.0f;  // seconds since the level was loaded
  float BonusChanceLevel = 0.0f;
  float BonusCap = 0.0f;
  // Bonuses dropped and not lost; a player's new ship sets it to 0.
  float BonusesDropped = 0.0f;
  std::int32_t WaitForClear = 0;  // the level ends only after its enemies are gone
  std::uint8_t LevelCleared = 0;
  std::uint8_t LevelEnded = 0;  // the level's end was posted

 private:
  void SwitchLayerSets(float dt);
  void StartDueWaves();
  bool UpdateWaves(float dt);
  bool IsClear(bool allSpawned);
  void EndLevel();

  BattleBackdrop& Backdrop;
};
