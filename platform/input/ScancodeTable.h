#pragma once
// DirectInput key codes of SDL's physical scancodes: the key at the place of "Q" is 0x10 whatever
// the keyboard layout.
#include <SDL_scancode.h>

#include <cstdint>

namespace platform {
// 0 for a scancode that has no DirectInput key (0 is no key's code).
std::uint8_t DirectInputKeyCode(SDL_Scancode scancode);
}  // namespace platform
