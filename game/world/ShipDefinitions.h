#pragma once
// The ship types of "ships.txt", reloaded at every level start, and the type numbers the code
// gives a fixed meaning.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

struct ShipEngineDef {
  std::int32_t type = 0;  // template "engine<type>_<frame>"
  Vector2 offset;         // from the ship position
  float frameTime = 0.1f;
  std::int32_t frameCount = 1;
};

struct ShipWeaponDef {
  std::int32_t weaponType = 0;
  Vector2 offset;     // from the ship position
  Vector2 direction;  // unit vector
};

// A weak point: bullets within it hurt a ship that has circles, its hull absorbs the others.
struct CollisionCircle {
  Vector2 offset;
  float radius = 0.0f;
};

struct ShipDefinition {
  std::vector<ShipEngineDef> engines;
  std::vector<ShipWeaponDef> weapons;
  std::vector<CollisionCircle> circles;
  std::int32_t type = 0;
  float life = 0.0f;           // at difficulty 0
  float speed = 0.0f;          // pixels per second; radians per second for an orbiting drone
  float radius = 0.0f;         // collision radius in pixels
  float contactDamage = 0.0f;  // at difficulty 0
  std::int32_t explosionType = -1;
  std::int32_t corpseType = -1;
};

extern std::map<std::int32_t, ShipDefinition> ShipDefinitions;

// Deletes every ship, empties the table and reads "Data\<fileName>"; a missing file leaves it empty.
void LoadShipDefinitions(const std::string& fileName);

// Bosses take no contact damage, feed the boss bar and open help page 17 when they appear.
bool IsBossShipType(std::int32_t type);
// Rockets whose first engine sprite turns with their direction.
bool IsRocketShipType(std::int32_t type);
// Either player's fly-in and animation ships, which bullets and their own ramming do not damage.
bool IsPlayerAnimationShipType(std::int32_t type);
