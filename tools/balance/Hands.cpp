#include "tools/balance/Hands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Config.h"
#include "engine/ui/NInput.h"
#include "game/world/PlayerShipStates.h"
#include "game/world/PointerSteering.h"
#include "game/world/WorldState.h"

namespace balance {
namespace {
// Along each axis, the pointer's pull gives the ship its full speed this far from it.
constexpr float kFullPullReach = 1.0f / (kPointerApproachRate * kPointerApproachCap);

// Where the mouse hand puts the pointer to head for target: no farther from the ship along each
// axis than where the pull gives it its full speed. Farther, the pointer would pull the ship faster
// than the arrows can move it, and the player on the mouse would be the abler one.
Vector2 PointerFor(const Vector2& target, const Vector2& shipPosition) {
  const auto within = [](float to, float ship) { return std::clamp(to, ship - kFullPullReach, ship + kFullPullReach); };
  return {within(target.x, shipPosition.x), within(target.y, shipPosition.y)};
}

// The share of its full speed at which the ship would follow the pointer along one axis of the
// way there, towards the lower end of the axis when negative.
float PointerPace(float axisWay, float distance) {
  return std::clamp(axisWay * kPointerApproachRate * std::min(distance, kPointerApproachCap), -1.0f, 1.0f);
}

// The ship states in which the game steers the ship by the mouse's "move" commands (a change of
// form asked for or under way, and control): in the others, flying in and the arrival animation, a
// move goes unread and the ship would never take it up.
bool FollowsThePointer(int shipState) {
  return IsUnderControl(shipState) || shipState == kTransformationRequested || shipState == kTransformationAnimation;
}

// The whole motion of the mouse that moves the cursor along one axis nearest to the target, and
// the cursor where that leaves it.
int MotionOnto(int& cursor, int target, float scale, int size) {
  const int guess = static_cast<int>(std::lround(static_cast<float>(target - cursor) / scale));
  int best = guess;
  int bestCursor = MoveCursorAxis(cursor, static_cast<float>(guess) * scale, size);
  for (int motion : {guess - 1, guess + 1}) {
    const int reached = MoveCursorAxis(cursor, static_cast<float>(motion) * scale, size);
    if (std::abs(reached - target) < std::abs(bestCursor - target)) {
      best = motion;
      bestCursor = reached;
    }
  }
  cursor = bestCursor;
  return best;
}

harness::ScriptEvent Event(harness::ScriptEvent::Kind kind, const char* name = "", int x = 0, int y = 0) {
  harness::ScriptEvent event;
  event.kind = kind;
  event.name = name;
  event.x = x;
  event.y = y;
  return event;
}
}  // namespace

bool BeamButton::Change(bool want, float dt) {
  if (!down_) sinceRelease_ += dt;
  if (want == down_ || (want && sinceRelease_ < kThrowSeconds)) return false;
  down_ = want;
  if (!down_) sinceRelease_ = 0.0f;
  return true;
}

bool HelpPageCloser::Close() {
  using Kind = harness::ScriptEvent::Kind;
  if (escDown_) {
    injector_.Inject(Event(Kind::KeyUp, "Escape"));
    escDown_ = false;
    return true;
  }
  if (TimeScale != 0.0f) return false;
  injector_.Inject(Event(Kind::KeyDown, "Escape"));
  escDown_ = true;
  return true;
}

void MouseHand::Act(const PilotChoice& choice, const Vector2& shipPosition, int shipState, float dt) {
  using Kind = harness::ScriptEvent::Kind;
  // A ship flying in at full time had the cursor put where it is now.
  if (lastShipState_ == kFlyingIn && TimeScale == 1.0f) {
    cursorX_ = static_cast<int>(shipPosition.x);
    cursorY_ = static_cast<int>(shipPosition.y);
  }
  lastShipState_ = shipState;
  if (beam_.Change(choice.beam, dt)) injector_.Inject(Event(beam_.Down() ? Kind::MouseDown : Kind::MouseUp, "left"));
  if (!FollowsThePointer(shipState) || TimeScale == 0.0f || WorldPaused != 0) return;
  const float scale = CursorMotionScale();
  const Vector2 pointer = PointerFor(choice.target, shipPosition);
  deviceX_ += MotionOnto(cursorX_, static_cast<int>(pointer.x), scale, Config.ScreenWidth);
  deviceY_ += MotionOnto(cursorY_, static_cast<int>(pointer.y), scale, Config.ScreenHeight);
  injector_.Inject(Event(Kind::MouseMove, "", deviceX_, deviceY_));
}

int KeyHand::AxisPace::Press(float share) {
  owed_ += share;
  if (owed_ >= 0.5f) {
    owed_ -= 1.0f;
    return 1;
  }
  if (owed_ <= -0.5f) {
    owed_ += 1.0f;
    return -1;
  }
  return 0;
}

void KeyHand::Steer(int want, int& held, const char* lower, const char* higher) {
  using Kind = harness::ScriptEvent::Kind;
  if (want == held) return;
  if (held != 0) injector_.Inject(Event(Kind::KeyUp, held < 0 ? lower : higher));
  if (want != 0) injector_.Inject(Event(Kind::KeyDown, want < 0 ? lower : higher));
  held = want;
}

void KeyHand::Act(const PilotChoice& choice, const Vector2& shipPosition, float dt) {
  using Kind = harness::ScriptEvent::Kind;
  // The point the mouse hand would put the pointer on, in whole pixels as the pointer gives it.
  const Vector2 pointer{std::trunc(choice.target.x), std::trunc(choice.target.y)};
  const Vector2 way = pointer - shipPosition;
  const float distance = Vec2Length(way);
  Steer(paceX_.Press(PointerPace(way.x, distance)), axisX_, "Left", "Right");
  Steer(paceY_.Press(PointerPace(way.y, distance)), axisY_, "Up", "Down");
  if (beam_.Change(choice.beam, dt)) injector_.Inject(Event(beam_.Down() ? Kind::KeyDown : Kind::KeyUp, "Space"));
}
}  // namespace balance
