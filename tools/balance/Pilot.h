#pragma once
// What a fair player does next, from what the screen shows: where to steer the ship and whether
// to hold the gravity beam. It reads the world, never changes it.
#include "platform/math/Vector.h"

class CNShip;

namespace balance {
struct PilotChoice {
  Vector2 target;     // where the ship should head, in screen pixels
  bool beam = false;  // the fire button held: catch wrecks; released: throw the stack
};

// One player's choice for its ship this frame; held is the count of wrecks its beam holds.
PilotChoice ChoosePilotMove(const CNShip& ship, int held);
}  // namespace balance
