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
// The step the arrows give along an axis when want follows held: the game reads the release of
// the key for the higher end after the press of the one for the lower end, so that turning from
// the higher end to the lower rests the ship for a frame.
int ArrowStepTaken(int held, int want) { return held > 0 && want < 0 ? 0 : want; }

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
  const ArrowSteps::Steps steps = steps_.Next(choice.target, shipPosition);
  const Vector2 pointer{shipPosition.x + static_cast<float>(ArrowStepTaken(lastSteps_.x, steps.x)) * kFullPullReach,
                        shipPosition.y + static_cast<float>(ArrowStepTaken(lastSteps_.y, steps.y)) * kFullPullReach};
  lastSteps_ = steps;
  const float scale = CursorMotionScale();
  deviceX_ += MotionOnto(cursorX_, static_cast<int>(std::lround(pointer.x)), scale, Config.ScreenWidth);
  deviceY_ += MotionOnto(cursorY_, static_cast<int>(std::lround(pointer.y)), scale, Config.ScreenHeight);
  injector_.Inject(Event(Kind::MouseMove, "", deviceX_, deviceY_));
}

int ArrowSteps::AxisPace::Step(float share) {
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

ArrowSteps::Steps ArrowSteps::Next(const Vector2& target, const Vector2& shipPosition) {
  // The point the pointer would be put on, in whole pixels as the pointer gives it.
  const Vector2 pointer{std::trunc(target.x), std::trunc(target.y)};
  const Vector2 way = pointer - shipPosition;
  const float distance = Vec2Length(way);
  return {x_.Step(PointerPace(way.x, distance)), y_.Step(PointerPace(way.y, distance))};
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
  const ArrowSteps::Steps steps = steps_.Next(choice.target, shipPosition);
  Steer(steps.x, axisX_, "Left", "Right");
  Steer(steps.y, axisY_, "Up", "Down");
  if (beam_.Change(choice.beam, dt)) injector_.Inject(Event(beam_.Down() ? Kind::KeyDown : Kind::KeyUp, "Space"));
}
}  // namespace balance
