/*
 * Pushes made-up SDL events and checks the window messages that come out of PeekMessage, then
 * checks window icons and the rasteriser's thread count. The fixture opens one window per test and
 * drains its first messages, so a test sees only what it pushed. The window system, the raw input
 * sink and the environment are shared by the whole process, so each test that touches them has to
 * put them back or close them before the next one runs.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/gpu/ImageDecode.h"
#include "platform/system/RawInput.h"
#include "platform/system/SdlWindow.h"
#include "platform/system/Window.h"
#include "tests/support/TestWindow.h"

namespace {
std::vector<MSG> dispatched;
// At file scope because the sink is a plain function with no context argument; SetUp empties it
// for each test.
std::vector<Uint32> rawEvents;

// It answers 0 to everything and posts no quit on WM_DESTROY, so a test that wants WM_QUIT posts
// it itself.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  dispatched.push_back(MSG{window, message, wParam, lParam});
  return 0;
}

void RecordRaw(const SDL_Event& event) { rawEvents.push_back(event.type); }

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    dispatched.clear();
    rawEvents.clear();
    window_ = CreateTestWindow("TestClass", 320, 240, RecordingProc);
    ASSERT_NE(window_, nullptr);
    // Set before the first Drain, whose last PeekMessage finds nothing and would otherwise wait if
    // the window were inactive.
    platform::SetInactiveWait(0);
    Drain();
    dispatched.clear();
  }
  // The class name has to be free again for the next SetUp, since registering a name twice fails.
  void TearDown() override {
    platform::SetRawInputSink(nullptr);
    platform::CloseSystem();
  }
  // Every waiting message, one per PeekMessage as the shell takes them.
  std::vector<MSG> Drain() {
    std::vector<MSG> out;
    MSG msg;
    // WM_QUIT is handed out like any other message and doesn't end the loop; only an empty queue
    // does.
    while (platform::PeekMessage(msg)) {
      out.push_back(msg);
      platform::DispatchMessage(msg);
    }
    return out;
  }
  // SDL gives all window events one type and tells them apart by window.event. For a resize, data1
  // is the width and data2 the height.
  static void PushWindowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
  }
  // A repeat other than 0 marks the key-down events that a held key produces.
  static void PushKey(SDL_Keycode key, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  static void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so longer text is cut to fit and still ends in a
    // null.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  HWND window_ = nullptr;
};

// Leaves out the window and lParam, so that whole lists can be compared with ==; tests that need
// lParam read the messages themselves.
std::vector<std::pair<UINT, WPARAM>> Kinds(const std::vector<MSG>& messages) {
  std::vector<std::pair<UINT, WPARAM>> out;
  for (const MSG& m : messages) out.emplace_back(m.message, m.wParam);
  return out;
}
}  // namespace

TEST_F(WindowTest, ClientAreaHasTheRequestedSizeAndCarriesAGlWindow) {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(platform::MainSdlWindow(), &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  EXPECT_NE(SDL_GetWindowFlags(platform::MainSdlWindow()) & SDL_WINDOW_OPENGL, 0u);
}

TEST_F(WindowTest, UnknownOrDuplicateClassesFail) {
  EXPECT_EQ(platform::CreateWindow("NoSuchClass", "x", WS_POPUP, 100, 100), nullptr);
  WNDCLASS again;
  again.lpfnWndProc = RecordingProc;
  again.lpszClassName = "TestClass";
  // The procedure is valid here, so the name already in use is the only reason to refuse.
  EXPECT_FALSE(platform::RegisterClass(again));
  WNDCLASS noProc;
  noProc.lpszClassName = "Other";
  EXPECT_FALSE(platform::RegisterClass(noProc));
}

TEST_F(WindowTest, WindowEventsBecomeMessagesTakenOneAtATime) {
  struct Case {
    const char* name;
    Uint8 event;
    std::vector<std::pair<UINT, WPARAM>> messages;
  };
  const Case cases[] = {
      {"focus gained", SDL_WINDOWEVENT_FOCUS_GAINED, {{WM_ACTIVATE, WA_ACTIVE}}},
      {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, {{WM_ACTIVATE, WA_INACTIVE}}},
      {"minimised", SDL_WINDOWEVENT_MINIMIZED, {{WM_SIZE, SIZE_MINIMIZED}}},
      {"restored", SDL_WINDOWEVENT_RESTORED, {{WM_SIZE, SIZE_RESTORED}}},
      {"maximised", SDL_WINDOWEVENT_MAXIMIZED, {{WM_SIZE, SIZE_MAXIMIZED}}},
      {"exposed", SDL_WINDOWEVENT_EXPOSED, {{WM_PAINT, 0}}},
      {"moved", SDL_WINDOWEVENT_MOVED, {}},
  };
  // Each case is drained before the next is pushed, so its messages can't merge with another's.
  for (const Case& c : cases) {
    PushWindowEvent(c.event);
    EXPECT_EQ(Kinds(Drain()), c.messages) << c.name;
  }
  PushWindowEvent(SDL_WINDOWEVENT_RESIZED, 800, 600);
  const std::vector<MSG> resized = Drain();
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0].message, WM_SIZE);
  // The width is in the low 16 bits and the height in the high 16: 600 * 65536 + 800 = 39322400.
  EXPECT_EQ(resized[0].lParam, (600 << 16) | 800);

  // Both events are waiting before the first PeekMessage, which must still hand out one message
  // and keep the other for the next call.
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  MSG msg;
  ASSERT_TRUE(platform::PeekMessage(msg));
  EXPECT_EQ(msg.message, WM_PAINT);
  ASSERT_TRUE(platform::PeekMessage(msg));
  EXPECT_EQ(msg.message, WM_ACTIVATE);
  EXPECT_EQ(msg.hwnd, window_);
  EXPECT_FALSE(platform::PeekMessage(msg));
}

TEST_F(WindowTest, CloseGivesOneDestroyAndQuitFollowsWhatWasQueued) {
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  // SDL sends a quit of its own after the last window closes. The pair must give a single
  // WM_DESTROY; a second would show up in the list compared at the end.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  MSG msg;
  ASSERT_TRUE(platform::PeekMessage(msg));
  EXPECT_EQ(msg.message, WM_DESTROY);
  PushText("a");
  // The text is still an SDL event when the quit is posted, yet its WM_CHAR must come out first.
  platform::PostQuitMessage(3);
  EXPECT_EQ(Kinds(Drain()), (std::vector<std::pair<UINT, WPARAM>>{{WM_CHAR, 97}, {WM_QUIT, 3}}));
}

TEST_F(WindowTest, TypedTextAndControlKeysBecomeCharacters) {
  // The UTF-8 text is "a", U+0411 and U+20AC. The Cyrillic letter arrives as 0xC1, its
  // Windows-1251 byte, and the euro sign gives no message.
  PushText("a\xD0\x91\xE2\x82\xAC");
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_BACKSPACE, SDL_KEYDOWN, 1);
  PushKey(SDLK_TAB);
  PushKey(SDLK_RETURN);
  PushKey(SDLK_KP_ENTER);
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_ESCAPE, SDL_KEYUP);
  PushKey(SDLK_LEFT);
  std::vector<WPARAM> codes;
  for (const MSG& m : Drain()) {
    EXPECT_EQ(m.message, WM_CHAR);
    codes.push_back(m.wParam);
  }
  // The held backspace gives a second 8, and both Enter keys give 13. The release of Escape and
  // the left arrow add nothing.
  EXPECT_EQ(codes, (std::vector<WPARAM>{97, 0xC1, 8, 8, 9, 13, 13, 27}));
}

TEST_F(WindowTest, InputEventsGoToTheSinkOnceRegistered) {
  PushKey(SDLK_a);
  // Takes the key press out of the queue, so that it can't reach the sink later and spoil the list
  // of types.
  Drain();
  EXPECT_TRUE(rawEvents.empty());

  platform::SetRawInputSink(RecordRaw);
  const Uint32 types[] = {SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
                          SDL_MOUSEWHEEL};
  for (Uint32 type : types) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
  // These events go to the sink alone and leave no window messages behind.
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(rawEvents, std::vector<Uint32>(std::begin(types), std::end(types)));
}

TEST_F(WindowTest, AFloodOfCharactersLeavesRoomForTheClose) {
  // PeekMessage runs on 8 of the 400 passes and takes one message each time, so characters pile up
  // far faster than they are read. How many survive is left open; the close must come last.
  for (int i = 0; i < 400; ++i) {
    PushText("x");
    MSG none;
    if (i % 50 == 0) (void)platform::PeekMessage(none);  // drains the events into the queue
  }
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  const std::vector<MSG> messages = Drain();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().message, WM_DESTROY);
}

TEST_F(WindowTest, AResizeDragLosesNeitherTheCloseNorTheQuit) {
  struct Case {
    const char* what;
    Uint32 closeEvent;  // SDL_QUIT stands for SIGINT and SIGTERM too
  };
  for (const Case& c : {Case{"close button", SDL_WINDOWEVENT}, Case{"quit request", SDL_QUIT}}) {
    // SetUp or the previous pass has left a window and its class behind, and the class can't be
    // registered twice.
    platform::CloseSystem();
    window_ = CreateTestWindow("TestClass", 320, 240, RecordingProc);
    ASSERT_NE(window_, nullptr);
    for (int i = 1; i <= 600; ++i) {
      PushWindowEvent(SDL_WINDOWEVENT_RESIZED, 320 + i, 240);
      PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
      MSG taken;
      if (i % 100 == 0) (void)platform::PeekMessage(taken);  // a frame now and then
    }
    if (c.closeEvent == SDL_QUIT) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    } else {
      PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    }
    // What is left of the drag is at most one size and one paint, then the close.
    const std::vector<MSG> messages = Drain();
    ASSERT_LE(messages.size(), 3u) << c.what;
    EXPECT_EQ(messages.back().message, WM_DESTROY) << c.what;
    const auto size = std::find_if(messages.begin(), messages.end(), [](const MSG& m) { return m.message == WM_SIZE; });
    ASSERT_NE(size, messages.end()) << c.what;
    // Sizes merge into the newest: the last of 600 steps is 320 + 600 = 920 wide.
    EXPECT_EQ(size->lParam, (240 << 16) | 920) << c.what;
  }
}

TEST_F(WindowTest, AnInactiveWindowWaitsForEventsInsteadOfSpinning) {
  platform::SetInactiveWait(40);
  MSG msg;
  const Uint64 activeStart = SDL_GetTicks64();
  EXPECT_FALSE(platform::PeekMessage(msg));
  // The limits leave room for timer error around the 40 ms wait: under 30 means no wait, 35 or
  // more means a full one.
  EXPECT_LT(SDL_GetTicks64() - activeStart, 30u);

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // The activation message has to be taken first, or the timed call below would return it at once.
  ASSERT_TRUE(platform::PeekMessage(msg));
  const Uint64 idleStart = SDL_GetTicks64();
  EXPECT_FALSE(platform::PeekMessage(msg));
  EXPECT_GE(SDL_GetTicks64() - idleStart, 35u);

  // A waiting message is handed out at once, even while inactive.
  PushText("ab");
  // This call brings both characters into the queue, so the timed one finds "b" already there.
  ASSERT_TRUE(platform::PeekMessage(msg));
  const Uint64 queuedStart = SDL_GetTicks64();
  ASSERT_TRUE(platform::PeekMessage(msg));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('b'));
  EXPECT_LT(SDL_GetTicks64() - queuedStart, 30u);
  platform::SetInactiveWait(0);
}

TEST(WindowIcon, TakesPixelsThatFillItsSizeExactly) {
  const std::vector<std::uint8_t> pixels(2 * 3 * 4, 0xFF);
  struct Case {
    int width, height;
    std::size_t bytes;
  };
  // 2 x 3 pixels of 4 bytes need exactly 24. Two negative sides also multiply to 24 and a zero
  // side matches 0 bytes, so the sides must be checked as well as the product.
  for (const Case& c : {Case{0, 3, 0}, Case{2, 0, 0}, Case{-2, -3, 24}, Case{2, 3, 23}, Case{3, 3, 24}, Case{2, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.bytes << " bytes");
    EXPECT_EQ(platform::CreateIcon(c.width, c.height, std::span(pixels).first(c.bytes)), nullptr);
  }
  EXPECT_NE(platform::CreateIcon(2, 3, pixels), nullptr);
  platform::CloseSystem();
}

TEST(WindowIcon, APictureFilesPixelsGoOnTheClassWindow) {
  std::ifstream in(std::string(SKYVARRE_GAME_DATA_DIR) + "/Data/Textures/icon.png", std::ios::binary);
  // A file that can't be opened gives an empty vector here, not an error.
  const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
  gpu::DecodedImage picture;
  ASSERT_TRUE(gpu::DecodeImage(png, &picture));
  HICON icon = platform::CreateIcon(picture.width, picture.height, picture.pixels);
  ASSERT_NE(icon, nullptr);
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.lpszClassName = "IconClass";
  windowClass.hIcon = icon;
  ASSERT_TRUE(platform::RegisterClass(windowClass));
  EXPECT_NE(platform::CreateWindow("IconClass", "icon", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 64, 48), nullptr);
  platform::CloseSystem();
}

// The software rasteriser's thread count that the GL driver reads when it loads: one per core, at
// most four, unless the user set a count.
TEST(RasteriserThreads, OnePerCoreAtMostFourUnlessTheUserSetACount) {
  struct Case {
    const char* userCount;  // nullptr: none set
    int cores;
    const char* expected;
  };
  const char* const before = std::getenv("LP_NUM_THREADS");
  // Copied because setenv and unsetenv may invalidate the pointer from getenv; from here on it is
  // only compared with null.
  const std::string saved = before != nullptr ? before : "";
  // Zero cores still gives one thread. A count set by the user stands even above four, as with 7.
  for (const Case& c : {Case{nullptr, 1, "1"}, Case{nullptr, 3, "3"}, Case{nullptr, 4, "4"}, Case{nullptr, 15, "4"},
                        Case{nullptr, 0, "1"}, Case{"7", 15, "7"}, Case{"1", 2, "1"}}) {
    if (c.userCount != nullptr) {
      setenv("LP_NUM_THREADS", c.userCount, 1);
    } else {
      // Without this the count from the previous pass would pass for the user's, and 3 cores would
      // give "1".
      unsetenv("LP_NUM_THREADS");
    }
    platform::SetRasteriserThreads(c.cores);
    const char* threads = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(threads, nullptr);
    EXPECT_STREQ(threads, c.expected) << c.cores << " cores";
  }
  if (before != nullptr) {
    setenv("LP_NUM_THREADS", saved.c_str(), 1);
  } else {
    // A variable that was not set before is removed again, since an empty value would still count
    // as set.
    unsetenv("LP_NUM_THREADS");
  }
}
