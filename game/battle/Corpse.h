#pragma once
// A wreck or coin of the wreck pools: it flies, falls, sinks or burns, may be caught by a gravity
// beam and thrown, and turns into coins when shot.
#include <cstdint>

#include "game/world/EffectSprite.h"
#include "platform/math/Vector.h"

enum CorpseState : std::int32_t {
  kCorpseFree = 0,       // in the pool, hidden
  kCorpseFlying = 1,     // flying, falling or sinking
  kCorpseHeldByOne = 2,  // held by player 1's beam
  kCorpseHeldByTwo = 3,  // held by player 2's beam
};

constexpr std::int32_t kCoinCorpseType = 5;

struct Corpse : EffectSprite {
  Vector2 velocity;  // pixels per second
  float radius = 0.0f;
  std::int32_t hitsToCoin = -1;  // -1: cannot be shot
  std::int32_t hitsTaken = 0;
  std::int32_t explosionType = -1;
  float stackWeight = 0.0f;  // damage it adds to a thrown stack
  float timer = 0.0f;        // seconds since it was spawned, shot or last burst
  std::int32_t state = kCorpseFree;
  float orbitRadius = 0.0f;
  float orbitAngle = 0.0f;  // radians
  float orbitSpeed = 1.0f;  // 1 to 2
};

// Wrecks launch up and to the left, the lower on the screen the harder; type 1 at half speed.
Vector2 CorpseLaunchVelocity(const Corpse& corpse);
// Burning wrecks: never caught, shot or collected.
bool IsWreckCorpseType(std::int32_t type);
