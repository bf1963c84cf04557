/*
 * Drives the keyboard and mouse devices with hand-made SDL events and checks what a game polling
 * them would read. Most tests pass events straight to HandleInputEvent and then read through
 * GetState; the last two push them on the SDL queue and let PeekMessage deliver them. The devices
 * are reached through SystemKeyboard and SystemMouse and outlive a single test, so the fixture
 * resets them before each one. A device has to be acquired before it can be read, and losing the
 * focus takes that away.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/InputDevices.h"
#include "platform/input/InputEvents.h"
#include "platform/input/ScancodeTable.h"
#include "platform/system/Window.h"

namespace {
using platform::SystemKeyboard;
using platform::SystemMouse;

// The event starts zeroed and gets only the fields set here. It carries the scancode, the physical
// position of the key, and no layout-dependent key symbol.
SDL_Event Key(SDL_Scancode scancode, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  return event;
}

SDL_Event Button(Uint8 button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.button = button;
  return event;
}

// Only the relative movement is filled in; the absolute position stays 0.
SDL_Event Motion(int dx, int dy) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  return event;
}

// With flipped set, y keeps its sign and only the direction field tells the reader to reverse it.
SDL_Event Wheel(int notches, bool flipped) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = notches;
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return event;
}

SDL_Event Focus(bool gained) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  return event;
}

// Starts each test with the focus held, both devices acquired and no input left over.
class InputDevices : public testing::Test {
 protected:
  void SetUp() override {
    // Losing the focus first discards keys and motion from an earlier test and takes the devices
    // away. Without it, Acquire could answer S_FALSE for a device that is still acquired, and the
    // assertions below would fail.
    platform::HandleInputEvent(Focus(false));
    platform::HandleInputEvent(Focus(true));
    ASSERT_EQ(SystemKeyboard().Acquire(), S_OK);
    ASSERT_EQ(SystemMouse().Acquire(), S_OK);
  }
  // Reading uses up the summed motion and wheel, so a test that checks several fields of one
  // reading must keep the returned state instead of calling this again.
  platform::MouseState ReadMouse() {
    platform::MouseState state;
    EXPECT_EQ(SystemMouse().GetState(state), S_OK);
    return state;
  }
  // The index is a byte, so it cannot run past the 256 entries.
  std::uint8_t KeyState(std::uint8_t code) {
    std::uint8_t keys[256];
    EXPECT_EQ(SystemKeyboard().GetState(keys), S_OK);
    return keys[code];
  }
};
}  // namespace

// Keys that share a base code are told apart by the high bit: left control is 0x1D and right
// control is 0x1D + 0x80 = 0x9D. Keys without a code give 0, and so does SDL_NUM_SCANCODES, which
// lies one past the last valid scancode.
TEST(ScancodeTable, GivesPhysicalDirectInputCodes) {
  struct Case { SDL_Scancode scancode; int code; };
  const Case cases[] = {{SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_A, 0x1E},
                        {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_LCTRL, 0x1D},
                        {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_KP_ENTER, 0x9C},
                        {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
                        {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_LEFT, 0xCB},
                        {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_HOME, 0xC7},
                        {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_F11, 0x57},
                        {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_KP_0, 0x52},
                        {SDL_SCANCODE_LANG1, 0}, {SDL_SCANCODE_UNKNOWN, 0},
                        {SDL_NUM_SCANCODES, 0}};
  for (const Case& c : cases) EXPECT_EQ(platform::DirectInputKeyCode(c.scancode), c.code) << c.scancode;
}

TEST_F(InputDevices, KeysFollowTheirEventsAndUnmappedKeysAreDropped) {
  platform::HandleInputEvent(Key(SDL_SCANCODE_SPACE, true));
  // LANG1 maps to code 0. It has to be dropped, or the press would show up in byte 0 of the key
  // array.
  platform::HandleInputEvent(Key(SDL_SCANCODE_LANG1, true));
  EXPECT_EQ(KeyState(0x39), platform::KeyDownBit);
  EXPECT_EQ(KeyState(0x00), 0);
  platform::HandleInputEvent(Key(SDL_SCANCODE_SPACE, false));
  EXPECT_EQ(KeyState(0x39), 0);
}

TEST_F(InputDevices, MouseMotionAndWheelAreSummedUntilRead) {
  platform::HandleInputEvent(Motion(3, -4));
  platform::HandleInputEvent(Motion(2, 1));
  platform::HandleInputEvent(Wheel(2, false));
  // A flipped wheel counts backwards, so 2 - 1 leaves one notch, which reads as 120. The motion
  // adds up to 3 + 2 = 5 and -4 + 1 = -3.
  platform::HandleInputEvent(Wheel(1, true));
  const platform::MouseState first = ReadMouse();
  EXPECT_EQ(first.dx, 5);
  EXPECT_EQ(first.dy, -3);
  EXPECT_EQ(first.dz, 120);
  const platform::MouseState second = ReadMouse();
  EXPECT_EQ(second.dx, 0);
  EXPECT_EQ(second.dz, 0);
}

TEST_F(InputDevices, ButtonsComeInDirectInputOrder) {
  struct Case { Uint8 sdl; int index; };
  // SDL numbers the middle button before the right one, while the button array has the right one
  // at 1 and the middle one at 2, so the SDL number cannot simply be reduced by one.
  const Case cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, 3}};
  for (const Case& c : cases) {
    platform::HandleInputEvent(Button(c.sdl, true));
    const platform::MouseState down = ReadMouse();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(down.buttons[i] != 0, i == c.index) << int(c.sdl) << " byte " << i;
    platform::HandleInputEvent(Button(c.sdl, false));
    // The press was already read above, so the release shows at once. An unread press would still
    // read as down here, as the next test checks.
    EXPECT_EQ(ReadMouse().buttons[c.index], 0);
  }
}

TEST_F(InputDevices, AClickShorterThanAFrameReadsDownOnce) {
  // Both events arrive before any read. The press is held for one reading so that a game polling
  // once per frame does not miss the click.
  platform::HandleInputEvent(Button(SDL_BUTTON_LEFT, true));
  platform::HandleInputEvent(Button(SDL_BUTTON_LEFT, false));
  EXPECT_EQ(ReadMouse().buttons[0], platform::KeyDownBit);
  EXPECT_EQ(ReadMouse().buttons[0], 0);
}

TEST_F(InputDevices, LosingTheFocusTakesTheDevicesAway) {
  platform::HandleInputEvent(Key(SDL_SCANCODE_A, true));
  platform::HandleInputEvent(Button(SDL_BUTTON_LEFT, true));
  platform::HandleInputEvent(Focus(false));
  std::uint8_t keys[256];
  platform::MouseState state;
  // A device lost with the focus answers DIERR_INPUTLOST, unlike one given up through Unacquire,
  // which answers DIERR_NOTACQUIRED. A caller can tell from this whether to acquire again.
  EXPECT_EQ(SystemKeyboard().GetState(keys), DIERR_INPUTLOST);
  EXPECT_EQ(SystemMouse().GetState(state), DIERR_INPUTLOST);
  EXPECT_EQ(SystemMouse().Acquire(), DIERR_OTHERAPPHASPRIO);
  platform::HandleInputEvent(Motion(7, 7));  // not counted while the window is in the background

  // Regaining the focus does not acquire the devices by itself; each needs its own Acquire. A
  // second Acquire succeeds with S_FALSE because nothing changes.
  platform::HandleInputEvent(Focus(true));
  EXPECT_EQ(SystemKeyboard().Acquire(), S_OK);
  EXPECT_EQ(SystemMouse().Acquire(), S_OK);
  EXPECT_EQ(SystemMouse().Acquire(), S_FALSE);
  EXPECT_EQ(KeyState(0x1E), 0);  // what was held is forgotten
  const platform::MouseState after = ReadMouse();
  EXPECT_EQ(after.buttons[0], 0);
  EXPECT_EQ(after.dx, 0);
}

TEST_F(InputDevices, AnUnacquiredDeviceCannotBeRead) {
  ASSERT_EQ(SystemMouse().Unacquire(), S_OK);
  platform::MouseState state;
  EXPECT_EQ(SystemMouse().GetState(state), DIERR_NOTACQUIRED);
  EXPECT_EQ(SystemMouse().Unacquire(), S_FALSE);
}

TEST_F(InputDevices, ThePumpHandsTheWindowsEventsToTheDevices) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  // This connects the devices to the message pump. Events pushed on the queue reach them only
  // between this call and ReleaseInputDevices.
  ASSERT_EQ(platform::CreateInputDevices(), S_OK);
  SDL_Event key = Key(SDL_SCANCODE_RETURN, true);
  SDL_PushEvent(&key);
  MSG message;
  // The call returns no message but still takes the key off the queue and hands it to the
  // keyboard, which the next line reads.
  EXPECT_FALSE(platform::PeekMessage(message)) << "a key is no window message";
  EXPECT_EQ(KeyState(0x1C), platform::KeyDownBit);

  SDL_Event focus = Focus(false);
  SDL_PushEvent(&focus);
  // A focus change does both: it comes out as a window message and it reaches the devices.
  EXPECT_TRUE(platform::PeekMessage(message));
  std::uint8_t keys[256];
  EXPECT_EQ(SystemKeyboard().GetState(keys), DIERR_INPUTLOST);
  platform::ReleaseInputDevices();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(InputDevices, ReleasedDevicesAreAsNewAndHearNoMoreEvents) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  ASSERT_EQ(platform::CreateInputDevices(), S_OK);
  platform::HandleInputEvent(Key(SDL_SCANCODE_SPACE, true));
  platform::HandleInputEvent(Button(SDL_BUTTON_LEFT, true));
  // The focus is left lost on purpose, so that the release has to restore it as well as clear the
  // key and the button.
  platform::HandleInputEvent(Focus(false));  // the window went without regaining the focus
  platform::ReleaseInputDevices();

  // The release puts the focus back to held, so Acquire works below without a focus event.
  EXPECT_TRUE(platform::HasInputFocus());
  EXPECT_EQ(SystemKeyboard().Acquire(), S_OK);
  EXPECT_EQ(SystemMouse().Acquire(), S_OK);
  SDL_Event key = Key(SDL_SCANCODE_RETURN, true);
  SDL_PushEvent(&key);
  MSG message;
  EXPECT_FALSE(platform::PeekMessage(message)) << "a key is no window message";
  EXPECT_EQ(KeyState(0x1C), 0) << "no longer connected to the pump";
  EXPECT_EQ(KeyState(0x39), 0);
  EXPECT_EQ(ReadMouse().buttons[0], 0);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
