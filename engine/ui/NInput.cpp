/*
 * Turns the state of the keyboard and mouse into bus commands and keeps the cursor position.
 * Update first applies the "input" commands to the cursor, then adds the mouse motion, posts
 * wheel, buttons and move, and last reads and posts the keys. Presses and releases are found by
 * comparing with the state kept from the previous read, in buttons_ and previousKeys_. Both
 * devices must exist, so Init has to succeed before Update does anything.
 */
#include "engine/ui/NInput.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/BusNames.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/Trace.h"
#include "engine/ui/CommandNumbers.h"
#include "platform/input/InputDevices.h"

CNInput::~CNInput() { Release(); }

HRESULT CNInput::Init(HINSTANCE /*instance*/, HWND /*window*/) {
  HRESULT hr = platform::CreateInputDevices();
  if (FAILED(hr)) return ReportError(hr, "NINPUT");
  keyboard_ = &platform::SystemKeyboard();
  hr = keyboard_->Acquire();
  if (FAILED(hr)) return ReportError(hr, "NINPUT");
  mouse_ = &platform::SystemMouse();
  hr = mouse_->Acquire();
  if (FAILED(hr)) return ReportError(hr, "NINPUT");
  return S_OK;
}

void CNInput::Release() {
  // Either pointer is enough, because an Init that failed halfway may have set only the keyboard.
  // A second call, such as the destructor's after an explicit Release, does nothing.
  if (keyboard_ == nullptr && mouse_ == nullptr) return;
  platform::ReleaseInputDevices();
  keyboard_ = nullptr;
  mouse_ = nullptr;
}

HRESULT CNInput::UpdateAcquire() {
  if (mouse_ == nullptr || keyboard_ == nullptr) return S_OK;
  if (AppActive) {
    (void)mouse_->Acquire();
    (void)keyboard_->Acquire();
  } else {
    (void)mouse_->Unacquire();
    (void)keyboard_->Unacquire();
  }
  return S_OK;
}

HRESULT CNInput::Update() {
  // While the application is inactive nothing is read, so buttons_ and keys_ keep their last
  // values.
  if (!AppActive || mouse_ == nullptr || keyboard_ == nullptr) return S_OK;
  (void)UpdateAcquire();
  ReadInputCommands();

  platform::MouseState state;
  const HRESULT read = mouse_->GetState(state);
  if (read == DIERR_INPUTLOST) {
    (void)UpdateAcquire();
    return E_FAIL;
  }
  if (FAILED(read)) {
    // A device that cannot be read gives no motion and keeps its buttons.
    state = platform::MouseState{};
    // Rebuilt from buttons_, so PostButtons sees no change and posts no false release.
    for (int i = 0; i < 3; ++i) state.buttons[i] = buttons_[i] ? platform::KeyDownBit : 0;
  }

  if (state.dz != 0) {
    char wheel[16];
    std::snprintf(wheel, sizeof wheel, "%d", static_cast<int>(state.dz));
    CommandManager.Post(bus::kMouseChannel, bus::kWheel, wheel, 0);
  }
  // Taken after the "input" commands, so a position set by command posts a move only if MoveCursor
  // then changes it.
  const int oldX = cursorX_;
  const int oldY = cursorY_;
  MoveCursor(state);
  char position[32];
  std::snprintf(position, sizeof position, "%d,%d", cursorX_, cursorY_);
  PostButtons(state, position);
  if (cursorX_ != oldX || cursorY_ != oldY) CommandManager.Post(bus::kMouseChannel, bus::kMove, position, 0);

  // Saved before the read, both to find releases and to restore keys_ if the read fails.
  std::copy(std::begin(keys_), std::end(keys_), std::begin(previousKeys_));
  const HRESULT keys = keyboard_->GetState(keys_);
  if (keys == DIERR_INPUTLOST) {
    (void)keyboard_->Acquire();
    return S_OK;
  }
  if (FAILED(keys)) std::copy(std::begin(previousKeys_), std::end(previousKeys_), std::begin(keys_));
  PostKeys();
  return S_OK;
}

void CNInput::ReadInputCommands() {
  std::vector<Command>* commands = CommandManager.Get(bus::kInputChannel);
  if (commands == nullptr) return;
  for (const Command& entry : *commands) {
    if (entry.command == bus::kSetCoords) {
      int position[2];
      // With fewer than two numbers part of position would be unset, so the command is skipped.
      if (ReadCommandNumbers(entry.parameter, position, 2) < 2) continue;
      cursorX_ = position[0];
      cursorY_ = position[1];
    } else if (entry.command == bus::kSaveCoords) {
      saved_ = true;
      savedX_ = cursorX_;
      savedY_ = cursorY_;
    } else if (entry.command == bus::kRestoreCoords && saved_) {
      cursorX_ = savedX_;
      cursorY_ = savedY_;
      // A saved position serves one restore; a further restore does nothing until the next save.
      saved_ = false;
    }
  }
}

int MoveCursorAxis(int cursor, float motion, int size) {
  // Far beyond any screen, so that a huge "set_coords" cannot overflow the conversion.
  constexpr float Far = 1.0e9f;
  const float s = std::clamp(static_cast<float>(cursor) + motion, -Far, Far);
  // With size 800, cursor 790 and motion 15.5 give 805.5, clamped to 799; cursor 10 and motion
  // -3.5 give 6. A cursor set to 900 stays there without motion, and the next motion to the right
  // brings it to 799.
  if (motion <= 0.0f) return s <= 0.0f ? 0 : static_cast<int>(s);
  const int limit = size - 1;
  return static_cast<float>(limit) <= s ? limit : static_cast<int>(s);
}

float CursorMotionScale() { return 1.0f + Config.Mouse; }

void CNInput::MoveCursor(const platform::MouseState& state) {
  const float factor = CursorMotionScale();
  cursorX_ = MoveCursorAxis(cursorX_, static_cast<float>(state.dx) * factor, Config.ScreenWidth);
  cursorY_ = MoveCursorAxis(cursorY_, static_cast<float>(state.dy) * factor, Config.ScreenHeight);
}

void CNInput::PostButtons(const platform::MouseState& state, const char* position) {
  for (int button = 0; button < 3; ++button) {
    char parameter[40];
    std::snprintf(parameter, sizeof parameter, "%d,%s", button, position);
    const bool down = (state.buttons[button] & platform::KeyDownBit) != 0;
    // Button 0 repeats "down" while held (the gravity beam); the others post the press once.
    if (down && (button == 0 || !buttons_[button])) CommandManager.Post(bus::kMouseChannel, bus::kButtonDown, parameter, 0);
    if (!down && buttons_[button]) CommandManager.Post(bus::kMouseChannel, bus::kButtonUp, parameter, 0);
    // Updated last, since both tests above need the button's previous state.
    buttons_[button] = down;
  }
}

void CNInput::PostKeys() {
  for (int code = 0; code < 256; ++code) {
    const bool down = (keys_[code] & platform::KeyDownBit) != 0;
    const bool wasDown = (previousKeys_[code] & platform::KeyDownBit) != 0;
    // A held key posts "down" in each frame and a released one posts "up" once; a key up in both
    // reads posts nothing.
    if (!down && !wasDown) continue;
    const std::string& action = GetActionForKey(static_cast<std::uint8_t>(code));
    if (!action.empty()) CommandManager.Post(bus::kKeyboardChannel, action, down ? bus::kKeyDown : bus::kKeyUp, 0);
  }
}

bool CNInput::IsKeyDown(int code) const {
  return code >= 0 && code < 256 && (keys_[code] & platform::KeyDownBit) != 0;
}

void CNInput::GetMousePosition(int* x, int* y) const {
  *x = cursorX_;
  *y = cursorY_;
}

// Neither clamps nor posts a move; the next mouse motion starts from this position.
void CNInput::SetMousePosition(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
}
