// The touch tests of ships: ramming, pick-ups and catches (HitShipInRadius) and bullets against
// circles (CollideBulletList).
#include <cstdint>

#include "game/world/BattleSeam.h"
#include "game/world/BulletIndex.h"
#include "game/world/Bullets.h"
#include "game/world/NShip.h"

namespace {
std::vector<std::uint32_t> candidates;  // kept, so a query allocates nothing once warm

// The bullet's test of CollideBulletList: true when it hits.
bool Hits(Bullet& bullet, const Vector2& centre, float reach, const std::vector<CollisionCircle>* circles,
          const Vector2& origin) {
  // A bullet that has hit stays in the list marked dead, so this keeps it from doing damage twice
  // when the same list is tested again.
  if (bullet.dead) return false;
  // A bullet level with one of the circles is left for the circle test, whatever its x. Without
  // this the hull would use it up before it got to the weak point.
  if (circles != nullptr && IsInCircleBand(*circles, origin, bullet)) return false;
  // Here reach is already a squared radius. Either end of the bullet's last step inside the circle
  // counts as a hit.
  return Vec2LengthSq(bullet.position - centre) < reach || Vec2LengthSq(bullet.previousPosition - centre) < reach;
}
}  // namespace

float HitShipInRadius(CNShip* ship, const Vector2& centre, float radius, float damage) {
  if (ship == nullptr) return 0.0f;
  const float reach = ship->radius + radius;
  // Touching edges do not count: radii 30 and 10 give a reach of 40, and a distance of exactly 40
  // is a miss.
  if (Vec2LengthSq(ship->position - centre) >= reach * reach) return 0.0f;
  const bool protectedShip =
      IsBossShipType(ship->type) || ship->shieldKind >= 2 || (ship->player && ship->blinkTime > 0.0f);
  if (!protectedShip) {
    ship->life -= damage;
    if (ship->player && damage != 0.0f) ShowHelpOnce(11);
  }
  // A protected ship loses no life but still returns its contact damage, so whoever touched it is
  // hurt all the same.
  return ship->contactDamage;
}

// Compares heights alone. With origin.y 100, offset.y 20 and radius 10, the band runs from 110 to
// 130, both ends excluded.
bool IsInCircleBand(const std::vector<CollisionCircle>& circles, const Vector2& origin, const Bullet& bullet) {
  for (const CollisionCircle& circle : circles) {
    const float centreY = origin.y + circle.offset.y;
    if (centreY - circle.radius < bullet.position.y && bullet.position.y < centreY + circle.radius) return true;
  }
  return false;
}

float CollideBulletList(std::vector<Bullet>& list, const Vector2& centre, float radius,
                        const std::vector<CollisionCircle>* circles, const Vector2& origin) {
  float damage = 0.0f;
  const float reach = radius * radius;
  const auto hit = [&damage](Bullet& bullet) {
    bullet.dead = true;
    damage += bullet.damage;
    Battle().SpawnBoom(bullet.hitEffect, bullet.position);
  };
  const BulletIndex* index = IndexOfBulletList(list);
  // The index only narrows the choice, as its candidates still go through Hits. A list it does not
  // cover is walked in full.
  if (index != nullptr && index->Covers(list)) {
    index->Query(centre, radius, candidates);
    for (std::uint32_t i : candidates) {
      if (Hits(list[i], centre, reach, circles, origin)) hit(list[i]);
    }
    return damage;
  }
  for (Bullet& bullet : list) {
    if (Hits(bullet, centre, reach, circles, origin)) hit(bullet);
  }
  return damage;
}

float CollideBulletListWithCircles(std::vector<Bullet>& list, const std::vector<CollisionCircle>& circles,
                                   const Vector2& origin) {
  float damage = 0.0f;
  // Where circles overlap, the first one marks the bullet dead and the next skips it. The null
  // argument turns the band test off, which would otherwise reject bullets inside the very circle
  // being tested.
  for (const CollisionCircle& circle : circles) {
    damage += CollideBulletList(list, origin + circle.offset, circle.radius, nullptr, Vector2{});
  }
  return damage;
}
