/*
 * Rebuilds the weapon type table from a text file, storing a weapon under its id once its record
 * is complete; a repeated id replaces the earlier entry.
 */
#include "game/world/WeaponTypes.h"

#include "game/world/TableReader.h"

namespace {
constexpr std::int32_t kMaxWeaponTypes = 4096;
}

void LoadWeaponTypes(const std::string& fileName) {
  WeaponTypes.clear();
  TableReader table(fileName);
  if (!table.IsLoaded()) return;
  const std::int32_t count = table.ReadCount("weapon count", kMaxWeaponTypes);
  for (std::int32_t i = 0; i < count && !table.HasEnded(); ++i) {
    const std::int32_t id = table.ReadInt();
    const std::string name = "weapon " + std::to_string(id);
    WeaponType weapon;
    weapon.damage = table.ReadFloat();
    weapon.firePeriod = table.ReadFloat();
    weapon.bulletSpeed = table.ReadFloat();
    weapon.hitEffect = table.ReadInt();
    weapon.muzzleType = table.ReadInt();
    weapon.muzzleFrameCount = table.ReadFrameCount(name);
    weapon.muzzleOffset = table.ReadPair();
    weapon.muzzleFrameTime = table.ReadFrameTime(name);
    weapon.launchedShipType = table.ReadInt();
    // The record has a homing value only when the weapon launches a ship. Reading it for bullet
    // weapons too would take the sound line instead and shift all later values.
    if (weapon.launchedShipType != -1) weapon.homing = table.ReadInt();
    weapon.sound = table.ReadString();
    if (table.HasEnded()) {
      table.WarnEndedInside("weapon", id);
      break;
    }
    WeaponTypes[id] = std::move(weapon);
  }
}
