#pragma once
// Bullets in flight. A bullet is a plain value; its sprite is owned by its list entry and freed
// only where the entry is erased or the list cleared, never by a destructor that a vector's
// reallocation could run twice.
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

class CNSprite2D;

struct Bullet {
  Vector2 position;
  Vector2 previousPosition;
  Vector2 direction;
  float speed = 0.0f;
  float damage = 0.0f;
  std::int32_t weaponType = 0;  // bullet template "bullet<type>"
  bool dead = false;
  CNSprite2D* sprite = nullptr;
  std::int32_t hitEffect = -1;
};

// A bullet flies this far past an edge of the screen before it is dropped: it can still hit there.
inline constexpr float kBulletOffScreenMargin = 80.0f;

extern std::vector<Bullet> PlayerBullets;  // they hit enemies
extern std::vector<Bullet> EnemyBullets;   // they hit the players' ships and drones

void UpdateBullets(float dt);
// Erases last frame's dead bullets, moves the others and marks those far off the screen dead.
void UpdateBulletList(std::vector<Bullet>& list, float dt);
// Every bullet releases and deletes its sprite; the list is emptied.
void ClearBulletList(std::vector<Bullet>& list);

// The longest way a bullet flies on the screen and its margins before it is far off the screen.
float LongestBulletFlight();

// A fresh, unanimated bullet sprite, and its return once its windows are released. Returned
// sprites are kept for the next shots, so a running level does not allocate one per shot.
CNSprite2D* NewBulletSprite();
void DeleteBulletSprite(CNSprite2D* sprite);
// Room for that many bullets in flight in each list, with a sprite waiting for each.
void ReserveBullets(std::size_t player, std::size_t enemy);
