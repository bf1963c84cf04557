/*
 * Start values before the shell's first update: active, with no time passed.
 */
#include "engine/core/AppState.h"

std::uint8_t AppActive = 1;
float DeltaTime = 0.0f;
float ElapsedTime = 0.0f;
