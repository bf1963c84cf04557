#pragma once
// Process-wide values written by the application shell.
#include <cstdint>

extern std::uint8_t AppActive;  // the main window is active
extern float DeltaTime;         // the last frame's duration in seconds
extern float ElapsedTime;       // running sum of DeltaTime since start-up
