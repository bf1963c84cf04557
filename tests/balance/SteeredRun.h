#pragma once
// A level played headless in a copy of the game folder, the test's own hands at the controls.
#include <functional>
#include <string>

#include "tools/harness/LevelPlay.h"

namespace balance_test {
inline constexpr float kDt = 1.0f / 60.0f;

// Writes settings as the settings file, starts the level, then calls steer before every later
// frame until it returns false, which ends the run (after at most 600 frames).
void RunSteered(const harness::LevelStart& start, const std::string& settings, const std::function<bool()>& steer);
}  // namespace balance_test
