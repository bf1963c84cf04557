#pragma once
// The players' ships and drones in the order the enemies ram them, their places copied into one
// array while the enemies are updated (the players' ships stand still then), so that each enemy
// finds the few it touches without visiting every ship.
#include <vector>

#include "platform/math/Vector.h"

class CNShip;

struct RamTarget {
  Vector2 position;
  float radius;
  CNShip* ship;
};

// Player 1's drones and ship, then player 2's in a two-player game.
void BuildRamTargets();
void ClearRamTargets();
// The targets while they are built, else null.
const std::vector<RamTarget>* CurrentRamTargets();
