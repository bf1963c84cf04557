#pragma once
// The difficulty choice: sets the prices and life regeneration of the run and its start values,
// then goes on to the shop (a resumed run) or to the loading screen (a new game).
#include <cstdint>

#include "engine/ui/NInterface.h"

struct DifficultyPreset {
  const char* button;
  float lifeRegenRate;
  std::int32_t livesPrice;
  std::int32_t dronesPrice;
  std::int32_t heldCorpsesPrice;
  std::int32_t difficulty;
};

extern const DifficultyPreset kDifficultyPresets[4];

// The run values a new game at the preset starts from: prices, life regeneration, lives, empty
// beams, no coins, no score.
void StartRun(const DifficultyPreset& preset);

class CNDifficultyLevel : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
};
