/*
 * Checks the parser that turns a text script into a list of input events, one per line, each led
 * by a frame number. One test covers the event kinds, their fields and the order of the result.
 * The other feeds in faulty scripts, for which the parser must return no script and put the line
 * and the reason in its error string.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/harness/InputScript.h"

using Kind = harness::ScriptEvent::Kind;

TEST(InputScript, ReadsEveryKindOfEventAndOrdersThemByFrame) {
  // The frames are given out of order. Sorting must keep the written order within a frame, so key
  // down stays ahead of key up in frame 5. The carriage return after the first event must not end
  // up in the key's name, while a text event keeps its trailing spaces.
  const std::string text =
      "# a comment\n"
      "\n"
      "5 key down Left\r\n"
      "2 mouse move 10 -20\n"
      "5 key up Left\n"
      "2 mouse down right\n"
      "3 mouse up middle\n"
      "4 wheel -2\n"
      "1 text  Hello, world  \n"
      "0 window focus-lost\n";
  std::string error;
  const auto script = harness::ParseInputScript(text, error);
  ASSERT_TRUE(script.has_value()) << error;
  struct Expected {
    int frame;
    Kind kind;
    std::string name;
    int x, y;
  };
  // The wheel's notches arrive in y, with x at 0.
  const Expected expected[] = {
      {0, Kind::Window, "focus-lost", 0, 0}, {1, Kind::Text, "Hello, world  ", 0, 0},
      {2, Kind::MouseMove, "", 10, -20},     {2, Kind::MouseDown, "right", 0, 0},
      {3, Kind::MouseUp, "middle", 0, 0},    {4, Kind::Wheel, "", 0, -2},
      {5, Kind::KeyDown, "Left", 0, 0},      {5, Kind::KeyUp, "Left", 0, 0},
  };
  ASSERT_EQ(script->size(), std::size(expected));
  for (std::size_t i = 0; i < script->size(); ++i) {
    const harness::ScriptEvent& e = (*script)[i];
    EXPECT_EQ(e.frame, expected[i].frame) << i;
    EXPECT_EQ(e.kind, expected[i].kind) << i;
    EXPECT_EQ(e.name, expected[i].name) << i;
    EXPECT_EQ(e.x, expected[i].x) << i;
    EXPECT_EQ(e.y, expected[i].y) << i;
  }
}

TEST(InputScript, NamesTheLineOfAFault) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"x key down A", "line 1: expected a frame number"},
      {"-1 key down A", "line 1: expected a frame number"},
      {"1\n", "line 1: expected an action after the frame"},
      {"# ok\n2 key press A", "line 2: expected 'key down <name>' or 'key up <name>'"},
      {"1 key down NoSuchKey", "line 1: unknown key 'NoSuchKey'"},
      {"1 mouse move 10", "line 1: expected 'mouse move <x> <y>'"},
      {"1 mouse down thumb", "line 1: expected a button: left, right or middle"},
      {"1 mouse click left", "line 1: expected 'mouse move', 'mouse down' or 'mouse up'"},
      {"1 wheel up", "line 1: expected 'wheel <notches>'"},
      {"1 text", "line 1: expected 'text <characters>'"},
      {"1 window explode", "line 1: expected a window event: focus-lost, focus-gained, minimize, restore or close"},
      {"1 jump", "line 1: unknown action 'jump'"},
      {"1 key down A B", "line 1: unexpected 'B'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(harness::ParseInputScript(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}
