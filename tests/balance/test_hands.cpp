// The pilot's two hands in a real two-player level: each steers its ship onto the point the pilot
// chooses, the mouse through the game's scaled cursor and the arrows, both at the pace the pointer
// pulls the ship up to its full speed, so that neither player is the better one; and the pilot
// foresees the way they take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/world/NShip.h"
#include "game/world/PlayerShipStates.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"
#include "tests/balance/SteeredRun.h"
#include "tools/balance/Hands.h"
#include "tools/balance/Pilot.h"

namespace {
constexpr int kMomentFrames = 9;
// The arrows move the ship by whole steps of its full speed (250 pixels a second at 1/60 s): a
// hand on them ends up to a step off the point, and so does the mouse hand, which moves the ship
// as they do.
constexpr float kStepReach = 5.0f;

struct Steered {
  Vector2 start;
  Vector2 foreseen;  // by the pilot, for after the moment
  Vector2 afterAMoment;
  Vector2 end;
  bool steered = false;
};

struct SteeredPair {
  Steered one;  // by the mouse
  Steered two;  // by the keys
  float mostOffAStep = 0.0f;  // the most the mouse ship's move along an axis in a frame is off a whole step, or none
};

// Both ships, once under control, are sent the same way from where they are; each hand acts every
// frame. The mouse speed setting scales the cursor's motion.
SteeredPair SteerBoth(const Vector2& way, float mouseSpeed) {
  using balance_test::kDt;
  harness::EventInjector injector;
  balance::MouseHand mouse(injector);
  balance::KeyHand keys(injector);
  Steered one, two;
  float mostOffAStep = 0.0f;
  Vector2 last1;
  int steeredFrames = 0;
  constexpr int kEndFrames = 120;
  const std::string settings = "Helpers 0\nMouse " + std::to_string(mouseSpeed) + "\n";
  balance_test::RunSteered({1, 0, true}, settings, [&] {
    if (Player1Ship == nullptr || Player2Ship == nullptr) return true;
    if (!one.steered && Player1ShipState == kControl && Player2ShipState == kControl) {
      const float moment = kMomentFrames * kDt;
      const Vector2 seen1 = balance::ForeseenPosition(*Player1Ship, Player1Ship->position + way, moment);
      const Vector2 seen2 = balance::ForeseenPosition(*Player2Ship, Player2Ship->position + way, moment);
      one = {Player1Ship->position, seen1, {}, {}, true};
      two = {Player2Ship->position, seen2, {}, {}, true};
    }
    if (one.steered) {
      ++steeredFrames;
      const float step = Player1Ship->speed * kDt;
      for (const float moved : {Player1Ship->position.x - last1.x, Player1Ship->position.y - last1.y}) {
        mostOffAStep = std::max(mostOffAStep, std::min(std::fabs(moved), std::fabs(std::fabs(moved) - step)));
      }
      if (steeredFrames == kMomentFrames + 1) {
        one.afterAMoment = Player1Ship->position;
        two.afterAMoment = Player2Ship->position;
      }
      if (steeredFrames == kEndFrames + 1) {
        one.end = Player1Ship->position;
        two.end = Player2Ship->position;
        return false;
      }
    }
    last1 = Player1Ship->position;
    const Vector2 target1 = one.steered ? one.start + way : Player1Ship->position;
    const Vector2 target2 = two.steered ? two.start + way : Player2Ship->position;
    mouse.Act({target1, false}, Player1Ship->position, Player1ShipState, kDt);
    keys.Act({target2, false}, Player2Ship->position, kDt);
    return true;
  });
  return {one, two, mostOffAStep};
}

struct HandsCase {
  const char* name;
  Vector2 way;
  float mouseSpeed;
};

// One run of the game each: a run per process is the reliable way.
class BalanceHands : public testing::TestWithParam<HandsCase> {};

TEST_P(BalanceHands, BothPlayersReachTheChosenPointAtTheSamePace) {
  const HandsCase& c = GetParam();
  const auto [one, two, mostOffAStep] = SteerBoth(c.way, c.mouseSpeed);
  ASSERT_TRUE(one.steered && two.steered);
  EXPECT_LT(Vec2Length(one.end - (one.start + c.way)), kStepReach) << "the mouse hand missed its point";
  EXPECT_LT(Vec2Length(two.end - (two.start + c.way)), kStepReach) << "the key hand missed its point";
  // The pilot foresees where each hand has taken its ship a moment in.
  EXPECT_LT(Vec2Length(one.afterAMoment - one.foreseen), kStepReach) << "the mouse's way, foreseen";
  EXPECT_LT(Vec2Length(two.afterAMoment - two.foreseen), kStepReach) << "the arrows' way, foreseen";
  // The mouse moves the ship by whole steps along each axis, as the arrows do: not by the fractions
  // of a step the pointer could give, which the arrows cannot.
  EXPECT_LT(mostOffAStep, 0.2f);
  // Neither ship is ahead of the other, even on a way so far that the pointer put on its end would
  // pull the ship faster than all the arrows give.
  const Vector2 gone1 = one.afterAMoment - one.start;
  const Vector2 gone2 = two.afterAMoment - two.start;
  EXPECT_GT(Vec2Length(gone1), 0.2f * Vec2Length(c.way));
  EXPECT_LT(Vec2Length(gone1 - gone2), 5.0f) << "mouse " << gone1.x << "," << gone1.y << " keys " << gone2.x << ","
                                             << gone2.y;
}

INSTANTIATE_TEST_SUITE_P(Ways, BalanceHands,
                         testing::Values(HandsCase{"DownRightAtTheDefaultMouseSpeed", {45, 30}, 0.5f},
                                         HandsCase{"UpLeftWithTheSlowestMouse", {-40, -25}, 0.0f},
                                         HandsCase{"AShortStepWithTheFastestMouse", {24, -18}, 1.0f},
                                         HandsCase{"AFarDodgeDownwards", {20, 110}, 0.5f},
                                         HandsCase{"AFarDodgeUpLeftWithTheFastestMouse", {-100, -90}, 1.0f}),
                         [](const testing::TestParamInfo<HandsCase>& caseInfo) { return std::string(caseInfo.param.name); });
}  // namespace

// Turning from Right to Left, the game reads the release of Right after the press of Left: the
// ship under the arrows rests a frame, and the mouse hand gives its ship the same rest.
TEST(BalanceHandsTurning, BothShipsRestAFrameTurningFromRightToLeft) {
  using balance_test::kDt;
  harness::EventInjector injector;
  balance::MouseHand mouse(injector);
  balance::KeyHand keys(injector);
  constexpr int kTurnFrame = 8;
  int frames = -1;
  Vector2 last1, last2;
  std::string moves1, moves2;  // per frame after the turn: '<' left, '>' right, '.' at rest
  const auto Move = [](float moved) { return moved < -0.5f ? '<' : moved > 0.5f ? '>' : '.'; };
  balance_test::RunSteered({1, 0, true}, "Helpers 0\n", [&] {
    if (Player1Ship == nullptr || Player2Ship == nullptr) return true;
    if (frames < 0 && Player1ShipState == kControl && Player2ShipState == kControl) frames = 0;
    if (frames > kTurnFrame) {
      moves1 += Move(Player1Ship->position.x - last1.x);
      moves2 += Move(Player2Ship->position.x - last2.x);
    }
    if (frames >= 0 && ++frames > kTurnFrame + 3) return false;
    last1 = Player1Ship->position;
    last2 = Player2Ship->position;
    const Vector2 way{frames > kTurnFrame ? -120.0f : 120.0f, 0.0f};
    mouse.Act({Player1Ship->position + way, false}, Player1Ship->position, Player1ShipState, kDt);
    keys.Act({Player2Ship->position + way, false}, Player2Ship->position, kDt);
    return true;
  });
  EXPECT_EQ(moves2, ".<<") << "the arrows";
  EXPECT_EQ(moves1, moves2) << "the mouse";
}
