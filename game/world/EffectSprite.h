#pragma once
// A sprite with a place and a template type: engine flames and muzzle flashes (placed at an offset
// from their owner), explosions and wrecks (placed at their centre). Copies share the windows.
#include <cstdint>
#include <string>

#include "game/world/NSprite2D.h"

struct EffectSprite {
  CNSprite2D sprite;
  float x = 0.0f;
  float y = 0.0f;
  std::int32_t type = 0;  // selects the template window
  std::string name;       // an explosion's sound event
};
