#pragma once
// The system keyboard and mouse as the engine reads them: immediate states in DirectInput's shape
// (256 key bytes by DirectInput key code, relative mouse motion, four button bytes, wheel units of
// 120 per notch), with foreground acquisition that is lost when the window loses the focus.
#include <cstdint>

#include "platform/system/HResult.h"

namespace platform {

constexpr std::uint8_t KeyDownBit = 0x80;
constexpr std::int32_t WheelUnitsPerNotch = 120;

// Motion since the previous read; a button byte has bit 0x80 while the button is down.
struct MouseState {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  std::int32_t dz = 0;
  std::uint8_t buttons[4] = {0, 0, 0, 0};
};

// A device is read only while acquired. Acquiring needs the window's focus; losing the focus takes
// the device away, and the next read reports DIERR_INPUTLOST until it is acquired again.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  [[nodiscard]] HRESULT Acquire();
  [[nodiscard]] HRESULT Unacquire();
  bool IsAcquired() const { return acquired_; }
  // The window lost the focus: the device is taken away and forgets what was held.
  void LoseFocus();
  // Unacquired, nothing held, not lost: as before the first use.
  void Release();

 protected:
  [[nodiscard]] HRESULT ReadStatus() const;

 private:
  virtual void OnAcquireChanged(bool acquired) = 0;
  virtual void ReleaseAll() = 0;
  bool acquired_ = false;
  bool lost_ = false;
};

class KeyboardDevice final : public InputDevice {
 public:
  [[nodiscard]] HRESULT GetState(std::uint8_t (&keys)[256]);
  void SetKey(std::uint8_t code, bool down);

 private:
  void OnAcquireChanged(bool) override {}
  void ReleaseAll() override;
  std::uint8_t keys_[256] = {};
};

class MouseDevice final : public InputDevice {
 public:
  [[nodiscard]] HRESULT GetState(MouseState& state);
  void AddMotion(std::int32_t dx, std::int32_t dy, std::int32_t dz);
  void SetButton(int button, bool down);

 private:
  void OnAcquireChanged(bool acquired) override;
  void ReleaseAll() override;
  MouseState pending_;
  bool down_[4] = {};
  bool pressedSinceRead_[4] = {};
};

// The two system devices; they receive the window's keyboard and mouse events from the message pump.
KeyboardDevice& SystemKeyboard();
MouseDevice& SystemMouse();

// Connects the devices to the message pump. Safe to call again.
[[nodiscard]] HRESULT CreateInputDevices();
// Disconnects and releases both devices and forgets the focus, so that the next window's
// application starts with devices as new.
void ReleaseInputDevices();

// Focus changes of the window; a lost focus takes both devices away.
void SetInputFocus(bool focused);
bool HasInputFocus();

}  // namespace platform
