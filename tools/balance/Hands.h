#pragma once
// A pilot's choice turned into the input a player gives: player 1 the mouse (pointer and left
// button), player 2 the arrow keys and Space, as the default settings share them out.
#include "tools/balance/Pilot.h"
#include "tools/harness/EventInjector.h"

namespace balance {
// After a throw the beam stays off this long, so the stack flies before the next catch.
constexpr float kThrowSeconds = 0.8f;

// The beam button: pressed and released with a pause after each throw.
class BeamButton {
 public:
  // True when the button changes this frame; down then tells which way.
  bool Change(bool want, float dt);
  bool Down() const { return down_; }

 private:
  bool down_ = false;
  float sinceRelease_ = kThrowSeconds;
};

// The help pages level 0 opens hold the world until the player closes each with Esc.
class HelpPageCloser {
 public:
  explicit HelpPageCloser(harness::EventInjector& injector) : injector_(injector) {}
  // True while a page holds the world: Esc goes down in one frame and up in the next.
  bool Close();

 private:
  harness::EventInjector& injector_;
  bool escDown_ = false;
};

class MouseHand {
 public:
  explicit MouseHand(harness::EventInjector& injector) : injector_(injector) {}
  void Act(const PilotChoice& choice, float dt);

 private:
  harness::EventInjector& injector_;
  BeamButton beam_;
};

class KeyHand {
 public:
  explicit KeyHand(harness::EventInjector& injector) : injector_(injector) {}
  void Act(const PilotChoice& choice, const Vector2& shipPosition, float dt);

 private:
  // Presses the key for the wanted direction of one axis (-1, 0, 1), releasing the other.
  void Steer(int want, int& held, const char* lower, const char* higher);

  harness::EventInjector& injector_;
  BeamButton beam_;
  int axisX_ = 0;
  int axisY_ = 0;
};
}  // namespace balance
