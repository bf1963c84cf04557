// The world's process-wide tables and lists, defined here in the order in which they are built
// before the entry function runs (and destroyed in reverse). The ship lists and the players' ships
// own their ships, which the world's clean-up deletes before exit; the wave table owns its splines.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/NSpline.h"
#include "game/world/Bullets.h"
#include "game/world/NShip.h"
#include "game/world/NSprite2D.h"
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
ShipList EnemyShips;
ShipList PendingShips;
ShipList Player1Drones;
ShipList Player2Drones;
std::unique_ptr<CNShip> Player1Ship;
std::unique_ptr<CNShip> Player2Ship;
std::unique_ptr<CNSprite2D> Player1BeamSprite;
std::unique_ptr<CNSprite2D> Player2BeamSprite;
