#pragma once
// The states of a player's ship (`Player1ShipState`, `Player2ShipState`), from its spawn to its
// control; the front end, the level script and the tools read them too.
#include <cstdint>

enum PlayerShipState : std::int32_t {
  kSpawned = 0,
  kFlyingIn = 1,
  kTransformationRequested = 2,
  kArrivalAnimation = 3,
  kControl = 4,
  kTransformationAnimation = 5,
  kControlAfterTransformation = 6,
};

// The player steers the ship in these states (the level can end only then).
inline bool IsUnderControl(std::int32_t state) { return state == kControl || state == kControlAfterTransformation; }
