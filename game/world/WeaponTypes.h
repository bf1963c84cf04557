#pragma once
// The weapon types of "weapons.txt", reloaded first at every level start.
#include <cstdint>
#include <map>
#include <string>

#include "platform/math/Vector.h"

struct WeaponType {
  float bulletSpeed = 0.0f;  // pixels per second
  float damage = 0.0f;
  float firePeriod = 1.0f;  // seconds between shots
  std::int32_t hitEffect = -1;  // explosion where a bullet hits
  std::int32_t muzzleType = 0;  // template "engine<type>_<frame>"
  Vector2 muzzleOffset;         // from the weapon position
  float muzzleFrameTime = 0.1f;
  std::int32_t muzzleFrameCount = 1;
  std::int32_t launchedShipType = -1;  // -1: bullets
  std::int32_t homing = 0;
  std::string sound;  // sound event of a shot
};

extern std::map<std::int32_t, WeaponType> WeaponTypes;

// Empties the table and reads "Data\<fileName>"; a missing file leaves it empty.
void LoadWeaponTypes(const std::string& fileName);
