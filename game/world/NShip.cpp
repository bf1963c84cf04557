/*
 * Runs one ship through a frame and fits it out from its type's definition. Update moves the ship,
 * then its weapons, then gathers bullet and ramming damage, and lastly ages the blink and shield
 * and marks the ship dead when its life is gone. Ramming starts from one side: a ship with player
 * set never rams but is hit by the others' Ram. The constructor and Renew share Fit, so a reused
 * ship is fitted like a new one.
 */
#include "game/world/NShip.h"

#include <algorithm>

#include "engine/core/Config.h"
#include "engine/ui/NWindow.h"
#include "game/world/BattleSeam.h"
#include "game/world/Bullets.h"
#include "game/world/NWeapon.h"
#include "game/world/RamTargets.h"
#include "game/world/ShipLists.h"
#include "game/world/ShipTypes.h"
#include "game/world/WorldState.h"

namespace {
constexpr float kMaxStep = 0.1f;
constexpr float kBlinkToggle = 0.1f;
constexpr float kHitBlink = 0.2f;
constexpr float kShieldFade = 2.5f;  // seconds over which a running-out shield fades
constexpr float kPlayerShieldFrameTime = 0.1f;
}  // namespace

CNShip::CNShip(std::int32_t shipType, bool isPlayer) {
  type = shipType;
  player = isPlayer;
  Fit();
}

CNShip::~CNShip() { ReleaseWindows(); }

void CNShip::Renew(std::int32_t shipType, bool isPlayer) {
  // Copied from blanks, the sprites and parts keep their memory.
  static const CNSprite2D kBlankSprite;
  static_cast<CNSprite2D&>(*this) = kBlankSprite;
  static_cast<ShipState&>(*this) = ShipState{};
  shieldSprite = kBlankSprite;
  type = shipType;
  player = isPlayer;
  Fit();
}

void CNShip::ReleaseWindows() {
  for (WeaponMount& mount : weapons) mount.weapon->muzzle.sprite.Release();
  for (EffectSprite& engine : engines) engine.sprite.Release();
  Release();
  shieldSprite.Release();
}

void CNShip::Fit() {
  const auto found = ShipDefinitions.find(type);
  // An unknown type gets no parts and keeps the life it had, 0 for a new or renewed ship, so
  // Update marks it dead unless life is set first.
  if (found == ShipDefinitions.end()) {
    weapons.clear();
    engines.clear();
    circles.clear();
  } else {
    const ShipDefinition& definition = found->second;
    const auto difficulty = static_cast<float>(Config.Difficulty);
    // Each difficulty step adds a fifth of the base life: 100 at difficulty 2 gives 100 + 2 * 100
    // * 0.2 = 140.
    life = maxLife = definition.life + difficulty * definition.life * 0.2f;
    speed = definition.speed;
    radius = definition.radius;
    contactDamage = definition.contactDamage + difficulty * definition.life * 0.3f;
    explosionType = definition.explosionType;
    corpseType = definition.corpseType;
    // Shrinking destroys surplus weapons and growing adds mounts with a null weapon, which the
    // loop below creates; the others are rearmed in place.
    weapons.resize(definition.weapons.size());
    for (std::size_t i = 0; i < weapons.size(); ++i) {
      const ShipWeaponDef& mount = definition.weapons[i];
      WeaponMount& fitted = weapons[i];
      if (fitted.weapon == nullptr) {
        fitted.weapon = std::make_unique<CNWeapon>(mount.weaponType, player);
      } else {
        fitted.weapon->Arm(mount.weaponType, player);
      }
      fitted.offset = mount.offset;
      fitted.direction = mount.direction;
    }
    static const EffectSprite kBlankFlame;
    engines.resize(definition.engines.size());
    for (std::size_t i = 0; i < engines.size(); ++i) {
      const ShipEngineDef& engine = definition.engines[i];
      EffectSprite& flame = engines[i];
      flame = kBlankFlame;
      flame.x = engine.offset.x;
      flame.y = engine.offset.y;
      flame.type = engine.type;
      flame.sprite.SetFrameTime(engine.frameTime);
      flame.sprite.SetFrameCount(engine.frameCount);
    }
    circles = definition.circles;
  }
  if (player) {
    shieldSprite.SetFrameCount(kPlayerShieldFrames);
    shieldSprite.SetFrameTime(kPlayerShieldFrameTime);
  }
}

void CNShip::SetShield(std::int32_t kind, float seconds) {
  shieldTime = seconds;
  shieldKind = kind;
  // The battle screen draws the new kind from its own template.
  if (kind != kNoShield && shieldSprite.GetCurrentWindow() != nullptr) shieldSprite.Release();
}

void CNShip::SetOrbit(bool on, float orbitRadiusPixels, float startAngle) {
  orbiting = on;
  if (!on) return;
  orbitRadius = orbitRadiusPixels;
  orbitAngle = startAngle;
}

void CNShip::SetBlink(float seconds) {
  blinkOn = true;
  blinkTime = seconds;
  blinkPhase = 0.0f;
}

HRESULT CNShip::Update(float dt) {
  dt = std::min(dt, kMaxStep);
  if (movementMode != kScriptedMovement) {
    UpdateMovement(dt);
  } else {
    // A spline takes precedence over an orbit, and an orbit over plain flight; a player ship with
    // neither is not moved here.
    if (spline != nullptr) {
      FollowSpline(dt);
    } else if (orbiting) {
      Orbit(dt);
    } else if (!player) {
      Move(dt);
    }
    if (!player) UpdateFireTrigger();
  }
  UpdateWeapons(dt);

  // Bullets are collected before the shield is looked at, so a shielded ship still uses them up
  // and only the damage is dropped.
  float damage = TakeBulletHits();
  if (!player) damage += Ram();
  if (damage > 0.0f && shieldKind == kNoShield && !IsPlayerAnimationShipType(type)) {
    // A hit lengthens a short blink but never cuts a long one. For a player ship the blink also
    // shuts out bullets, so a hit gives about 0.2 seconds of cover from them.
    blinkTime = std::max(blinkTime, kHitBlink);
    life -= damage;
  }
  UpdateBlink(dt);
  UpdateShield(dt);
  if (IsBossShipType(type)) Battle().SetBossLifeBar(maxLife > 0.0f ? std::max(0.0f, life / maxLife) : 0.0f);
  if (life <= 0.0f) {
    dead = true;
    if (this == Player1Ship.get()) ShowHelpOnce(12);
  }
  return S_OK;
}

void CNShip::UpdateWeapons(float dt) {
  for (WeaponMount& mount : weapons) {
    mount.weapon->SetPlacement(position + mount.offset, mount.direction);
    mount.weapon->SetFiring(fire);
    mount.weapon->Update(dt);
  }
}

bool CNShip::StopsBullets() const { return !launched || type == ship_type::kFastRocket; }

float CNShip::TakeBulletHits() {
  if (!StopsBullets()) return 0.0f;
  // Returning before the collision test leaves the bullets alive, so they fly on through a
  // blinking player ship.
  if (player && blinkTime > 0.0f) return 0.0f;
  std::vector<Bullet>& opposing = player ? EnemyBullets : PlayerBullets;
  if (circles.empty()) return CollideBulletList(opposing, position, radius, nullptr, Vector2{});
  const float damage = CollideBulletListWithCircles(opposing, circles, position);
  // The hull absorbs the bullets outside the circles' heights without taking damage.
  CollideBulletList(opposing, position, radius, &circles, position);
  return damage;
}

float CNShip::Ram() {
  float damage = 0.0f;
  const bool boss = IsBossShipType(type);
  const auto ram = [&](CNShip* target) {
    const float r = HitShipInRadius(target, position, radius, contactDamage);
    // The target still goes through the touch test with the full contact damage; a boss merely
    // takes none back.
    if (!boss) damage += r;
  };
  if (const std::vector<RamTarget>* targets = CurrentRamTargets()) {
    // Only the touched ones: an untouched ship gives 0 and changes nothing.
    for (const RamTarget& target : *targets) {
      const float reach = target.radius + radius;
      // Comparing squares avoids a root, and the strict test matches HitShipInRadius: radii 30 and
      // 20 need a distance below 50.
      if (Vec2LengthSq(target.position - position) < reach * reach) ram(target.ship);
    }
    return damage;
  }
  for (const auto& drone : Player1Drones) ram(drone.get());
  ram(Player1Ship.get());
  if (Config.TwoPlayers != 0) {
    for (const auto& drone : Player2Drones) ram(drone.get());
    ram(Player2Ship.get());
  }
  return damage;
}

void CNShip::UpdateBlink(float dt) {
  if (blinkTime > 0.0f) {
    blinkPhase += dt;
    if (blinkPhase >= kBlinkToggle) {
      // The phase restarts at 0 instead of keeping the excess, so an update toggles the blink at
      // most once.
      blinkPhase = 0.0f;
      blinkOn = !blinkOn;
    }
  } else {
    blinkOn = false;
  }
  blinkTime = std::max(0.0f, blinkTime - dt);
}

void CNShip::UpdateShield(float dt) {
  if (shieldKind == kNoShield) return;
  shieldTime -= dt;
  if (shieldTime <= 0.0f) {
    shieldKind = kNoShield;
    // The window is only hidden, not deleted; SetShield releases it when the next shield starts.
    if (CNWindow* window = shieldSprite.GetCurrentWindow()) window->SetVisible(false);
    return;
  }
  if (shieldTime > kShieldFade) {
    shieldSprite.SetColor(0xFFFFFFFFu);
  } else {
    // Alpha falls in step with the time left: 1.25 seconds give 1.25 * 255 / 2.5 = 127.5, cut to
    // 127, over unchanged white.
    const auto alpha = static_cast<std::uint32_t>(shieldTime * 255.0f / kShieldFade);
    shieldSprite.SetColor(alpha << 24 | 0xFFFFFFu);
  }
}
