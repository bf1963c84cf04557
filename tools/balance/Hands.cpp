#include "tools/balance/Hands.h"

#include <cmath>

#include "game/world/WorldState.h"

namespace balance {
namespace {
// Within this many pixels of its target the keyboard pilot lets go of the axis.
constexpr float kKeyDeadZone = 6.0f;

int Direction(float delta) {
  if (std::fabs(delta) < kKeyDeadZone) return 0;
  return delta < 0.0f ? -1 : 1;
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

void MouseHand::Act(const PilotChoice& choice, float dt) {
  using Kind = harness::ScriptEvent::Kind;
  injector_.Inject(Event(Kind::MouseMove, "", static_cast<int>(choice.target.x), static_cast<int>(choice.target.y)));
  if (beam_.Change(choice.beam, dt)) injector_.Inject(Event(beam_.Down() ? Kind::MouseDown : Kind::MouseUp, "left"));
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
  Steer(Direction(choice.target.x - shipPosition.x), axisX_, "Left", "Right");
  Steer(Direction(choice.target.y - shipPosition.y), axisY_, "Up", "Down");
  if (beam_.Change(choice.beam, dt)) injector_.Inject(Event(beam_.Down() ? Kind::KeyDown : Kind::KeyUp, "Space"));
}
}  // namespace balance
