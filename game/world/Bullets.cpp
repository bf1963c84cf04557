/*
 * Moves the bullets of both lists and recycles their sprites. A bullet marked dead stays in its
 * list until the next update, which returns its sprite to a shared pool of spares and closes the
 * gap; new shots draw from that pool first.
 */
#include "game/world/Bullets.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Config.h"
#include "game/world/BulletIndex.h"
#include "game/world/NSprite2D.h"

namespace {
constexpr float kMaxStep = 0.1f;

std::vector<std::unique_ptr<CNSprite2D>> spareSprites;

bool IsFarOffScreen(const Vector2& p) {
  return p.x > static_cast<float>(Config.ScreenWidth) + kBulletOffScreenMargin || p.x < -kBulletOffScreenMargin ||
         p.y > static_cast<float>(Config.ScreenHeight) + kBulletOffScreenMargin || p.y < -kBulletOffScreenMargin;
}
}  // namespace

float LongestBulletFlight() {
  // The diagonal of the screen with its margins: for 800 by 600 it is hypot(960, 760), about 1224
  // pixels.
  return std::hypot(static_cast<float>(Config.ScreenWidth) + 2.0f * kBulletOffScreenMargin,
                    static_cast<float>(Config.ScreenHeight) + 2.0f * kBulletOffScreenMargin);
}

CNSprite2D* NewBulletSprite() {
  // A bullet is a plain value that holds its sprite by pointer; the spares are owned here.
  if (spareSprites.empty()) return new CNSprite2D;
  // Ownership is given up before pop_back, which would otherwise delete the sprite being handed
  // out.
  CNSprite2D* sprite = spareSprites.back().release();
  spareSprites.pop_back();
  return sprite;
}

void DeleteBulletSprite(CNSprite2D* sprite) {
  if (sprite == nullptr) return;
  sprite->Release();
  *sprite = CNSprite2D{};
  // The pool owns the sprite from here on, so the caller must drop its pointer and return a sprite
  // only once.
  spareSprites.emplace_back(sprite);
}

void ReserveBullets(std::size_t player, std::size_t enemy) {
  PlayerBullets.reserve(player);
  EnemyBullets.reserve(enemy);
  const std::size_t sprites = player + enemy;
  spareSprites.reserve(sprites);
  while (spareSprites.size() < sprites) spareSprites.push_back(std::make_unique<CNSprite2D>());
  ReserveBulletIndexes(player, enemy);
}

void UpdateBullets(float dt) {
  UpdateBulletList(PlayerBullets, dt);
  UpdateBulletList(EnemyBullets, dt);
}

void UpdateBulletList(std::vector<Bullet>& list, float dt) {
  // A long frame counts as 0.1 s at most: at speed 600 along a unit direction a bullet moves no
  // more than 60 pixels.
  dt = std::min(dt, kMaxStep);
  // Erasing in place keeps the order the walk would leave, in one pass.
  std::size_t kept = 0;
  for (Bullet& bullet : list) {
    if (bullet.dead) {
      DeleteBulletSprite(bullet.sprite);
      continue;
    }
    // Saved before the move, because the bullet index covers the path between both positions.
    bullet.previousPosition = bullet.position;
    bullet.position.x += dt * (bullet.speed * bullet.direction.x);
    bullet.position.y += dt * (bullet.speed * bullet.direction.y);
    if (IsFarOffScreen(bullet.position)) bullet.dead = true;
    // kept never passes the entry being read, so no unread bullet is overwritten: of A, dead B and
    // C, C lands in slot 1 and the resize drops the old tail.
    list[kept++] = bullet;
  }
  list.resize(kept);
}

void ClearBulletList(std::vector<Bullet>& list) {
  // Clearing the vector alone would lose the sprites, as a bullet holds a plain pointer.
  for (Bullet& bullet : list) DeleteBulletSprite(bullet.sprite);
  list.clear();
}
