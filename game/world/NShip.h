#pragma once
// Every ship in play: the players' ships and drones, enemies, bosses and launched rockets. The
// body is the ship's own sprite (template "ship<type>"). A ship is never copied; the ship lists
// and the players' seats own theirs.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/NGameEntity.h"
#include "game/world/EffectSprite.h"
#include "game/world/NSprite2D.h"
#include "game/world/ShipDefinitions.h"
#include "platform/math/Vector.h"

class CNSpline;
class CNWeapon;
struct Bullet;

struct WeaponMount {
  std::unique_ptr<CNWeapon> weapon;
  Vector2 offset;     // from the ship position
  Vector2 direction;  // unit vector
};

// Shield kinds: 0 and 1 stop bullets, 2 and 3 stop bullets and ramming.
constexpr std::int32_t kNoShield = -1;
// Movement modes 0-17 run the table of UpdateMovement; 18 is scripted by the ship's own state.
constexpr std::int32_t kScriptedMovement = 18;
// A player's ship or drone animates its shield in this many frames; shield kinds run from 0 to
// kLastShieldKind.
constexpr int kPlayerShieldFrames = 6;
constexpr std::int32_t kLastShieldKind = 3;

// What a ship holds besides its parts (weapons, engines, sprites, circles): a ship taken anew
// from the ship store starts from these values.
struct ShipState {
  float maxLife = 0.0f;
  float radius = 0.0f;
  std::int32_t type = 0;
  float life = 0.0f;
  float speed = 0.0f;
  Vector2 position;
  Vector2 direction{-1.0f, 0.0f};
  bool player = false;
  bool fire = false;
  bool dead = false;
  float contactDamage = 0.0f;
  std::int32_t explosionType = -1;
  float blinkTime = 0.0f;
  std::int32_t corpseType = -1;
  CNSpline* spline = nullptr;  // owned by the wave types
  float splineDistance = 0.0f;
  std::int32_t shieldKind = kNoShield;
  float shieldTime = 0.0f;
  float orbitAngle = 0.0f;
  float orbitRadius = 0.0f;
  Vector2 orbitCentre;
  bool orbiting = false;
  std::int32_t movementMode = kScriptedMovement;
  float acceleration = 0.0f;
  float screenFraction = 0.3f;
  Vector2 targetPoint;  // mode 9 steers here; nothing sets it, so it starts at the screen origin
  bool launched = false;
  bool blinkOn = false;
  float blinkPhase = 0.0f;
};

class CNShip : public CNGameEntity, public CNSprite2D, public ShipState {
 public:
  CNShip(std::int32_t type, bool player);
  ~CNShip() override;
  CNShip(const CNShip&) = delete;
  CNShip& operator=(const CNShip&) = delete;

  HRESULT Update(float dt) override;

  // Makes this ship what CNShip(type, player) would make, keeping the memory of its parts; its
  // windows must have been released.
  void Renew(std::int32_t type, bool player);
  // Gives every window of the ship back to the battle screen.
  void ReleaseWindows();

  void SetShield(std::int32_t kind, float seconds);
  void SetOrbit(bool on, float radius, float angle);
  void SetBlink(float seconds);

  std::vector<WeaponMount> weapons;
  std::vector<EffectSprite> engines;
  CNSprite2D shieldSprite;
  std::vector<CollisionCircle> circles;

  // Parts of Update, in its order.
  void UpdateMovement(float dt);
  void UpdateFireTrigger();
  void Move(float dt);
  void Accelerate(float dt) { speed += acceleration * dt; }
  bool HasPassedScreenFraction() const;
  // Bullets fly through launched rockets, all but the fast ones.
  bool StopsBullets() const;
  void SteerToTarget(bool nearestPlayer);
  void FollowSpline(float dt);
  void AlignSpriteToDirection();

 private:
  // The parts and values of the ship's type, and of a player's ship.
  void Fit();
  void Orbit(float dt);
  void Bounce();
  void HoldAtRightEdge();
  void UpdateWeapons(float dt);
  float TakeBulletHits();
  float Ram();
  void UpdateBlink(float dt);
  void UpdateShield(float dt);
};

// Builds a ship and files it: owner 1 or 2 replaces that player's ship or, as a drone, joins its
// drones (null when it already holds kMaxDrones); owner 0 joins PendingShips when pending is set,
// else EnemyShips.
CNShip* CreateShip(std::int32_t type, std::int32_t owner, bool drone, bool pending);
constexpr std::size_t kMaxDrones = 20;

// Touch test of a ship against a circle: the ship's contact damage when they overlap (strictly),
// else 0. A touched ship loses `damage` unless it is a boss, has a full shield or is a blinking
// player ship.
float HitShipInRadius(CNShip* ship, const Vector2& centre, float radius, float damage);
// Marks every live bullet within the circle dead (its position or the one before), starts its hit
// explosion and sums its damage. With circles, bullets flying within a circle's height are left
// for CollideBulletListWithCircles.
float CollideBulletList(std::vector<Bullet>& list, const Vector2& centre, float radius,
                        const std::vector<CollisionCircle>* circles, const Vector2& origin);
float CollideBulletListWithCircles(std::vector<Bullet>& list, const std::vector<CollisionCircle>& circles,
                                   const Vector2& origin);
bool IsInCircleBand(const std::vector<CollisionCircle>& circles, const Vector2& origin, const Bullet& bullet);
