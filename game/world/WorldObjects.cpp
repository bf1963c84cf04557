// The world's process-wide tables and lists, defined here in the order in which they are built
// before the entry function runs (and destroyed in reverse). Containers of pointers free only
// themselves: the ships are deleted by the world's clean-up. The wave table owns its splines.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/NSpline.h"
#include "game/world/Bullets.h"
#include "game/world/ShipDefinitions.h"
#include "game/world/ShipLists.h"
#include "game/world/WaveTypes.h"
#include "game/world/WeaponTypes.h"

std::map<std::int32_t, ShipDefinition> ShipDefinitions;
std::map<std::int32_t, WaveType> WaveTypes;
std::vector<std::unique_ptr<CNSpline>> WaveSplines;
std::map<std::int32_t, WeaponType> WeaponTypes;
std::vector<Bullet> PlayerBullets;
std::vector<Bullet> EnemyBullets;
std::vector<CNShip*> EnemyShips;
std::vector<CNShip*> PendingShips;
std::vector<CNShip*> Player1Drones;
std::vector<CNShip*> Player2Drones;
