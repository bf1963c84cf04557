/*
 * Translates SDL events into calls on the system keyboard and mouse. The message pump calls
 * HandleInputEvent once ConnectInputEvents has registered it, and that function sorts events by
 * type, converting key codes, button numbers and wheel steps on the way. Window focus events go to
 * SetInputFocus, which affects both devices.
 */
#include "platform/input/InputEvents.h"

#include "platform/input/InputDevices.h"
#include "platform/input/ScancodeTable.h"
#include "platform/system/RawInput.h"

namespace platform {
namespace {
// DirectInput's button order is left, right, middle, then the first extra button; SDL's is left,
// middle, right, extra.
int DirectInputButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
  }
}

void HandleKey(const SDL_KeyboardEvent& key) {
  const std::uint8_t code = DirectInputKeyCode(key.keysym.scancode);
  // Without this test, keys unknown to the table would all set key byte 0.
  if (code != 0) SystemKeyboard().SetKey(code, key.state == SDL_PRESSED);
}

void HandleWheel(const SDL_MouseWheelEvent& wheel) {
  // A flipped event has its sign reversed: y = -2 becomes 2 notches and adds 240 to dz.
  const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  SystemMouse().AddMotion(0, 0, notches * WheelUnitsPerNotch);
}
}  // namespace

void HandleInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_MOUSEMOTION: SystemMouse().AddMotion(event.motion.xrel, event.motion.yrel, 0); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Buttons without a mapping arrive as -1, which SetButton ignores.
      SystemMouse().SetButton(DirectInputButton(event.button.button), event.button.state == SDL_PRESSED);
      break;
    case SDL_MOUSEWHEEL: HandleWheel(event.wheel); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetInputFocus(false);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetInputFocus(true);
      break;
    default: break;
  }
}

void ConnectInputEvents() { SetRawInputSink(&HandleInputEvent); }

void DisconnectInputEvents() { SetRawInputSink(nullptr); }

}  // namespace platform
