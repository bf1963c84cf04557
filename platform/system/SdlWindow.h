#pragma once
// Platform-internal: the SDL window behind the main window, for the modules that draw to it or
// read input from it. Null before CreateWindow and after CloseSystem.
#include <SDL.h>

namespace platform {
SDL_Window* MainSdlWindow();
}
