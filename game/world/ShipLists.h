#pragma once
// The process-wide lists of ships in play. They hold the ships' pointers only: the world's
// clean-up deletes the ships.
#include <vector>

class CNShip;

extern std::vector<CNShip*> EnemyShips;
extern std::vector<CNShip*> PendingShips;  // waiting to join EnemyShips
extern std::vector<CNShip*> Player1Drones;
extern std::vector<CNShip*> Player2Drones;
