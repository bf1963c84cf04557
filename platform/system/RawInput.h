#pragma once
// Platform-internal: keyboard, mouse and window events go to one sink, the input devices' state; the
// pump drops them while no sink is registered.
#include <SDL.h>

namespace platform {
using RawInputSink = void (*)(const SDL_Event& event);
// Null unregisters.
void SetRawInputSink(RawInputSink sink);
}
