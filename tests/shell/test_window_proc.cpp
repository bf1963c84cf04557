/*
 * Feeds window messages straight to CNApp::WindowProc on a window made for each test, without a
 * message loop. The outcome is read from what the handler leaves behind: the globals AppActive and
 * DeltaTime, the cursor's visibility, the command bus and the message queue. That state outlives a
 * single call, so the cases set, clear or drain what they depend on before sending anything.
 */
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/NCommandManager.h"
#include "platform/system/Window.h"
#include "tests/shell/ShellFixture.h"

namespace {
struct Message {
  UINT message;
  WPARAM wParam;
};

class WindowProcTest : public GameFolderTest {
 protected:
  // A fatal failure here makes the test framework skip the test body, so no case sends messages to
  // a null window.
  void SetUp() override { ASSERT_EQ(app_.CreateAppWindow(nullptr, "test"), S_OK); }
  TestApp app_;
};
}  // namespace

TEST_F(WindowProcTest, MessageSequencesSetActivityTimeAndCursor) {
  struct Case {
    const char* name;
    std::vector<Message> messages;
    std::uint8_t active;
    bool deltaZeroed;
    bool cursorShown;
  };
  // Rows that expect activity 1 first send a deactivating or minimising message; AppActive already
  // starts at 1, so otherwise they would pass even if the handler ignored the activation.
  const Case cases[] = {
      {"deactivate", {{WM_ACTIVATE, WA_INACTIVE}}, 0, false, true},
      {"activate", {{WM_ACTIVATE, WA_INACTIVE}, {WM_ACTIVATE, WA_ACTIVE}}, 1, true, false},
      {"activate by click", {{WM_ACTIVATE, WA_INACTIVE}, {WM_ACTIVATE, 2}}, 1, true, false},
      {"minimise", {{WM_SIZE, SIZE_MINIMIZED}}, 0, false, true},
      {"hidden by a maximised window", {{WM_SIZE, SIZE_MAXHIDE}}, 0, false, true},
      {"restore after minimise", {{WM_SIZE, SIZE_MINIMIZED}, {WM_SIZE, SIZE_RESTORED}}, 1, true, false},
      {"maximise", {{WM_ACTIVATE, WA_INACTIVE}, {WM_SIZE, SIZE_MAXIMIZED}}, 1, true, false},
      {"paint and create change nothing", {{WM_ACTIVATE, WA_INACTIVE}, {WM_PAINT, 0}, {WM_CREATE, 0}}, 0, false, true},
  };
  for (const Case& c : cases) {
    AppActive = 1;
    // Any nonzero start shows whether the handler zeroed the time; 0.25 is exact in binary, so
    // comparing with equality holds.
    DeltaTime = 0.25f;
    for (const Message& m : c.messages) {
      EXPECT_EQ(CNApp::WindowProc(app_.MainWindow, m.message, m.wParam, 0), 0) << c.name;
    }
    EXPECT_EQ(AppActive, c.active) << c.name;
    EXPECT_EQ(DeltaTime, c.deltaZeroed ? 0.0f : 0.25f) << c.name;
    EXPECT_EQ(CursorShown(), c.cursorShown) << c.name;
  }
}

TEST_F(WindowProcTest, ACharacterPostsItsCodeOnce) {
  // 0xE1 is 225, above the ASCII range: passed through a signed char it would be posted as -31.
  const struct {
    WPARAM code;
    const char* text;
  } cases[] = {{97, "97"}, {0xE1, "225"}, {8, "8"}};
  for (const auto& c : cases) {
    CommandManager.Clear();
    CNApp::WindowProc(app_.MainWindow, WM_CHAR, c.code, 0);
    const std::vector<Command>* keys = CommandManager.Get("interface");
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->size(), 1u);
    EXPECT_EQ((*keys)[0].command, "key");
    EXPECT_EQ((*keys)[0].parameter, c.text);
    EXPECT_EQ((*keys)[0].ttl, 0);
  }
}

TEST_F(WindowProcTest, DestroyAsksForQuit) {
  MSG msg;
  // Empties the queue of whatever creating the window left there, so the next message found is the
  // one WM_DESTROY caused.
  while (platform::PeekMessage(msg)) {
  }
  EXPECT_EQ(CNApp::WindowProc(app_.MainWindow, WM_DESTROY, 0, 0), 0);
  ASSERT_TRUE(platform::PeekMessage(msg));
  EXPECT_EQ(msg.message, WM_QUIT);
}
