#pragma once
// What a fair player does next, from what the screen shows: where to steer the ship and whether
// to hold the gravity beam. It reads the world, never changes it.
#include "game/world/PointerSteering.h"
#include "platform/math/Vector.h"

class CNShip;

namespace balance {
// Along each axis, the pointer's pull gives the ship its full speed this far from it.
constexpr float kFullPullReach = 1.0f / (kPointerApproachRate * kPointerApproachCap);

struct PilotChoice {
  Vector2 target;     // where the ship should head, in screen pixels
  bool beam = false;  // the fire button held: catch wrecks; released: throw the stack
};

// Where the pilot foresees its ship t seconds after heading for the point to. Either hand takes
// it there at the pace the pointer pulls it (the faster the farther it is), up to its full speed
// along each axis, all the arrows give.
Vector2 ForeseenPosition(const CNShip& ship, const Vector2& to, float t);

// How much the enemy bullets and hulls on the screen threaten the ship's way to the point to,
// over the time the pilot looks ahead; 0 when nothing crosses it.
float WayDanger(const CNShip& ship, const Vector2& to);

// The other player's ship on the screen, if any, and whether this pilot flies player 1's: of two
// ships at one height, player 1's counts as the upper one.
struct Partner {
  const CNShip* ship = nullptr;
  bool firstSeat = true;
};

// One player's choice for its ship this frame; held is the count of wrecks its beam holds. With a
// partner, of two enemies ahead the pilot faces the one on its side.
PilotChoice ChoosePilotMove(const CNShip& ship, int held, const Partner& partner);
}  // namespace balance
