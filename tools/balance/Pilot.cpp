#include "tools/balance/Pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Config.h"
#include "game/battle/Corpse.h"
#include "game/battle/NShipRenderer.h"
#include "game/battle/Bonuses.h"
#include "game/world/Bullets.h"
#include "game/world/NShip.h"
#include "game/world/PointerSteering.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"

namespace balance {
namespace {
// How far ahead the pilot looks, and in what steps, seconds.
constexpr float kLookAhead = 0.6f;
constexpr float kLookStep = 0.1f;
// The time the ship takes to reach a nearby point under the mouse.
constexpr float kReachTime = 0.25f;
constexpr int kGridSteps = 4;
constexpr float kGridSpacing = 28.0f;
constexpr float kSafetyMargin = 10.0f;
// Beyond this, loose wrecks, coins and bonuses are not worth a detour.
constexpr float kPickupRange = 220.0f;
// The band around the ship's height where an enemy ahead is worth a throw.
constexpr float kThrowBand = 30.0f;
// Enemies this tough are worth a thrown stack; lighter ones are shot, and so are their wrecks, for coins.
constexpr float kToughLife = 150.0f;

float Width() { return static_cast<float>(Config.ScreenWidth); }
float Height() { return static_cast<float>(Config.ScreenHeight); }

bool OnScreen(const Vector2& p) { return p.x > 0.0f && p.x < Width() && p.y > 0.0f && p.y < Height(); }

// Whether any of a ship of that radius shows on the screen: what is wholly off it, the player cannot see.
bool Shows(const Vector2& p, float radius) {
  return p.x > -radius && p.x < Width() + radius && p.y > -radius && p.y < Height() + radius;
}

Vector2 Ahead(const Vector2& position, const Vector2& direction, float speed, float t) {
  return position + direction * (speed * t);
}

// How near two things come over a step in which each moves evenly, the one's place less the
// other's going from `from` to `to`.
float ClosestGap(const Vector2& from, const Vector2& to) {
  const Vector2 change = to - from;
  const float span = Vec2LengthSq(change);
  const float share = span > 0.0f ? std::clamp(-(from.x * change.x + from.y * change.y) / span, 0.0f, 1.0f) : 0.0f;
  return Vec2Length(from + change * share);
}

// Loose wrecks and coins fly and fall like thrown stones, coins a little slower.
float Fall(const Corpse& corpse) { return corpse.type == kCoinCorpseType ? 700.0f : 900.8f; }

Vector2 CorpseAt(const Corpse& corpse, float t) {
  return Vector2{corpse.x + corpse.velocity.x * t, corpse.y + corpse.velocity.y * t + 0.5f * Fall(corpse) * t * t};
}

// Where a loose wreck or coin will be when the ship gets near it.
Vector2 CorpseAhead(const Corpse& corpse) { return CorpseAt(corpse, kReachTime); }

// How far ahead the pilot follows a coin or wreck in its flight to meet it.
constexpr float kMeetHorizon = 1.2f;

// The first point of a coin's or wreck's flight on the screen that the ship can reach by the time
// it gets there, and that time; false when it cannot be met within the horizon.
bool MeetingPoint(const CNShip& ship, const Corpse& corpse, Vector2& point, float& time) {
  for (float t = kLookStep; t <= kMeetHorizon; t += kLookStep) {
    const Vector2 p = CorpseAt(corpse, t);
    if (OnScreen(p) && Vec2Length(p - ship.position) <= ship.speed * t) {
      point = p;
      time = t;
      return true;
    }
  }
  return false;
}

bool OnScreenAhead(const CNShip& ship, const Vector2& p) {
  return p.x > ship.position.x && OnScreen(p);
}

// Of two ships on one screen, whether this one is the upper.
bool IsUpper(const CNShip& ship, const Partner& partner) {
  const float own = ship.position.y;
  const float other = partner.ship->position.y;
  return own < other || (own == other && partner.firstSeat);
}

// Of the points ahead of the ship on the screen, the nearest and the second nearest.
class NearestAhead {
 public:
  explicit NearestAhead(const CNShip& ship) : ship_(ship) {}

  void Consider(const Vector2& p) {
    if (!OnScreenAhead(ship_, p)) return;
    const float distance = Vec2Length(p - ship_.position);
    if (distance >= distance_[1]) return;
    distance_[1] = distance;
    point_[1] = p;
    if (distance_[1] < distance_[0]) {
      std::swap(distance_[0], distance_[1]);
      std::swap(point_[0], point_[1]);
    }
    count_ = std::min(count_ + 1, 2);
  }

  int Count() const { return count_; }
  const Vector2& Nearest() const { return point_[0]; }
  // Of the nearest two, the upper one or the lower one.
  const Vector2& OnSide(bool upper) const { return (point_[0].y < point_[1].y) == upper ? point_[0] : point_[1]; }

 private:
  const CNShip& ship_;
  float distance_[2] = {1e9f, 1e9f};
  Vector2 point_[2];
  int count_ = 0;
};

// What the ship's guns should face: the nearest enemy ahead of it on the screen, or a wreck
// ahead that shooting turns into coins. With a partner and two enemies or more ahead that bullets
// hit, the upper ship faces the upper of its nearest two, the lower ship the lower one: both are
// shot, and the ships stand apart.
const Vector2* Quarry(const CNShip& ship, const Partner& partner, Vector2& slot) {
  if (partner.ship != nullptr) {
    NearestAhead targets(ship);
    for (const auto& enemy : EnemyShips) {
      if (enemy->StopsBullets()) targets.Consider(enemy->position);
    }
    if (targets.Count() == 2) {
      slot = targets.OnSide(IsUpper(ship, partner));
      return &slot;
    }
  }
  NearestAhead any(ship);
  for (const auto& enemy : EnemyShips) any.Consider(enemy->position);
  for (const auto& [type, pool] : CNShipRenderer::GetInstance()->GetWrecks().GetPools()) {
    for (const Corpse& corpse : pool) {
      if (corpse.state == kCorpseFlying && corpse.hitsToCoin != -1) any.Consider(CorpseAhead(corpse));
    }
  }
  if (any.Count() == 0) return nullptr;
  slot = any.Nearest();
  return &slot;
}

bool Catchable(const Corpse& corpse) {
  return corpse.state == kCorpseFlying && corpse.type != kCoinCorpseType && !IsWreckCorpseType(corpse.type);
}

// The point worth flying to that the ship reaches first: a bonus, or where it can meet a coin or
// (with room in the beam) a loose wreck on its way.
const Vector2* NearestPickup(const CNShip& ship, bool wantWrecks, Vector2& slot) {
  float best = kPickupRange / ship.speed;
  bool found = false;
  const auto consider = [&](const Vector2& p, float time) {
    if (time < best) {
      best = time;
      slot = p;
      found = true;
    }
  };
  for (const Bonus& bonus : Bonuses) {
    const Vector2& p = bonus.position;
    if (!bonus.taken && OnScreen(p)) {
      consider(p, Vec2Length(p - ship.position) / ship.speed);
    }
  }
  for (const auto& [type, pool] : CNShipRenderer::GetInstance()->GetWrecks().GetPools()) {
    for (const Corpse& corpse : pool) {
      const bool coin = corpse.state == kCorpseFlying && corpse.type == kCoinCorpseType;
      Vector2 point;
      float time = 0.0f;
      if ((coin || (wantWrecks && Catchable(corpse))) && MeetingPoint(ship, corpse, point, time)) consider(point, time);
    }
  }
  return found ? &slot : nullptr;
}

// How much the pilot likes a point apart from its danger: facing its quarry from the left third
// of the screen, near what it wants to pick up, off the edges.
float Appeal(const CNShip& ship, const Vector2& candidate, const Vector2* quarry, const Vector2* pickup) {
  float appeal = 0.0f;
  if (quarry != nullptr) appeal -= std::fabs(candidate.y - quarry->y) / Height();
  const float homeX = Width() * 0.2f;
  appeal -= 0.5f * std::fabs(candidate.x - homeX) / Width();
  if (pickup != nullptr) appeal -= 2.0f * Vec2Length(*pickup - candidate) / kPickupRange;
  const float edge = std::min({candidate.x, Width() - candidate.x, candidate.y, Height() - candidate.y});
  if (edge < ship.radius * 2.0f) appeal -= 0.5f;
  return appeal;
}

bool ToughEnemyInPlay() {
  return std::any_of(EnemyShips.begin(), EnemyShips.end(),
                     [](const auto& enemy) { return enemy->maxLife >= kToughLife && enemy->position.x < Width(); });
}

bool EnemyInThrowLine(const CNShip& ship) {
  return std::any_of(EnemyShips.begin(), EnemyShips.end(), [&](const auto& enemy) {
    return enemy->position.x > ship.position.x && enemy->position.x < Width() &&
           std::fabs(enemy->position.y - ship.position.y) < kThrowBand + enemy->radius;
  });
}
}  // namespace

// Along each axis the ship closes the same share of the way each moment, as the pointer pulls it,
// but no faster than its full speed: from afar it comes at full speed until the pull drops below it.
Vector2 ForeseenPosition(const CNShip& ship, const Vector2& to, float t) {
  const float rate = ship.speed * kPointerApproachRate * kPointerApproachCap;  // of the way, per second
  const auto closed = [&](float way) {
    if (rate <= 0.0f) return 0.0f;
    const float far = std::fabs(way);
    const float fullSpeedTime = std::max(0.0f, far - kFullPullReach) / ship.speed;
    const float gone = t <= fullSpeedTime ? ship.speed * t
                                          : far - std::min(far, kFullPullReach) * std::exp(-rate * (t - fullSpeedTime));
    return std::copysign(gone, way);
  };
  const Vector2 way = to - ship.position;
  return ship.position + Vector2{closed(way.x), closed(way.y)};
}

// Crossings of the ship's way by bullets and enemy hulls, the nearest in time weighing most. Each
// step between two looks is swept, not only its end: a fast bullet or a ship at full speed
// passes more than a reach from one look to the next.
float WayDanger(const CNShip& ship, const Vector2& to) {
  float danger = 0.0f;
  Vector2 before = ship.position;
  for (float t = 0.0f; t <= kLookAhead; t += kLookStep) {
    const Vector2 at = ForeseenPosition(ship, to, t);
    const float earlier = std::max(0.0f, t - kLookStep);
    const float weight = 1.0f / (t + kLookStep);
    const auto crosses = [&](const Vector2& position, const Vector2& direction, float speed, float reach) {
      return ClosestGap(before - Ahead(position, direction, speed, earlier), at - Ahead(position, direction, speed, t)) <
             reach;
    };
    for (const Bullet& bullet : EnemyBullets) {
      if (bullet.dead || !Shows(bullet.position, 0.0f)) continue;
      if (crosses(bullet.position, bullet.direction, bullet.speed, ship.radius + kSafetyMargin)) danger += weight;
    }
    for (const auto& enemy : EnemyShips) {
      if (!Shows(enemy->position, enemy->radius)) continue;
      if (crosses(enemy->position, enemy->direction, enemy->speed, ship.radius + enemy->radius + kSafetyMargin)) {
        danger += weight;
      }
    }
    before = at;
  }
  return danger;
}

PilotChoice ChoosePilotMove(const CNShip& ship, int held, const Partner& partner) {
  const bool room = held < MaxHeldCorpses && ToughEnemyInPlay();
  Vector2 slot;
  const Vector2* pickup = NearestPickup(ship, room, slot);
  Vector2 quarrySlot;
  const Vector2* quarry = Quarry(ship, partner, quarrySlot);
  PilotChoice choice{ship.position, false};
  float bestScore = -1e9f;
  for (int i = -kGridSteps; i <= kGridSteps; ++i) {
    for (int j = -kGridSteps; j <= kGridSteps; ++j) {
      Vector2 candidate = ship.position + Vector2{i * kGridSpacing, j * kGridSpacing};
      candidate.x = std::clamp(candidate.x, ship.radius, Width() - ship.radius);
      candidate.y = std::clamp(candidate.y, ship.radius, Height() - ship.radius);
      const float score = Appeal(ship, candidate, quarry, pickup) - 4.0f * WayDanger(ship, candidate);
      if (score > bestScore) {
        bestScore = score;
        choice.target = candidate;
      }
    }
  }
  // With a tough enemy about, hold the beam while wrecks can still be caught and let go to throw
  // at an enemy in line; otherwise wrecks are shot into coins.
  choice.beam = room && (held == 0 || !EnemyInThrowLine(ship));
  return choice;
}
}  // namespace balance
