/*
 * Drives CNInput with simulated keys, buttons and motion through InputFrames and checks the
 * commands each frame leaves on the bus, in posting order, along with the cursor position. Bind
 * loads a small bindings file first, so that key posts carry action names. Tests that post "input"
 * commands themselves step the bus, post, and then call the input's Update directly. Window focus
 * and AppActive are global state that decides whether the devices are read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/TempFolder.h"
#include "tests/ui/InputFrames.h"

namespace {
using Posts = std::vector<std::string>;

// Binds the actions of a small bindings file.
void Bind(CNInput& input, const std::string& lines) {
  TempFolder folder;
  folder.Write("Data/zevlin.act", lines);
  // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
  ASSERT_GE(input.LoadActions("Data\\zevlin.act"), 0);
}

int Count(const Posts& posts, const std::string& entry) {
  return static_cast<int>(std::count(posts.begin(), posts.end(), entry));
}
}  // namespace

TEST(Input, AHeldKeyPostsDownEveryFrameThenUpOnce) {
  InputFrames frames;
  Bind(frames.input, "fire;Fire;Space\n");
  // One press event is enough for all five posts, since the repeat comes from the key still being
  // held.
  InputFrames::Key(0x39, true);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(frames.Frame(), Posts{"keyboard fire down"}) << i;
  InputFrames::Key(0x39, false);
  EXPECT_EQ(frames.Frame(), Posts{"keyboard fire up"});
  EXPECT_EQ(frames.Frame(), Posts{});
}

TEST(Input, AKeyTappedBetweenTwoFramesPostsNothing) {
  InputFrames frames;
  Bind(frames.input, "fire;Fire;Space\n");
  InputFrames::Key(0x39, true);
  InputFrames::Key(0x39, false);
  // Keys are compared as they stand from frame to frame, and this one is up at both ends.
  EXPECT_EQ(frames.Frame(), Posts{});
}

TEST(Input, KeysPostInAscendingCodeWithTheFirstActionOfAKey) {
  InputFrames frames;
  // "beta" and "left" share a key, and "beta" wins by name order. "undefined key" and the
  // lower-case "left" name no key, so "never" and "odd" stay unbound.
  Bind(frames.input, "up;Up;Up\nleft;Left;Left\nbeta;B;Left\nnever;N;undefined key\nodd;O;left\n");
  InputFrames::Key(0xCB, true);  // Left
  InputFrames::Key(0xC8, true);  // Up
  EXPECT_EQ(frames.Frame(), (Posts{"keyboard up down", "keyboard beta down"}));
}

TEST(Input, ButtonZeroRepeatsWhileTheOthersPostTheirPressOnce) {
  InputFrames frames;
  InputFrames::Button(0, true);
  InputFrames::Button(1, true);
  EXPECT_EQ(frames.Frame(), (Posts{"mouse down 0,0,0", "mouse down 1,0,0"}));
  // Button 1 is still held here but has already posted its press.
  EXPECT_EQ(frames.Frame(), Posts{"mouse down 0,0,0"});
  EXPECT_EQ(frames.Frame(), Posts{"mouse down 0,0,0"});
  InputFrames::Button(0, false);
  InputFrames::Button(1, false);
  EXPECT_EQ(frames.Frame(), (Posts{"mouse up 0,0,0", "mouse up 1,0,0"}));
  EXPECT_TRUE(frames.input.IsButton0Up());
}

TEST(Input, OneFramesCommandsComeAsWheelButtonsMoveKeys) {
  InputFrames frames;
  Bind(frames.input, "esc;Menu;Esc\n");
  InputFrames::Move(10, 4, -240);
  InputFrames::Button(2, true);
  InputFrames::Button(0, true);
  InputFrames::Key(0x01, true);
  // The motion of 10,4 is scaled by 1.5 to 15,6. The button posts already carry that position
  // although "mouse move" comes after them, and button 0 comes before button 2 although it was
  // pressed later.
  EXPECT_EQ(frames.Frame(), (Posts{"mouse wheel -240", "mouse down 0,15,6", "mouse down 2,15,6",
                                   "mouse move 15,6", "keyboard esc down"}));
}

TEST(Input, MotionIsScaledBySensitivityAndClampedTowardItsDirection) {
  struct Case { float sensitivity; int startX, startY; int dx, dy; int x, y; };
  // Motion is multiplied by 1 + sensitivity: 10 at 0.5 gives 15. A limit holds only against motion
  // toward it, so a cursor at 2000 may move back to 1990, while one step further right puts it at
  // 639. A start of -5 goes to 0 even without motion.
  const Case cases[] = {
      {0.5f, 100, 100, 10, 0, 115, 100}, {0.0f, 100, 100, 10, -10, 110, 90},
      {0.0f, 630, 10, 20, 0, 639, 10},   {0.0f, 5, 470, -20, 20, 0, 479},
      {0.0f, 2000, 100, -10, 0, 1990, 100}, {0.0f, 2000, 100, 1, 0, 639, 100},
      {0.0f, -5, 3, 0, 0, 0, 3},          {1.0f, 0, 0, 3, 2, 6, 4},
  };
  for (const Case& c : cases) {
    InputFrames frames;
    Config.Mouse = c.sensitivity;
    frames.input.SetMousePosition(c.startX, c.startY);
    InputFrames::Move(c.dx, c.dy);
    const Posts posts = frames.Frame();
    int x = 0, y = 0;
    frames.input.GetMousePosition(&x, &y);
    EXPECT_EQ(x, c.x) << c.startX << " + " << c.dx;
    EXPECT_EQ(y, c.y) << c.startY << " + " << c.dy;
    // A changed position decides the post, not motion: the clamp from -5 to 0 must post a move
    // too.
    const bool moved = x != c.startX || y != c.startY;
    EXPECT_EQ(Count(posts, "mouse move " + std::to_string(x) + "," + std::to_string(y)), moved ? 1 : 0);
  }
}

TEST(Input, InputCommandsSetSaveAndRestoreTheCursor) {
  InputFrames frames;
  auto position = [&] {
    int x = 0, y = 0;
    frames.input.GetMousePosition(&x, &y);
    return std::to_string(x) + "," + std::to_string(y);
  };
  CommandManager.Update();
  // A position set by command is taken as it is, without the clamp to 639 that motion gets.
  CommandManager.Post("input", "set_coords", "2000,100", 0);
  CommandManager.Post("input", "set_coords", "7", 0);  // one value: no position
  EXPECT_EQ(frames.input.Update(), S_OK);
  EXPECT_EQ(position(), "2000,100");
  EXPECT_EQ(CommandManager.Get("mouse"), nullptr);  // placing the cursor is no move

  CommandManager.Update();
  CommandManager.Post("input", "restore_coords", "", 0);  // nothing saved yet
  CommandManager.Post("input", "save_coords", "", 0);
  CommandManager.Post("input", "set_coords", "1,1", 0);
  CommandManager.Post("input", "save_coords", "", 0);  // the last save wins
  CommandManager.Post("input", "set_coords", "5,6", 0);
  // The save now holds 1,1, which replaced 2000,100. This restore goes back to 1,1 and uses the
  // save up, so the later one leaves 9,9 alone.
  CommandManager.Post("input", "restore_coords", "", 0);
  CommandManager.Post("input", "set_coords", "9,9", 0);
  CommandManager.Post("input", "restore_coords", "", 0);  // restores only once
  EXPECT_EQ(frames.input.Update(), S_OK);
  EXPECT_EQ(position(), "9,9");
}

TEST(Input, ALostMouseEndsTheFrameAfterTheInputCommands) {
  InputFrames frames;
  Bind(frames.input, "fire;Fire;Space\n");
  // The window lost the focus, and the frame runs before its deactivation message arrives.
  platform::SetInputFocus(false);
  CommandManager.Update();
  CommandManager.Post("input", "set_coords", "30,40", 0);
  // The update fails at the mouse, yet the cursor is at 30,40 below, because the "input" commands
  // are handled before the devices are read.
  EXPECT_EQ(frames.input.Update(), E_FAIL);
  EXPECT_EQ(CommandManager.Get("mouse"), nullptr);
  EXPECT_EQ(CommandManager.Get("keyboard"), nullptr);
  int x = 0, y = 0;
  frames.input.GetMousePosition(&x, &y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);

  // Once the focus is back, the next frame reads the devices again without a new Init.
  platform::SetInputFocus(true);
  InputFrames::Key(0x39, true);
  EXPECT_EQ(frames.Frame(), Posts{"keyboard fire down"});
  EXPECT_EQ(frames.lastResult, S_OK);
}

TEST(Input, AnInactiveApplicationReadsAndPostsNothing) {
  InputFrames frames;
  Bind(frames.input, "fire;Fire;Space\n");
  InputFrames::Key(0x39, true);
  InputFrames::Move(5, 5);
  AppActive = 0;
  EXPECT_EQ(frames.Frame(), Posts{});
  AppActive = 1;
  // The motion made while inactive was not lost: 5 times 1.5 is 7.5, cut to 7.
  EXPECT_EQ(frames.Frame(), (Posts{"mouse move 7,7", "keyboard fire down"}));
}

TEST(Input, AReleasedInputLeavesTheDevicesFreeForTheNextApplication) {
  {
    // The scope ends this input while the key is down and the focus is gone, the state in which a
    // device could stay taken or a key stay pressed.
    InputFrames first;
    platform::SetInputFocus(false);  // its window lost the focus and was closed
    InputFrames::Key(0x39, true);
  }
  CNInput second;
  EXPECT_EQ(second.Init(nullptr, nullptr), S_OK);
  std::uint8_t keys[256];
  // Reads the keyboard below CNInput, so the check does not depend on what the second input
  // remembers.
  ASSERT_EQ(platform::SystemKeyboard().GetState(keys), S_OK);
  EXPECT_EQ(keys[0x39], 0);
}
