#pragma once
// One gun of a ship: while its ship fires it shoots once per fire period, flashing its muzzle,
// posting its sound and adding a bullet or launching a rocket ship.
#include <cstdint>
#include <string>

#include "engine/core/NGameEntity.h"
#include "game/world/EffectSprite.h"
#include "platform/math/Vector.h"

// A launched rocket speeds up by this many pixels per second each second.
constexpr float kLaunchAcceleration = 400.0f;

// What a weapon holds besides its muzzle flash and sound: a weapon armed anew starts from these.
struct WeaponState {
  float timer = 0.0f;
  Vector2 direction;
  Vector2 position;
  float bulletSpeed = 0.0f;
  float damage = 0.0f;
  float firePeriod = 1.0f;
  std::int32_t weaponType = 0;  // also the bullet template "bullet<type>"
  bool firing = false;
  bool playerOwned = false;
  std::int32_t hitEffect = -1;
  std::int32_t launchedShipType = -1;
  std::int32_t homing = 0;
};

class CNWeapon : public CNGameEntity, public WeaponState {
 public:
  CNWeapon(std::int32_t weaponType, bool playerOwned);
  ~CNWeapon() override;
  CNWeapon(const CNWeapon&) = delete;
  CNWeapon& operator=(const CNWeapon&) = delete;

  // Makes this weapon what CNWeapon(weaponType, playerOwned) would make, keeping the memory of
  // its muzzle and sound; the muzzle's windows must have been released.
  void Arm(std::int32_t weaponType, bool playerOwned);
  void SetPlacement(const Vector2& position, const Vector2& direction);
  // A change sets the timer to the fire period, so the first shot comes in that very update.
  void SetFiring(bool firing);
  HRESULT Update(float dt) override;

  EffectSprite muzzle;  // play-once flash at an offset from the weapon
  std::string sound;

 private:
  void Shoot();
};
