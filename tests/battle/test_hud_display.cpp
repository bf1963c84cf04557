/*
 * Checks what the HUD shows for the run's values by asking which windows are visible and what
 * their text says. Two paths lead there: setters such as SetCoins and SetLifeBar change the
 * display at once, while the drone and wreck counters follow globals on the next screen update.
 * Tests of the second kind therefore set the globals first, then call Update, with zero time when
 * nothing should advance.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/ui/NTextBox.h"
#include "tests/battle/BattleFixture.h"

namespace {
using battletest::BattleTest;

// The digit shown at each position, highest first; -1 where none or more than one is shown.
std::vector<int> ShownDigits(BattleTest& t, const char* suffix) {
  std::vector<int> shown;
  // Digit windows are named digit, underscore, position, then the suffix: "_2" for coins, empty
  // for the score. Position 4 is the leftmost, so 7 reads as {0, 0, 0, 0, 7}.
  for (int position = 4; position >= 0; --position) {
    int digit = -1;
    int count = 0;
    for (int d = 0; d < 10; ++d) {
      if (t.Shown(std::to_string(d) + "_" + std::to_string(position) + suffix)) {
        digit = d;
        ++count;
      }
    }
    // Two digits lit in one place give -1, so a digit left over from the previous value fails the
    // comparison.
    shown.push_back(count == 1 ? digit : -1);
  }
  return shown;
}

TEST_F(BattleTest, CountersShowFiveDigitsAndStopAt99999) {
  struct Case {
    int value;
    int stored;
    std::vector<int> digits;
  };
  // The cap works upwards only: 100000 is stored as 99999, while negative values are stored as
  // they are. They are shown without a sign, and -12345 reads 01234.
  for (const Case& c : {Case{7, 7, {0, 0, 0, 0, 7}}, Case{99999, 99999, {9, 9, 9, 9, 9}},
                        Case{100000, 99999, {9, 9, 9, 9, 9}}, Case{0, 0, {0, 0, 0, 0, 0}},
                        Case{-5, -5, {0, 0, 0, 0, 5}}, Case{-12345, -12345, {0, 1, 2, 3, 4}}}) {
    SCOPED_TRACE(c.value);
    screen->SetCoins(c.value);
    EXPECT_EQ(Coins, c.stored);
    EXPECT_EQ(ShownDigits(*this, "_2"), c.digits);
    screen->SetScore(c.value);
    EXPECT_EQ(Score, c.stored);
    EXPECT_EQ(ShownDigits(*this, ""), c.digits);
  }
}

TEST_F(BattleTest, HeartsFollowTheLivesWithinTheirCaps) {
  struct Case {
    int maxLives;
    int lives;
    int stored1;
    int stored2;
  };
  // Player 1 is held to one more than MaxLives, so 9 becomes 4 with a maximum of 3 and 8 with a
  // maximum of 7. Player 2 is held to 5 whatever the maximum.
  for (const Case& c : {Case{3, 9, 4, 5}, Case{3, 2, 2, 2}, Case{3, 0, 0, 0}, Case{7, 9, 8, 5}}) {
    SCOPED_TRACE(c.lives);
    MaxLives = c.maxLives;
    screen->SetLives(c.lives);
    screen->SetLives2(c.lives);
    EXPECT_EQ(Player1Lives, c.stored1);
    EXPECT_EQ(Player2Lives, c.stored2);
    // There are six hearts to look at, so with 8 lives all of player 1's are expected to be lit.
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(Shown("heart" + std::to_string(i)), i < c.stored1) << i;
      EXPECT_EQ(Shown("heart" + std::to_string(i) + "_2"), i < c.stored2) << i;
    }
  }
}

TEST_F(BattleTest, EnergyBarsCropTheirFillAndHideAtZero) {
  struct Case {
    float fraction;
    bool shown;
    int width;
  };
  // The full fill is 117 px wide, and 0.585 * 117 = 68.4 is cut to 68. NaN has to count as empty,
  // since converting it to an integer width is undefined in C++.
  for (const Case& c : {Case{1.0f, true, 117}, Case{0.585f, true, 68}, Case{0.0f, false, 0}, Case{-0.5f, false, 0},
                        Case{std::numeric_limits<float>::quiet_NaN(), false, 0}}) {
    SCOPED_TRACE(c.fraction);
    screen->SetLifeBar(c.fraction);
    screen->SetBossLifeBar(c.fraction);
    EXPECT_EQ(Shown("lifebar"), c.shown);
    EXPECT_EQ(Shown("lifebar2"), c.shown);
    EXPECT_EQ(Shown("lifebar_boss2"), c.shown);
    EXPECT_EQ(Shown("guard"), c.shown);
    if (!c.shown) continue;
    CNWindow* fill = Hud("lifebar2");
    EXPECT_EQ(fill->GetWidth(), c.width);
    // The quad was rebuilt at the window's own place with the new width.
    EXPECT_FLOAT_EQ(fill->GetVertices()[1].x, 10.0f + static_cast<float>(c.width - 1) - 0.5f);
    EXPECT_FLOAT_EQ(fill->GetVertices()[0].y, 20.0f - 0.5f);
  }
}

// The boss bar's caption is the level's own where the display has one, the common one elsewhere;
// a new level hides the caption of the one before.
TEST_F(BattleTest, TheBossBarShowsTheCaptionOfTheLoadedLevel) {
  struct Case {
    int level;
    const char* caption;
    const char* other;
  };
  // Going from level 4 to 3 and back tests the change of caption in both directions.
  for (const Case& c : {Case{4, "guard4", "guard"}, Case{3, "guard", "guard4"}, Case{4, "guard4", "guard"}}) {
    SCOPED_TRACE(c.level);
    screen->LoadLevel(c.level);
    EXPECT_FALSE(Shown(c.caption));
    EXPECT_FALSE(Shown(c.other));
    screen->SetBossLifeBar(0.5f);
    EXPECT_TRUE(Shown(c.caption));
    EXPECT_FALSE(Shown(c.other));
  }
}

TEST_F(BattleTest, AFullWreckCounterBlinksWithItsIconEveryQuarterSecond) {
  MaxHeldCorpses = 5;
  Player1HeldCorpses = 5;
  DeltaTime = 0.1f;
  std::vector<bool> icon;
  for (int frame = 0; frame < 6; ++frame) {
    screen->Update(0.1f);
    icon.push_back(Shown("corpse"));
    EXPECT_EQ(Shown("corpse"), Shown("corpse_count"));
  }
  // Flips come at frames 3 and 6. Each quarter second is counted from the flip before it, without
  // carrying over the extra 0.05 s, so steps of 0.1 s need three frames every time.
  EXPECT_EQ(icon, (std::vector<bool>{true, true, false, false, false, true}));
  // One below the limit, the counter is no longer full, so the icon and the count are simply
  // shown.
  Player1HeldCorpses = 4;
  screen->Update(0.1f);
  EXPECT_TRUE(Shown("corpse"));
  EXPECT_TRUE(Shown("corpse_count"));
}

TEST_F(BattleTest, TheFullCounterFlipsEveryQuarterSecondExactly) {
  MaxHeldCorpses = 2;
  Player1HeldCorpses = 2;
  DeltaTime = 0.05f;
  std::vector<int> flips;
  bool shown = true;
  for (int frame = 1; frame <= 12; ++frame) {
    screen->Update(0.05f);
    if (Shown("corpse") != shown) flips.push_back(frame);
    shown = Shown("corpse");
  }
  // Five steps of 0.05 s make exactly a quarter second, and reaching it is enough to flip.
  EXPECT_EQ(flips, (std::vector<int>{5, 10}));
}

TEST_F(BattleTest, PlayerTwosCountersShowOnlyInATwoPlayerGameWithPlayerTwoStillIn) {
  struct Case {
    int twoPlayers;
    int lives2;
    bool shown;
  };
  // Lives alone do not show the counters in a one-player game, nor does a two-player game once
  // player 2 has none left.
  for (const Case& c : {Case{0, 3, false}, Case{1, 0, false}, Case{1, 2, true}}) {
    SCOPED_TRACE(c.lives2);
    Config.TwoPlayers = c.twoPlayers;
    Player2Lives = c.lives2;
    // Keeps the wreck counter from being full, since its blinking could hide the windows checked
    // here.
    Player2HeldCorpses = 0;
    screen->Update(0.0f);
    for (const char* name : {"corpse_2", "drone_2", "drone_count_2", "corpse_count_2"}) {
      EXPECT_EQ(Shown(name), c.shown) << name;
    }
  }
}

TEST_F(BattleTest, DroneAndWreckCountersReadCountOverLimit) {
  MaxDrones = 3;
  MaxHeldCorpses = 5;
  Player1HeldCorpses = 2;
  screen->Update(0.0f);
  auto* drones = dynamic_cast<CNTextBox*>(Hud("drone_count"));
  auto* wrecks = dynamic_cast<CNTextBox*>(Hud("corpse_count"));
  // The pointers are dereferenced below, so a missing text box must end the test here.
  ASSERT_NE(drones, nullptr);
  ASSERT_NE(wrecks, nullptr);
  EXPECT_EQ(drones->GetLines(), std::vector<std::string>{"0/3"});
  EXPECT_EQ(wrecks->GetLines(), std::vector<std::string>{"2/5"});
}

TEST_F(BattleTest, RegenerationRaisesLifeToTheMaximumButNeverTakesAnyAway) {
  CNShip* ship = MakeShip(0, 1, Vector2{200, 200});
  LifeRegenRate = 2.0f;
  ship->maxLife = 100.0f;
  ship->life = 50.0f;
  screen->Update(0.5f);
  // A rate of 2 per second over 0.5 s adds 1, giving 51. From 99.5 the same step would pass 100
  // and is cut there.
  EXPECT_FLOAT_EQ(ship->life, 51.0f);
  ship->life = 99.5f;
  screen->Update(0.5f);
  EXPECT_FLOAT_EQ(ship->life, 100.0f);
  ship->life = 150.0f;  // a form change may leave more than the new form's maximum
  screen->Update(0.5f);
  // Simply limiting life to the maximum would take 50 away here, so regeneration must leave a ship
  // above its maximum alone.
  EXPECT_FLOAT_EQ(ship->life, 150.0f);
}

TEST_F(BattleTest, InitShowsTheRunValuesAndPlayerTwosBarOnlyInATwoPlayerGame) {
  Coins = 120;
  Score = 4321;
  Player1Lives = 2;
  Config.TwoPlayers = 0;
  // Init reads these globals, so they have to be set before the call.
  screen->Init();
  EXPECT_EQ(ShownDigits(*this, "_2"), (std::vector<int>{0, 0, 1, 2, 0}));
  EXPECT_EQ(ShownDigits(*this, ""), (std::vector<int>{0, 4, 3, 2, 1}));
  EXPECT_TRUE(Shown("heart1"));
  // Hearts count from 0, so two lives light heart0 and heart1.
  EXPECT_FALSE(Shown("heart2"));
  EXPECT_TRUE(Shown("lifebar2"));
  EXPECT_FALSE(Shown("lifebard2"));
  // State 1 is the overlay fading out, so the screen starts by clearing.
  EXPECT_EQ(screen->FadeState, 1);
}

}  // namespace
