#pragma once
// The program: it builds the whole game, so it sits above every layer of it.
#include "platform/system/Window.h"

// Start-up, the frame loop, shutdown and the companion launches. Returns 0.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, char* commandLine, int showCommand);
