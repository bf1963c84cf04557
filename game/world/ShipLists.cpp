#include "game/world/ShipLists.h"

// Defined in this order so that they are constructed in it.
std::vector<CNShip*> EnemyShips;
std::vector<CNShip*> PendingShips;
std::vector<CNShip*> Player1Drones;
std::vector<CNShip*> Player2Drones;
