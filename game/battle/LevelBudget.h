#pragma once
// The most of each ship type, template window and bullet that a level can hold at once, counted
// from its data: the ships its waves send, the stages that follow them, the rockets their weapons
// launch, the players' forms and drones; their windows, the bullets of each gun over its longest
// flight (a player's of its busiest form, twice: the last form's fly on), and the explosion, wreck
// and bonus windows of their pools. The battle screen makes them
// all at the level start, so the running level allocates none.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/battle/LevelFile.h"

class ExplosionPools;
class WreckPools;

struct LevelBudget {
  std::map<std::int32_t, std::size_t> enemies;                   // ships by type, rockets too
  std::map<std::int32_t, std::size_t> playerShips;               // the players' ships and drones by type
  std::map<std::string, std::size_t, std::less<>> windows;       // clones, by template name
  std::size_t playerBullets = 0;
  std::size_t enemyBullets = 0;
  std::size_t bonuses = 0;
  std::size_t sprites = 0;  // drawn at once: an animated sprite shows one frame
};

// The level's waves, the bonus cap, the players and drones as the run values leave them, the
// ship, weapon and bonus tables, and the explosion and wreck pools.
LevelBudget CountLevelBudget(const std::vector<WaveEvent>& events, float bonusCap, const ExplosionPools& explosions,
                             const WreckPools& wrecks);
