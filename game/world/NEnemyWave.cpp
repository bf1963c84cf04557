/*
 * Runs a wave on a timer: when an interval is over, Update makes one ship, gives it the wave
 * type's movement values and has PlaceShip put it at the fixed point or at a random one off the
 * screen. An unknown wave type leaves known_ false, and the wave then only counts.
 */
#include "game/world/NEnemyWave.h"

#include <cmath>

#include "engine/core/Config.h"
#include "engine/core/Trace.h"
#include "game/world/BattleSeam.h"
#include "game/world/NShip.h"
#include "game/world/WorldRandom.h"

namespace {
// A rectangle that lies on the screen would never give a point off it; after this many draws the
// nearest point off the screen is taken instead.
constexpr int kSpawnDraws = 64;

float Draw(float low, float high) {
  return low + (high - low) * static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax);
}

// The left edge is not tested: x = -100 at mid height counts as on the screen, so random spawns
// lie past the right, top or bottom edge.
bool IsOffScreen(const Vector2& p, float margin, float width, float height) {
  return p.x >= width + margin || p.y <= -margin || p.y >= height + margin;
}

// Moves one coordinate onto the nearest limit; ties go right, then top. On 800 by 600 with margin
// 40, (500, 100) is 340 from the right limit, 140 from the top and 540 from the bottom, so it
// becomes (500, -40).
Vector2 NearestOffScreen(const Vector2& p, float margin, float width, float height) {
  const Vector2 right{width + margin, p.y};
  const Vector2 top{p.x, -margin};
  const Vector2 bottom{p.x, height + margin};
  const float toRight = width + margin - p.x;
  const float toTop = p.y + margin;
  const float toBottom = height + margin - p.y;
  if (toRight <= toTop && toRight <= toBottom) return right;
  return toTop <= toBottom ? top : bottom;
}
}  // namespace

CNEnemyWave::CNEnemyWave(std::int32_t waveType) {
  const auto found = WaveTypes.find(waveType);
  if (found != WaveTypes.end()) {
    type = found->second;
    known_ = true;
  } else {
    TraceSink("waves.txt defines no wave %d; it runs its course without ships\n", waveType);
    type.id = waveType;
  }
}

void CNEnemyWave::Update(float dt) {
  if (count <= 0 || spawned >= count) return;
  timer += dt;
  if (timer < interval) return;
  // The excess is dropped: interval 1 with steps of 0.3 gives a ship every 1.2 s.
  timer = 0.0f;
  // Counted before creation, so a wave that gets no ships still ends.
  spawned += 1;
  if (!known_) return;
  CNShip* ship = CreateShip(shipType, 0, false, false);
  if (ship == nullptr) return;
  if (IsBossShipType(shipType)) ShowHelpOnce(17);
  ship->movementMode = type.movementMode;
  if (type.spline != nullptr) ship->spline = type.spline;
  ship->acceleration = type.acceleration;
  ship->screenFraction = type.screenFraction;
  PlaceShip(*ship);
}

void CNEnemyWave::PlaceShip(CNShip& ship) const {
  const auto width = static_cast<float>(Config.ScreenWidth);
  const auto height = static_cast<float>(Config.ScreenHeight);
  if (type.fixedPosition != 0) {
    ship.position = type.min;
  } else {
    const float margin = 2.0f * ship.radius;
    Vector2 p;
    int draws = 0;
    do {
      p.x = Draw(type.min.x, type.max.x);
      p.y = Draw(type.min.y, type.max.y);
    } while (!IsOffScreen(p, margin, width, height) && ++draws < kSpawnDraws);
    if (!IsOffScreen(p, margin, width, height)) {
      TraceSink("waves.txt: wave %d spawns ships on the screen; they start at its nearest edge\n", type.id);
      p = NearestOffScreen(p, margin, width, height);
    }
    ship.position = p;
  }
  // Needs the final position. The ship aims once; with screenFraction 0.3 and width 800 the aim's
  // x lies in 0 to 240.
  if (type.movementMode == 16) {
    const float aimX =
        static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax) * type.screenFraction * width;
    const float aimY = RandomFraction(height);
    ship.direction = Vec2Normalize(Vector2{aimX, aimY} - ship.position);
  }
}
