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

// The arrows move the ship at its full speed along an axis or not at all. Steered by them, the
// ship takes a whole step along an axis in the share of frames that gives it the pace it would
// have following the pointer to the chosen point (up to its full speed, all the arrows give).
// Both hands steer by these steps, so that neither player is the abler one.
class ArrowSteps {
 public:
  struct Steps {
    int x = 0;  // -1 towards the lower end of the axis, 0 none, 1 towards the higher end
    int y = 0;
  };
  Steps Next(const Vector2& target, const Vector2& shipPosition);

 private:
  // Spreads a share of full speed (-1 to 1) over the frames of one axis as whole steps.
  class AxisPace {
   public:
    int Step(float share);

   private:
    float owed_ = 0.0f;  // of a frame's full-speed step, not yet made
  };

  AxisPace x_;
  AxisPace y_;
};

// The game moves its cursor by the mouse's motion, scaled by the mouse speed setting and clamped
// to the screen, and puts it on the ship while the ship flies in. The hand keeps count of where
// the cursor is, as a player sees where the ship heads, and moves the mouse by what brings the
// cursor where its pull moves the ship the arrows' steps: along an axis, on the ship for none,
// as far off as gives the full speed for a step, and on the ship again for the frame of rest the
// arrows take to turn from the higher end of an axis to the lower.
class MouseHand {
 public:
  explicit MouseHand(harness::EventInjector& injector) : injector_(injector) {}
  // The choice for player 1's ship, at shipPosition in the ship state shipState.
  void Act(const PilotChoice& choice, const Vector2& shipPosition, int shipState, float dt);

 private:
  harness::EventInjector& injector_;
  BeamButton beam_;
  ArrowSteps steps_;
  ArrowSteps::Steps lastSteps_;
  int deviceX_ = 0;  // the mouse, as the injector counts its motion
  int deviceY_ = 0;
  int cursorX_ = 0;  // the game's cursor
  int cursorY_ = 0;
  int lastShipState_ = 0;
};

// Holds the arrow of each step.
class KeyHand {
 public:
  explicit KeyHand(harness::EventInjector& injector) : injector_(injector) {}
  void Act(const PilotChoice& choice, const Vector2& shipPosition, float dt);

 private:
  // Presses the key for the wanted direction of one axis (-1, 0, 1), releasing the other.
  void Steer(int want, int& held, const char* lower, const char* higher);

  harness::EventInjector& injector_;
  BeamButton beam_;
  ArrowSteps steps_;
  int axisX_ = 0;
  int axisY_ = 0;
};
}  // namespace balance
