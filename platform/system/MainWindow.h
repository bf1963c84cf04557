#pragma once
// Platform-internal: the one main window record shared by window creation and the pump.
#include <SDL.h>

#include "platform/system/Window.h"

struct HWND__ {
  SDL_Window* sdl = nullptr;
  WNDPROC procedure = nullptr;
};

namespace platform::detail {
// Null while no window exists.
HWND MainWindowHandle();
// Forgets queued messages and the window's activity, for a new window.
void ResetMessagePump();
}  // namespace platform::detail
