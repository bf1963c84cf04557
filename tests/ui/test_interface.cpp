/*
 * Checks how CNInterface hands "mouse" commands to its windows, chooses cursors and owns or passes
 * on its windows. Screen::Frame steps the bus, posts one frame of mouse entries, updates the
 * interface and returns the "window" posts that came back. ProbeWindow records its leave, down and
 * up hooks, which lets a test tell a hook call from a post. The interface must be active and out
 * of the "hidden" state to react to the mouse, so Screen's constructor sets both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/NButton.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NWindow.h"
#include "tests/ui/WindowPosts.h"

namespace {
// A window that records its hooks and can fail its update.
class ProbeWindow : public CNWindow {
 public:
  ProbeWindow(const std::string& name, int x, int y, int size) : CNWindow(name, size, size, 0, 0, 16, 16) {
    SetPosition(x, y);
  }
  HRESULT Update(float dt) override {
    // Counted before the failure, so a failed update counts as well.
    ++updates;
    return fail ? E_FAIL : CNWindow::Update(dt);
  }
  // These hooks do not call the ones of CNWindow, yet the tests still expect posts such as
  // "mouse_down above", so the posts do not depend on them.
  void OnOut(int x, int y) override { hooks.push_back("out " + std::to_string(x) + "," + std::to_string(y)); }
  void OnDown(int button) override { hooks.push_back("down " + std::to_string(button)); }
  void OnUp(int button) override { hooks.push_back("up " + std::to_string(button)); }
  std::vector<std::string> hooks;
  int updates = 0;
  bool fail = false;
};

// A screen of probe windows, active and reading the mouse.
struct Screen {
  Screen() {
    // The bus is shared by the whole program, so entries of an earlier test must be aged out
    // first.
    CommandManager.Update();
    screen.SetActive(true);
    screen.SetState("normal");
  }
  // The screen takes ownership; the returned pointer is good only while the screen keeps the
  // window.
  ProbeWindow* Add(const std::string& name, int x, int y, int size) {
    auto window = std::make_unique<ProbeWindow>(name, x, y, size);
    ProbeWindow* added = window.get();
    screen.AddWindow(std::move(window));
    return added;
  }
  // One frame of mouse commands; returns what the windows posted.
  std::vector<std::string> Frame(const std::vector<std::pair<const char*, const char*>>& mouse) {
    // Steps the bus before posting, so that the screen reads this frame's entries and the result
    // holds no posts of the frame before.
    CommandManager.Update();
    for (const auto& [command, parameter] : mouse) CommandManager.Post("mouse", command, parameter, 0);
    EXPECT_EQ(screen.Update(0.0f), S_OK);
    return WindowPosts();
  }
  CNInterface screen;
};
using Posts = std::vector<std::string>;
}  // namespace

TEST(Interface, TheLastWindowUnderThePointerTakesIt) {
  Screen s;
  s.Add("below", 0, 0, 20);
  s.Add("above", 10, 10, 20);
  // 15,15 lies in both windows, 0 to 20 and 10 to 30, and the one added later gets the commands.
  EXPECT_EQ(s.Frame({{"move", "15,15"}, {"down", "0,15,15"}, {"up", "0,15,15"}}),
            (Posts{"mouse_over above", "mouse_down above", "mouse_up above"}));
  // Only "below" covers 5,5. The entered window posts before the one that was left.
  EXPECT_EQ(s.Frame({{"move", "5,5"}}), (Posts{"mouse_over below", "mouse_out above"}));
  // A move within the same window posts "mouse_over" again, so this post does not mean that the
  // pointer has just entered.
  EXPECT_EQ(s.Frame({{"move", "6,6"}}), (Posts{"mouse_over below"}));
  EXPECT_EQ(s.Frame({{"move", "100,100"}}), (Posts{"mouse_out below"}));
  EXPECT_EQ(s.Frame({{"down", "0,100,100"}}), Posts{});
}

TEST(Interface, DisabledAndInvisibleWindowsAreSkipped) {
  for (bool hideByVisibility : {false, true}) {
    Screen s;
    s.Add("below", 0, 0, 20);
    ProbeWindow* top = s.Add("top", 0, 0, 20);
    if (hideByVisibility) {
      top->SetVisible(false);
    } else {
      top->SetEnabled(false);
    }
    EXPECT_EQ(s.Frame({{"move", "5,5"}}), Posts{"mouse_over below"});
  }
}

TEST(Interface, HiddenStateMutesMovesAndPressesAndForgetsTheHover) {
  Screen s;
  ProbeWindow* button = s.Add("b", 0, 0, 20);
  s.Frame({{"move", "5,5"}});
  s.screen.SetState("hidden");
  // A leave forced by the state passes 0,0 to the hook, not the pointer's last position.
  EXPECT_EQ(button->hooks, Posts{"out 0,0"});
  EXPECT_EQ(s.Frame({{"move", "6,6"}, {"down", "0,6,6"}, {"up", "0,6,6"}}), Posts{});
  int x = 0, y = 0;
  s.screen.GetMousePosition(&x, &y);
  // Still 5, not 6, because the hidden screen did not take over the move.
  EXPECT_EQ(x, 5);
  EXPECT_EQ(s.screen.GetHoveredWindow(), nullptr);
}

TEST(Interface, DeactivatingOrLockingRunsTheLeaveHookWithoutAPost) {
  for (bool lock : {false, true}) {
    Screen s;
    ProbeWindow* button = s.Add("b", 0, 0, 20);
    s.Frame({{"move", "5,5"}});
    // Ages out the "mouse_over" post of the frame above; otherwise the check for no posts below
    // could not show that leaving is silent.
    CommandManager.Update();
    if (lock) {
      s.screen.SetInputLocked(true);
    } else {
      s.screen.SetActive(false);
    }
    EXPECT_EQ(button->hooks, Posts{"out 0,0"});
    EXPECT_EQ(WindowPosts(), Posts{});
    // Holds in both rounds, so deactivating the screen locks its input too.
    EXPECT_TRUE(s.screen.IsInputLocked());
    EXPECT_EQ(s.Frame({{"move", "6,6"}}), Posts{});  // locked input reads no mouse
  }
}

TEST(Interface, IncompleteOrUnknownMouseEntriesAreIgnored) {
  Screen s;
  ProbeWindow* w = s.Add("w", 0, 0, 20);
  // A move needs two numbers and a press three, and command names match by case, so "Move" is
  // unknown.
  EXPECT_EQ(s.Frame({{"move", "5"}, {"wheel", "120"}, {"down", "0,5"}, {"Move", "5,5"}}), Posts{});
  // A release posts and runs its hook even though no press came before it.
  EXPECT_EQ(s.Frame({{"move", "5,5"}, {"up", "1,5,5"}}), (Posts{"mouse_over w", "mouse_up w"}));
  EXPECT_EQ(w->hooks, Posts{"up 1"});
}

TEST(Interface, StatesChooseCursors) {
  Screen s;
  auto normalCursor = std::make_unique<CNWindow>("normal", 8, 8, 0, 0, 8, 8);
  auto busyCursor = std::make_unique<CNWindow>("busy", 8, 8, 0, 0, 8, 8);
  CNWindow* normal = normalCursor.get();
  CNWindow* busy = busyCursor.get();
  s.screen.AddCursor(std::move(normalCursor));
  s.screen.AddCursor(std::move(busyCursor));
  s.screen.AddCursor(std::make_unique<CNWindow>("normal", 1, 1, 0, 0, 1, 1));  // a second of a name is not entered
  EXPECT_EQ(s.screen.GetCursors().at("normal").get(), normal);
  struct Step { const char* state; CNWindow* cursor; };
  // A state without a cursor of its name keeps what was there: "nothing" leaves the normal cursor
  // after "normal" and no cursor after "hidden".
  const Step steps[] = {{"normal", normal}, {"nothing", normal}, {"busy", busy}, {"hidden", nullptr},
                        {"nothing", nullptr}, {"normal", normal}};
  for (const Step& step : steps) {
    s.screen.SetState(step.state);
    EXPECT_EQ(s.screen.GetCurrentCursor(), step.cursor) << step.state;
  }
  s.Frame({{"move", "30,40"}});
  // The current cursor window follows the pointer.
  EXPECT_EQ(normal->GetX(), 30);
  EXPECT_EQ(normal->GetY(), 40);
  // Cursors are kept apart from the windows, so a search by name does not find them.
  EXPECT_EQ(s.screen.FindWindow("normal"), nullptr);
}

TEST(Interface, FindWindowGivesTheFirstOfAName) {
  Screen s;
  ProbeWindow* first = s.Add("same", 0, 0, 4);
  s.Add("same", 0, 0, 4);
  EXPECT_EQ(s.screen.FindWindow("same"), first);
  EXPECT_EQ(s.screen.FindWindow("Same"), nullptr);
  EXPECT_EQ(s.screen.FindWindow("missing"), nullptr);
}

TEST(Interface, AFailingWindowStopsTheUpdate) {
  Screen s;
  ProbeWindow* first = s.Add("a", 0, 0, 4);
  ProbeWindow* failing = s.Add("b", 0, 0, 4);
  ProbeWindow* last = s.Add("c", 0, 0, 4);
  failing->fail = true;
  // Windows update in the order they were added, and the first failure is returned at once, so "c"
  // is not reached.
  EXPECT_EQ(s.screen.Update(0.0f), E_FAIL);
  EXPECT_EQ(first->updates, 1);
  EXPECT_EQ(last->updates, 0);
}

TEST(Interface, MovedWindowsBelongToTheTarget) {
  auto loaded = std::make_unique<CNInterface>();
  CNWindow* window = loaded->AddWindow(std::make_unique<CNWindow>("w", 4, 4, 0, 0, 4, 4));
  auto cursorWindow = std::make_unique<CNWindow>("normal", 4, 4, 0, 0, 4, 4);
  CNWindow* cursor = cursorWindow.get();
  loaded->AddCursor(std::move(cursorWindow));
  CNInterface screen;
  loaded->MoveWindowsTo(&screen);
  EXPECT_TRUE(loaded->GetWindows().empty());
  EXPECT_TRUE(loaded->GetCursors().empty());
  // If the source still owned what it handed over, the two pointers used below would dangle.
  loaded.reset();  // leaves the windows alive
  EXPECT_EQ(screen.FindWindow("w"), window);
  // The cursor came along with the windows and can now be chosen by its name.
  screen.SetState("normal");
  EXPECT_EQ(screen.GetCurrentCursor(), cursor);
  screen.DeleteWindow(window);
  EXPECT_TRUE(screen.GetWindows().empty());
  screen.DeleteWindow(window);  // no longer there: nothing
}

// Moving windows into a screen that has some replaces them: the old ones go, the window under the
// pointer is forgotten and a replaced current cursor gives way to the new one of its name.
TEST(Interface, MovedWindowsReplaceTheTargetsOwn) {
  Screen s;
  s.Add("old", 0, 0, 20);
  s.screen.AddCursor(std::make_unique<CNWindow>("normal", 4, 4, 0, 0, 4, 4));
  s.screen.SetState("normal");
  s.Frame({{"move", "5,5"}});
  ASSERT_NE(s.screen.GetHoveredWindow(), nullptr);

  CNInterface loaded;
  CNWindow* fresh = loaded.AddWindow(std::make_unique<CNWindow>("new", 20, 20, 0, 0, 4, 4));
  fresh->SetPosition(0, 0);
  auto cursorWindow = std::make_unique<CNWindow>("normal", 8, 8, 0, 0, 8, 8);
  CNWindow* cursor = cursorWindow.get();
  loaded.AddCursor(std::move(cursorWindow));
  // The old windows are destroyed here, so a hover or cursor pointer kept from before would
  // dangle.
  loaded.MoveWindowsTo(&s.screen);
  EXPECT_EQ(s.screen.GetHoveredWindow(), nullptr);
  EXPECT_EQ(s.screen.GetCurrentCursor(), cursor);
  ASSERT_EQ(s.screen.GetWindows().size(), 1u);
  // "old" gets no "mouse_out", because the hover was forgotten in the move.
  EXPECT_EQ(s.Frame({{"move", "6,6"}, {"down", "0,6,6"}}), (Posts{"mouse_over new", "mouse_down new"}));
  // The new cursor follows the pointer without another SetState.
  EXPECT_EQ(cursor->GetX(), 6);
}

TEST(Interface, AWindowOfTheWrongKindOrNoneIsAMessage) {
  Screen s;
  ProbeWindow* plain = s.Add("plain", 0, 0, 4);
  EXPECT_EQ(s.screen.FindWindowAs<CNWindow>("plain"), plain);
  testing::internal::CaptureStderr();
  // The window exists but is no CNButton, so the typed search gives null, as it does for a missing
  // name, and the message names the window asked for.
  EXPECT_EQ(s.screen.FindWindowAs<CNButton>("plain"), nullptr);
  EXPECT_EQ(s.screen.FindWindowAs<CNWindow>("ss7"), nullptr);
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("\"plain\""), std::string::npos) << messages;
  EXPECT_NE(messages.find("\"ss7\""), std::string::npos) << messages;
}
