/*
 * Keeps keyboard and mouse state between the events that change it and the reads that fetch it.
 * SetKey, AddMotion and SetButton record events as they arrive, and GetState copies the result out
 * while the device is acquired. Both devices share one focus flag: without it Acquire fails, and
 * losing it clears what was held and marks an acquired device as lost. A lost device stays so
 * until Acquire succeeds or Release resets it.
 */
#include "platform/input/InputDevices.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "platform/input/InputEvents.h"

namespace platform {
namespace {
// The window starts shown and focused; the pump reports every later change.
bool focused = true;
}  // namespace

void SetInputFocus(bool focus) {
  focused = focus;
  if (!focus) {
    SystemKeyboard().LoseFocus();
    SystemMouse().LoseFocus();
  }
}

bool HasInputFocus() { return focused; }

HRESULT InputDevice::Acquire() {
  if (!focused) return DIERR_OTHERAPPHASPRIO;
  if (acquired_) return S_FALSE;
  acquired_ = true;
  lost_ = false;
  OnAcquireChanged(true);
  return S_OK;
}

HRESULT InputDevice::Unacquire() {
  if (!acquired_) return S_FALSE;
  acquired_ = false;
  OnAcquireChanged(false);
  return S_OK;
}

void InputDevice::LoseFocus() {
  // Clears even an unacquired device, since SetKey and SetButton record held keys and buttons
  // without acquisition.
  ReleaseAll();
  if (!acquired_) return;
  acquired_ = false;
  lost_ = true;
  OnAcquireChanged(false);
}

void InputDevice::Release() {
  ReleaseAll();
  (void)Unacquire();
  // Unacquire leaves this flag alone, so a device lost earlier would still report DIERR_INPUTLOST
  // without this line.
  lost_ = false;
}

HRESULT InputDevice::ReadStatus() const {
  if (lost_) return DIERR_INPUTLOST;
  return acquired_ ? S_OK : DIERR_NOTACQUIRED;
}

HRESULT KeyboardDevice::GetState(std::uint8_t (&keys)[256]) {
  const HRESULT status = ReadStatus();
  if (FAILED(status)) return status;
  std::copy(std::begin(keys_), std::end(keys_), std::begin(keys));
  return S_OK;
}

void KeyboardDevice::SetKey(std::uint8_t code, bool down) { keys_[code] = down ? KeyDownBit : 0; }

void KeyboardDevice::ReleaseAll() { std::fill(std::begin(keys_), std::end(keys_), 0); }

HRESULT MouseDevice::GetState(MouseState& state) {
  const HRESULT status = ReadStatus();
  if (FAILED(status)) return status;
  state = pending_;
  // A click shorter than one frame (a touchpad tap) still reads as down once, then as up.
  for (int i = 0; i < 4; ++i) {
    state.buttons[i] = (down_[i] || pressedSinceRead_[i]) ? KeyDownBit : 0;
    pressedSinceRead_[i] = false;
  }
  // Reading consumes the motion: a second read with no event between gives zero motion but the
  // same held buttons.
  pending_ = MouseState{};
  return S_OK;
}

void MouseDevice::AddMotion(std::int32_t dx, std::int32_t dy, std::int32_t dz) {
  // Motion made while unacquired is dropped, so the first read after acquiring doesn't jump.
  if (!IsAcquired()) return;
  pending_.dx += dx;
  pending_.dy += dy;
  pending_.dz += dz;
}

void MouseDevice::SetButton(int button, bool down) {
  if (button < 0 || button > 3) return;
  down_[button] = down;
  // A press and release between two reads leave down_ false but this flag true, so the next read
  // gives 0x80 and the one after gives 0.
  if (down && IsAcquired()) pressedSinceRead_[button] = true;
}

void MouseDevice::OnAcquireChanged(bool acquired) {
  pending_ = MouseState{};
  // Relative mode hides the system cursor and gives unaccelerated counts; drivers without it
  // (offscreen) still deliver the motion events.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(acquired ? SDL_TRUE : SDL_FALSE);
}

void MouseDevice::ReleaseAll() {
  pending_ = MouseState{};
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(pressedSinceRead_), std::end(pressedSinceRead_), false);
}

KeyboardDevice& SystemKeyboard() {
  static KeyboardDevice keyboard;
  return keyboard;
}

MouseDevice& SystemMouse() {
  static MouseDevice mouse;
  return mouse;
}

HRESULT CreateInputDevices() {
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
  ConnectInputEvents();
  return S_OK;
}

void ReleaseInputDevices() {
  DisconnectInputEvents();
  SystemKeyboard().Release();
  SystemMouse().Release();
  focused = true;
}

}  // namespace platform
