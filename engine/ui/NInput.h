#pragma once
// The keyboard and the mouse, read once per frame and posted on the command bus: "mouse" wheel,
// buttons and moves, "keyboard" <action> down/up through the action bindings. Holds the system's
// one cursor position, clamped to the screen and moved by the "input" commands.
#include <cstdint>
#include <map>
#include <string>

#include "engine/ui/KeyBinding.h"
#include "platform/system/HResult.h"
#include "platform/system/Window.h"

namespace platform {
class KeyboardDevice;
class MouseDevice;
struct MouseState;
}  // namespace platform

// The cursor moves by the mouse's motion in device counts times this scale, set by the mouse speed
// in the options.
float CursorMotionScale();
// One axis of the cursor after a scaled motion: clamped to the screen only on the side the motion
// moves toward, the fraction of a pixel dropped.
int MoveCursorAxis(int cursor, float motion, int size);

class CNInput {
 public:
  CNInput() = default;
  virtual ~CNInput();
  CNInput(const CNInput&) = delete;
  CNInput& operator=(const CNInput&) = delete;

  [[nodiscard]] HRESULT Init(HINSTANCE instance, HWND window);
  void Release();
  // Acquires both devices while the application is active, unacquires them otherwise.
  [[nodiscard]] HRESULT UpdateAcquire();
  // S_OK, or E_FAIL in a frame in which the mouse was lost (nothing is posted then).
  [[nodiscard]] HRESULT Update();

  bool IsKeyDown(int code) const;
  bool IsButton0Down() const { return buttons_[0]; }
  bool IsButton1Down() const { return buttons_[1]; }
  bool IsButton2Down() const { return buttons_[2]; }
  bool IsButton0Up() const { return !buttons_[0]; }
  bool IsButton1Up() const { return !buttons_[1]; }
  bool IsButton2Up() const { return !buttons_[2]; }
  void GetMousePosition(int* x, int* y) const;
  void SetMousePosition(int x, int y);

  // Action bindings ("Data\zevlin.act"): the reader's negative code leaves the bindings unchanged.
  [[nodiscard]] HRESULT LoadActions(const std::string& path);
  // The alphabetically first action bound to code, or "". Valid until the next call.
  const std::string& GetActionForKey(std::uint8_t code);
  // Rebinds an existing action; the first other action on that key loses it.
  void SetActionKey(const std::string& action, std::uint8_t code);
  const std::map<std::string, KeyBinding>& GetActions() const { return actions_; }

 private:
  void ReadInputCommands();
  void MoveCursor(const platform::MouseState& state);
  void PostButtons(const platform::MouseState& state, const char* position);
  void PostKeys();

  platform::KeyboardDevice* keyboard_ = nullptr;
  platform::MouseDevice* mouse_ = nullptr;
  bool buttons_[3] = {false, false, false};
  int cursorX_ = 0;
  int cursorY_ = 0;
  std::uint8_t keys_[256] = {};
  std::uint8_t previousKeys_[256] = {};
  std::map<std::string, KeyBinding> actions_;
  std::string actionResult_;
  bool saved_ = false;
  int savedX_ = 0;
  int savedY_ = 0;
};
