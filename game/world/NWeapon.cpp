/*
 * Times one gun's shots and turns each into a bullet or a rocket ship. Arm loads the values from
 * the type table; the ship then sets placement and trigger and calls Update, which calls Shoot
 * once the timer reaches the fire period. Placement has to come before Update, because a shot
 * starts from the stored position and heading.
 */
#include "game/world/NWeapon.h"

#include "engine/core/NCommandManager.h"
#include "game/world/Bullets.h"
#include "game/world/GameBusNames.h"
#include "game/world/NShip.h"
#include "game/world/WeaponTypes.h"

namespace {
const std::string kNoParameter;
constexpr std::int32_t kHomingMode = 15;
constexpr std::int32_t kStraightMode = 0;
}  // namespace

CNWeapon::CNWeapon(std::int32_t type, bool player) { Arm(type, player); }

void CNWeapon::Arm(std::int32_t type, bool player) {
  static const EffectSprite kBlankMuzzle;
  static_cast<WeaponState&>(*this) = WeaponState{};
  muzzle = kBlankMuzzle;
  sound.clear();
  weaponType = type;
  playerOwned = player;
  const auto found = WeaponTypes.find(type);
  // A type the table lacks (the ship loader names it) never fires.
  if (found == WeaponTypes.end()) {
    // A negative period is the mark Update checks to keep the gun silent; the default of 1 would
    // let it shoot.
    firePeriod = -1.0f;
    return;
  }
  const WeaponType& weapon = found->second;
  bulletSpeed = weapon.bulletSpeed;
  damage = weapon.damage;
  firePeriod = weapon.firePeriod;
  hitEffect = weapon.hitEffect;
  launchedShipType = weapon.launchedShipType;
  homing = weapon.homing;
  sound = weapon.sound;
  muzzle.x = weapon.muzzleOffset.x;
  muzzle.y = weapon.muzzleOffset.y;
  muzzle.type = weapon.muzzleType;
  muzzle.sprite.SetFrameTime(weapon.muzzleFrameTime);
  muzzle.sprite.SetFrameCount(weapon.muzzleFrameCount);
  // SetFrameCount picks a random frame, but a play-once flash has to begin at the first.
  muzzle.sprite.frame = 0;
  muzzle.sprite.timer = 0.0f;
  muzzle.sprite.playOnce = true;
  muzzle.sprite.playing = false;
}

CNWeapon::~CNWeapon() { muzzle.sprite.Release(); }

void CNWeapon::SetPlacement(const Vector2& at, const Vector2& heading) {
  position = at;
  direction = heading;
}

void CNWeapon::SetFiring(bool on) {
  if (on != firing) timer = firePeriod;
  firing = on;
}

HRESULT CNWeapon::Update(float dt) {
  if (!firing || firePeriod < 0.0f) return S_OK;
  timer += dt;
  // The overshoot is dropped at a shot: a 0.5 second period at 0.2 second steps gives a shot every
  // 0.6 seconds.
  if (timer < firePeriod) return S_OK;
  Shoot();
  return S_OK;
}

void CNWeapon::Shoot() {
  if (!muzzle.sprite.playing) muzzle.sprite.Restart();
  timer = 0.0f;
  CommandManager.Post(bus::kSoundChannel, sound, kNoParameter, 1);
  if (launchedShipType != -1) {
    // Owner 0 with pending set files the rocket in PendingShips, whichever side fired it.
    CNShip* rocket = CreateShip(launchedShipType, 0, false, true);
    if (rocket == nullptr) return;
    rocket->position = position;
    rocket->direction = direction;
    rocket->launched = true;
    rocket->acceleration = kLaunchAcceleration;
    rocket->movementMode = homing != 0 ? kHomingMode : kStraightMode;
    return;
  }
  Bullet bullet;
  // The hit test also looks at the previous position, so both start at the gun.
  bullet.position = bullet.previousPosition = position;
  bullet.direction = direction;
  bullet.speed = bulletSpeed;
  bullet.damage = damage;
  bullet.weaponType = weaponType;
  bullet.sprite = NewBulletSprite();
  bullet.hitEffect = hitEffect;
  (playerOwned ? PlayerBullets : EnemyBullets).push_back(bullet);
}
