#pragma once
// Whether a bonus of kind 0, kind 1, or kinds 3 and 4 would be of use to a player with this ship
// and these drones.
#include "game/world/ShipLists.h"

bool CanUseBonus0(const CNShip* ship, const ShipList& drones);
bool CanUseBonus1(const CNShip* ship, const ShipList& drones);
bool CanUseShieldBonus(const CNShip* ship, const ShipList& drones);
