// How a ship moves by its movement mode, and whether it fires.
#include <cmath>

#include "engine/core/Config.h"
#include "engine/core/NSpline.h"
#include "engine/core/TextHelpers.h"
#include "game/world/NShip.h"
#include "game/world/WorldRandom.h"
#include "game/world/WorldState.h"

namespace {
constexpr float kBounceMargin = 1.5f;  // times the radius
constexpr float kHoldMargin = 256.0f;
// A heading passes this limit when it lies within about 37 degrees of straight left.
constexpr float kHomingCone = -0.8f;  // direction x below which a homing ship turns
// Stands in for the distance to a player who has no ship.
constexpr float kNoPlayerDistance = 2000.0f;

float ScreenWidth() { return static_cast<float>(Config.ScreenWidth); }
float ScreenHeight() { return static_cast<float>(Config.ScreenHeight); }

enum class Fire { kOff, kOn, kTrigger, kUnchanged };

Fire FireOfMode(std::int32_t mode) {
  switch (mode) {
    case 0: case 1: case 2: case 3: case 9: case 15: case 16: return Fire::kOff;
    case 4: case 5: case 6: case 7: case 17: return Fire::kOn;
    case 8: case 10: case 11: case 12: case 13: case 14: return Fire::kTrigger;
    default: return Fire::kUnchanged;
  }
}
}  // namespace

void CNShip::Move(float dt) {
  position.x += dt * (speed * direction.x);
  position.y += dt * (speed * direction.y);
}

// With a width of 1024 and a fraction of 0.3, this turns true left of x 307.2.
bool CNShip::HasPassedScreenFraction() const { return position.x < screenFraction * ScreenWidth(); }

// Fire is settled before the ship moves, so the trigger modes judge by the position of the
// previous frame. A mode in neither switch leaves the ship where it is and its fire flag as it
// was.
void CNShip::UpdateMovement(float dt) {
  switch (FireOfMode(movementMode)) {
    case Fire::kOff: fire = false; break;
    case Fire::kOn: fire = true; break;
    case Fire::kTrigger: UpdateFireTrigger(); break;
    case Fire::kUnchanged: break;
  }
  switch (movementMode) {
    case 0: case 4: case 10: case 16:
      Move(dt);
      break;
    // Constant speed until the screen fraction is passed, then accelerating on the same heading.
    case 1: case 5: case 11:
      if (HasPassedScreenFraction()) Accelerate(dt);
      Move(dt);
      break;
    case 2: case 7: case 13:
      FollowSpline(dt);
      break;
    // Both modes chase the nearest player; mode 15 also gains speed from the start. The sprite is
    // turned last so that it shows the heading just chosen.
    case 3: case 15:
      if (movementMode == 15) Accelerate(dt);
      SteerToTarget(true);
      Move(dt);
      if (IsRocketShipType(type)) AlignSpriteToDirection();
      break;
    case 6:
      SteerToTarget(true);
      Move(dt);
      break;
    case 8: case 17:
      Move(dt);
      Bounce();
      break;
    case 9:
      SteerToTarget(false);
      Move(dt);
      break;
    case 12:
      // Flies straight until the fraction is passed, and begins both homing and accelerating
      // there.
      if (HasPassedScreenFraction()) {
        Accelerate(dt);
        SteerToTarget(true);
      }
      Move(dt);
      break;
    case 14:
      Move(dt);
      HoldAtRightEdge();
      break;
    default:
      break;
  }
}

// Keeps the ship between the screen fraction and the right edge, and between top and bottom. A
// side reflects only a ship heading outwards; without that condition a ship still beyond the
// margin would flip back and forth each frame. The other component is drawn anew, so bounces are
// irregular, and normalising keeps the speed unchanged: (1, 0.5) becomes about (0.89, 0.45).
void CNShip::Bounce() {
  const float margin = kBounceMargin * radius;
  if ((position.x + margin > ScreenWidth() && direction.x > 0.0f) ||
      (position.x - margin < screenFraction * ScreenWidth() && direction.x < 0.0f)) {
    direction.x = -direction.x;
    direction.y = RandomComponent();
    direction = Vec2Normalize(direction);
  }
  if ((position.y + margin > ScreenHeight() && direction.y > 0.0f) || (position.y - margin < 0.0f && direction.y < 0.0f)) {
    direction.y = -direction.y;
    direction.x = RandomComponent();
    direction = Vec2Normalize(direction);
  }
}

void CNShip::HoldAtRightEdge() {
  const float width = ScreenWidth();
  if (position.x + kHoldMargin > width && direction.x > 0.0f) {
    direction.x = -direction.x;
    direction.y = RandomComponent();
    direction = Vec2Normalize(direction);
  } else if (position.x + kHoldMargin < width && direction.x < 0.0f) {
    // Back onto the hold line in whole pixels; one jump first, so that a ship far to the left
    // does not step there pixel by pixel.
    position.x += std::floor(width - kHoldMargin - position.x);
    while (position.x + kHoldMargin < width) position.x += 1.0f;
    // With no horizontal part left in the heading, neither branch above applies again and x stays
    // put.
    direction = Vec2Normalize(Vector2{0.0f, RandomComponent()});
  }
  if ((position.y + kHoldMargin > ScreenHeight() && direction.y > 0.0f) ||
      (position.y - kHoldMargin < 0.0f && direction.y < 0.0f)) {
    direction.y = -direction.y;
    // Clearing x keeps the patrol vertical, here between 256 pixels from the top and 256 from the
    // bottom.
    direction.x = 0.0f;
    direction = Vec2Normalize(direction);
  }
}

// Fires while a player is to the left and the two ships overlap in height: radii 20 and 30 allow a
// height difference below 50.
void CNShip::UpdateFireTrigger() {
  const auto ahead = [this](const CNShip* target) {
    return target != nullptr && std::fabs(target->position.y - position.y) < target->radius + radius &&
           target->position.x < position.x;
  };
  fire = ahead(Player1Ship.get()) || ahead(Player2Ship.get());
}

// With false it turns straight to targetPoint, without the cone limit. With true it picks the
// nearer player.
void CNShip::SteerToTarget(bool nearestPlayer) {
  if (!nearestPlayer) {
    direction = Vec2Normalize(targetPoint - position);
    return;
  }
  // The fallback is the left edge at the ship's own height. It applies when there are no players,
  // when both are equally far, and when a lone player is 2000 or more away, since the absent one
  // counts as 2000.
  Vector2 target{0.0f, position.y};
  const float d1 = Player1Ship != nullptr ? Vec2Length(Player1Ship->position - position) : kNoPlayerDistance;
  const float d2 = Player2Ship != nullptr ? Vec2Length(Player2Ship->position - position) : kNoPlayerDistance;
  if (Player1Ship != nullptr && d2 > d1) {
    target = Player1Ship->position;
  } else if (Player2Ship != nullptr && d2 < d1) {
    target = Player2Ship->position;
  }
  const Vector2 toward = Vec2Normalize(target - position);
  // Outside the cone the old heading stays, so a ship that has flown past a player does not turn
  // back. A direction of (-0.6, 0.8) is ignored, while (-0.9, 0.44) is taken.
  if (toward.x < kHomingCone) direction = toward;
}

void CNShip::FollowSpline(float dt) {
  if (spline == nullptr) return;
  // Here speed is path length per second, and the distance keeps growing even after an open path
  // has ended.
  splineDistance += speed * dt;
  Vector3 point, tangent;
  // Past the end of an open path there is no point: the ship keeps its place.
  if (!spline->GetPoint(splineDistance, &point, &tangent)) return;
  position = Vector2{point.x, point.y};
  // The path is three-dimensional, so z is dropped before normalising to give a unit heading in
  // the plane.
  const Vector3 unit = Vec3Normalize(Vector3{tangent.x, tangent.y, 0.0f});
  direction = Vector2{unit.x, unit.y};
  if (IsRocketShipType(type)) AlignSpriteToDirection();
}

// Here speed is radians per second. Around (100, 100) with radius 50, angle 0 gives (100, 50) and
// a quarter turn gives (150, 100).
void CNShip::Orbit(float dt) {
  orbitAngle += speed * dt;
  position = Vector2{orbitCentre.x + orbitRadius * std::sin(orbitAngle), orbitCentre.y - orbitRadius * std::cos(orbitAngle)};
}

void CNShip::AlignSpriteToDirection() {
  if (engines.empty()) return;
  // Angle 0 belongs to a heading straight left. The arc cosine gives only 0 to pi, so the sign
  // comes from y: heading (0, 1) gives minus pi/2.
  float turn = SafeAcos(-direction.x);
  if (direction.y > 0.0f) turn = -turn;
  engines.front().sprite.SetAngle(turn);
}
