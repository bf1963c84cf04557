/*
 * Checks how help pages open, freeze the world and close again. ShowHelp with a page number fills
 * the pop-up and starts the time scale falling; ShowHelp(-1) hides it and lets the time scale
 * climb. A page is refused until the scale is back at 1, so the order of calls and frames decides
 * what is counted. Key and button tests post to CommandManager and then update the HUD, which acts
 * on the commands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/StringTable.h"
#include "engine/ui/NTextBox.h"
#include "tests/battle/BattleFixture.h"

namespace {
using battletest::BattleTest;

// Both the command and its ttl must match. A channel without entries counts as zero rather than
// failing.
int Posts(const std::string& channel, const std::string& command, int ttl) {
  const std::vector<Command>* entries = CommandManager.Get(channel);
  int n = 0;
  if (entries == nullptr) return 0;
  for (const Command& c : *entries) n += c.command == command && c.ttl == ttl ? 1 : 0;
  return n;
}

// The cast gives null for a missing window or one of another type; the placeholder line then turns
// up in the failed comparison instead of a null dereference.
std::vector<std::string> HelpText(BattleTest& t) {
  auto* box = dynamic_cast<CNTextBox*>(t.Hud("text"));
  return box != nullptr ? box->GetLines() : std::vector<std::string>{"no text box"};
}

TEST_F(BattleTest, APageOpensOnlyAtFullTimeScale) {
  // The '#' separates lines, so the box is expected to hold two.
  StringTable["help3"] = "Take#bonuses";
  // Even 0.999 refuses a page, so a time scale that has barely begun to fall counts as busy.
  for (float scale : {0.999f, 0.0f}) {
    TimeScale = scale;
    screen->ShowHelp(3);
    EXPECT_EQ(HelpShownCounts[3], 0);
    EXPECT_FALSE(Shown("menu"));
    EXPECT_EQ(Posts("input", "save_coords", 1), 0);
  }
  TimeScale = 1.0f;
  screen->ShowHelp(3);
  EXPECT_EQ(HelpShownCounts[3], 1);
  for (const char* name : {"helpers", "menu", "text", "continue", "control2"}) EXPECT_TRUE(Shown(name)) << name;
  EXPECT_FALSE(Shown("control"));
  EXPECT_EQ(screen->GetHud()->GetState(), "normal");
  // The buttons can be used only while the HUD takes input, so opening must unlock it.
  EXPECT_FALSE(screen->GetHud()->IsInputLocked());
  EXPECT_EQ(screen->TimeScaleFade, -1);
  EXPECT_EQ(screen->FadeState, 0);
  EXPECT_EQ(Posts("input", "save_coords", 1), 1);
  EXPECT_EQ(HelpText(*this), (std::vector<std::string>{"Take", "bonuses"}));
}

TEST_F(BattleTest, TheTimeScaleFallsWithinHalfASecondOfRealTimeAndRisesBackAfterClosing) {
  screen->ShowHelp(1);
  DeltaTime = 0.1f;
  std::vector<float> scales;
  for (int frame = 0; frame < 6; ++frame) {
    // Update receives scaled time, while the fade reads real time from DeltaTime. With scaled time
    // the fall would slow down along with the world and not reach zero on schedule.
    screen->Update(TimeScale * DeltaTime);
    scales.push_back(TimeScale);
  }
  EXPECT_EQ(scales.back(), 0.0f);
  // Each frame of 0.1 s takes off 0.2, so two frames leave 0.6 and five reach 0. The sixth absorbs
  // rounding.
  EXPECT_NEAR(scales[1], 0.6f, 1e-5f);
  EXPECT_EQ(screen->TimeScaleFade, 0);
  // The overlay appears over the same half second and holds while the world is frozen.
  EXPECT_EQ(screen->FadeState, 3);
  EXPECT_EQ(screen->GetFadeOverlay()->FindWindow("fade")->colour >> 24, 64u);

  screen->ShowHelp(-1);
  // Passing zero imitates the frozen world; DeltaTime is still 0.1, so two frames raise the scale
  // to 0.4.
  screen->Update(0.0f);
  screen->Update(0.0f);
  screen->ShowHelp(2);  // 0.2 s after closing: the time scale is still climbing
  EXPECT_EQ(HelpShownCounts[2], 0);
  for (int frame = 0; frame < 4; ++frame) screen->Update(0.0f);
  EXPECT_EQ(TimeScale, 1.0f);
  screen->ShowHelp(2);
  EXPECT_EQ(HelpShownCounts[2], 1);
}

TEST_F(BattleTest, TheOverlayRampsOnRealTime) {
  struct Case {
    int state;
    float seconds;
    std::uint32_t alpha;
    int stateAfter;
  };
  // The overlay's alpha runs between 0 and 64 over half a second, so 0.25 s gives 32 either way.
  // State 0 ends in the holding state 3, and state 1 ends in the hidden state 2.
  for (const Case& c : {Case{0, 0.25f, 32, 0}, Case{0, 0.5f, 64, 3}, Case{1, 0.25f, 32, 1}, Case{1, 0.5f, 0, 2}}) {
    SCOPED_TRACE(c.seconds);
    screen->SetFadeState(c.state);
    DeltaTime = c.seconds;
    screen->UpdateFade(0.0f);
    EXPECT_EQ(screen->GetFadeOverlay()->FindWindow("fade")->colour >> 24, c.alpha);
    EXPECT_EQ(screen->FadeState, c.stateAfter);
  }
  screen->SetFadeState(2);
  screen->UpdateFade(0.0f);
  EXPECT_FALSE(screen->GetFadeOverlay()->FindWindow("fade")->IsVisible());
}

TEST_F(BattleTest, TwoPagesInOneFrameShowTheLaterAndCountOnlyIt) {
  StringTable["help5"] = "five";
  screen->ShowHelp(4);
  // Opening does not lower the time scale until the next update, so a second page in the same
  // frame is accepted. It takes over the pop-up, and the count of the replaced page is withdrawn.
  screen->ShowHelp(5);
  EXPECT_EQ(HelpShownCounts[4], 0);
  EXPECT_EQ(HelpShownCounts[5], 1);
  EXPECT_EQ(HelpText(*this), std::vector<std::string>{"five"});
  DeltaTime = 0.1f;
  screen->Update(0.0f);
  screen->ShowHelp(6);  // the next frame: the time scale has begun to fall
  EXPECT_EQ(HelpShownCounts[6], 0);
}

TEST_F(BattleTest, ClosingHidesThePopUpRaisesTheTimeScaleAndRestoresTheCursor) {
  screen->ShowHelp(8);
  screen->ShowHelp(-1);
  for (const char* name : {"helpers", "menu", "text", "continue", "control", "control2"}) EXPECT_FALSE(Shown(name));
  EXPECT_EQ(screen->GetHud()->GetState(), "hidden");
  EXPECT_TRUE(screen->GetHud()->IsInputLocked());
  EXPECT_EQ(screen->TimeScaleFade, 1);
  EXPECT_EQ(screen->FadeState, 1);
  // Pairs with the save_coords posted when the page opened.
  EXPECT_EQ(Posts("input", "restore_coords", 1), 1);
}

TEST_F(BattleTest, EscUpClosesAnOpenPopUpOnly) {
  struct Case {
    bool open;
    const char* parameter;
    bool closed;
  };
  for (const Case& c : {Case{true, "up", true}, Case{true, "down", false}, Case{false, "up", false}}) {
    SCOPED_TRACE(c.parameter);
    CommandManager.Clear();
    TimeScale = 1.0f;
    screen->ShowHelp(-1);
    // Closing leaves the fade rising at 1. Setting it to 0 lets the last check tell three outcomes
    // apart: 1 for closed, -1 for still open, 0 for nothing done.
    screen->TimeScaleFade = 0;
    if (c.open) screen->ShowHelp(9);
    CommandManager.Post("keyboard", "esc", c.parameter, 0);
    screen->GetHud()->Update(0.0f);
    EXPECT_EQ(Shown("menu"), c.open && !c.closed);
    EXPECT_EQ(screen->TimeScaleFade, c.closed ? 1 : (c.open ? -1 : 0));
  }
}

TEST_F(BattleTest, TheButtonsCloseThePopUpAndSwitchTheHelpPages) {
  screen->ShowHelp(10);
  // Switching hints off swaps the two control buttons but leaves the current page open.
  CommandManager.Post("window", "mouse_up", "control2", 0);
  screen->GetHud()->Update(0.0f);
  EXPECT_EQ(Config.Helpers, 0);
  EXPECT_TRUE(Shown("control"));
  EXPECT_FALSE(Shown("control2"));
  EXPECT_TRUE(Shown("menu"));

  // Removes the earlier click so that the next update sees just the continue button.
  CommandManager.Clear();
  CommandManager.Post("window", "mouse_up", "continue", 0);
  screen->GetHud()->Update(0.0f);
  EXPECT_FALSE(Shown("menu"));
}

// Page 16 tells a hurt player that life comes back: it opens in the first frame past 4 s of a
// level while player 1's ship is below its maximum life, and for nothing player 2 does.
TEST_F(BattleTest, PageSixteenOpensPastFourSecondsOfALevelOnlyWhilePlayerOneIsHurt) {
  WriteLevel(0, "length: 60\nwait: 0\n");
  // Without this the missing point of life could grow back before the fourth second and the page
  // would have no reason to open.
  LifeRegenRate = 0.0f;
  MaxHeldCorpses = 1;  // no full wreck counter blinks on the screen's shared clock
  struct Case {
    const char* what;
    int helpers;
    int hurtOwner;  // 0: nobody is hurt
    bool opens;
  };
  const Case cases[] = {{"player 1 hurt", 1, 1, true},
                        {"player 1 hurt, hints off", 0, 1, false},
                        {"nobody hurt", 1, 0, false},
                        {"player 2 hurt", 1, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteAllShips();
    screen->LoadLevel(0);
    TimeScale = 1.0f;
    Config.Helpers = c.helpers;
    Config.TwoPlayers = 1;
    std::fill(std::begin(HelpShownCounts), std::end(HelpShownCounts), 0);
    // Left unread, that page would start the time scale falling and so keep page 16 from opening
    // on time.
    HelpShownCounts[1] = 1;  // the page of the level's third second has been read
    CNShip* ships[] = {MakeShip(0, 1, Vector2{100, 200}), MakeShip(46, 2, Vector2{100, 300})};
    if (c.hurtOwner != 0) ships[c.hurtOwner - 1]->life = ships[c.hurtOwner - 1]->maxLife - 1.0f;
    DeltaTime = 0.1f;
    float openedAt = -1.0f;
    // The six-second bound ends the cases in which no page is expected; openedAt then keeps its
    // -1.
    while (screen->GetScript().LevelTimer < 6.0f && openedAt < 0.0f) {
      screen->Update(0.1f);
      if (HelpShownCounts[16] != 0) openedAt = screen->GetScript().LevelTimer;
    }
    if (c.opens) {
      EXPECT_GT(openedAt, 4.0f);
      // With steps of 0.1 s the first frame past 4 s comes by about 4.1. The margin allows for
      // rounding but rejects a page one frame late, at 4.2.
      EXPECT_LT(openedAt, 4.15f);
      EXPECT_EQ(HelpShownCounts[16], 1);
    } else {
      EXPECT_EQ(openedAt, -1.0f);
    }
  }
}

}  // namespace
