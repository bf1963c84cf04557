// The pilot's two hands in a real two-player level: each steers its ship onto the point the pilot
// chooses, the mouse through the game's scaled cursor and the arrows, both at the pace the pointer
// pulls the ship up to its full speed, so that neither player is the better one; and the pilot
// foresees the way they take.
#include <gtest/gtest.h>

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

struct Steered {
  Vector2 start;
  Vector2 foreseen;  // by the pilot, for after the moment
  Vector2 afterAMoment;
  Vector2 end;
  bool steered = false;
};

// Both ships, once under control, are sent the same way from where they are; each hand acts every
// frame. The mouse speed setting scales the cursor's motion.
std::pair<Steered, Steered> SteerBoth(const Vector2& way, float mouseSpeed) {
  using balance_test::kDt;
  harness::EventInjector injector;
  balance::MouseHand mouse(injector);
  balance::KeyHand keys(injector);
  Steered one, two;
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
    const Vector2 target1 = one.steered ? one.start + way : Player1Ship->position;
    const Vector2 target2 = two.steered ? two.start + way : Player2Ship->position;
    mouse.Act({target1, false}, Player1Ship->position, Player1ShipState, kDt);
    keys.Act({target2, false}, Player2Ship->position, kDt);
    return true;
  });
  return {one, two};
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
  const auto [one, two] = SteerBoth(c.way, c.mouseSpeed);
  ASSERT_TRUE(one.steered && two.steered);
  EXPECT_LT(Vec2Length(one.end - (one.start + c.way)), 3.0f) << "the mouse hand missed its point";
  EXPECT_LT(Vec2Length(two.end - (two.start + c.way)), 5.0f) << "the key hand missed its point";
  // The pilot foresees where each hand has taken its ship a moment in.
  EXPECT_LT(Vec2Length(one.afterAMoment - one.foreseen), 3.0f) << "the pointer's way, foreseen";
  EXPECT_LT(Vec2Length(two.afterAMoment - two.foreseen), 5.0f) << "the arrows' way, foreseen";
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
