#pragma once
// A running wave of the level script: makes `count` ships of one type, one per interval, placed
// and moved as its wave type says.
#include <cstdint>

#include "game/world/WaveTypes.h"

class CNShip;

class CNEnemyWave {
 public:
  explicit CNEnemyWave(std::int32_t waveType);
  virtual ~CNEnemyWave() = default;

  void Update(float dt);

  WaveType type;
  std::int32_t count = 0;
  std::int32_t spawned = 0;
  float interval = 0.0f;
  float timer = 0.0f;
  std::int32_t shipType = 0;

 private:
  void PlaceShip(CNShip& ship) const;

  bool known_ = false;  // a wave type waves.txt lacks makes no ships
};
