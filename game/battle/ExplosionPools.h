#pragma once
// Explosions: short play-once animations from fixed pools of "boom.txt", by explosion type, each
// posting its sound as it starts. A pool that is all in play starts nothing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/world/EffectSprite.h"
#include "platform/math/Vector.h"

class BattleSeam;

class ExplosionPools {
 public:
  // The explosions clone their windows from the screen's templates.
  explicit ExplosionPools(BattleSeam& screen) : Screen(screen) {}

  // Appends the pools of "Data\<file>".
  void Load(const std::string& file);
  void Clear() { BoomPools.clear(); }
  void Spawn(int type, const Vector2& position);
  void Update(float dt);

  const std::map<std::int32_t, std::vector<EffectSprite>>& GetPools() const { return BoomPools; }

 private:
  BattleSeam& Screen;
  std::map<std::int32_t, std::vector<EffectSprite>> BoomPools;
};
