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

// How the player's hand moves the ship: the pointer pulls it the faster the farther it is, the
// arrows move it at most at its speed along each axis. The pilot foresees its ship's way by it.
enum class Steering { Pointer, Arrows };

// Where the pilot foresees its ship t seconds after heading for the point to.
Vector2 ForeseenPosition(const CNShip& ship, const Vector2& to, float t, Steering steering);

// One player's choice for its ship this frame; held is the count of wrecks its beam holds.
PilotChoice ChoosePilotMove(const CNShip& ship, int held, Steering steering);
}  // namespace balance
