#pragma once
// Where the message pump hands the window's keyboard, mouse and focus events to the input devices.
#include <SDL_events.h>

namespace platform {
void HandleInputEvent(const SDL_Event& event);
// Registers HandleInputEvent with the message pump, or takes it away.
void ConnectInputEvents();
void DisconnectInputEvents();
}  // namespace platform
