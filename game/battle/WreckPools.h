#pragma once
// Wrecks and coins from fixed pools of "corpse.txt", by wreck type: launched from destroyed ships,
// caught by the gravity beams and thrown as a spinning stack, shot into coins, collected by touch;
// burning wrecks sink and shake the screen.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/battle/Corpse.h"
#include "platform/math/Vector.h"

class BattleSeam;
class ExplosionPools;

class WreckPools {
 public:
  // The wrecks clone their windows from the screen's templates and burst in its explosions.
  WreckPools(BattleSeam& screen, ExplosionPools& explosions) : Screen(screen), Explosions(explosions) {}

  // Appends the pools of "Data\<file>".
  void Load(const std::string& file);
  // The pools go, and with them the wrecks the beams held: both stacks are empty.
  void Clear();
  void Spawn(int type, const Vector2& position);
  // kCorpseHeldByOne drops player 1's stack, kCorpseHeldByTwo player 2's.
  void ReleaseHeld(int state);
  void Update(float dt);
  // The coins collected since the last call.
  int TakeCollectedCoins();

  std::map<std::int32_t, std::vector<Corpse>>& GetPools() { return CorpsePools; }
  const std::map<std::int32_t, std::vector<Corpse>>& GetPools() const { return CorpsePools; }

 private:
  void UpdateThrownStack(int player, bool& ended, float dt);
  void UpdateHeldCorpse(Corpse& corpse, int player, bool ended, float dt);
  void UpdateLooseCorpse(Corpse& corpse, float dt);
  bool CatchCorpse(Corpse& corpse, int player);
  bool ShootCorpse(Corpse& corpse);
  void CollectCoin(Corpse& corpse);
  void ShowCorpse(Corpse& corpse, float dt);

  BattleSeam& Screen;
  ExplosionPools& Explosions;
  std::map<std::int32_t, std::vector<Corpse>> CorpsePools;
  std::int32_t CollectedCoins = 0;
};
