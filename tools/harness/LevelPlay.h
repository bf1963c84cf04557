#pragma once
// Starting a level the way the game does once its loading screen is revealed, and a per-frame
// account of the battle as one JSON line, for tests and tools/autoplay.
#include <cstdio>

namespace harness {
struct LevelStart {
  int level = 0;
  int difficulty = 0;  // 0 novice to 3 superman
  bool twoPlayers = false;
};

// The run values a new game at the difficulty starts with (the menu's limits, then the difficulty
// screen's), then "change_game_mode" "in_game2" "1", which the frame reads in this very frame.
// Call it at the start of a frame.
void StartLevel(const LevelStart& start);

// {"frame":..,"level":..,...}: the level, score and coins, each player's lives, form and state, the
// counts of enemies, bullets, bonuses and wrecks, the boss bar, the time scale and the level end.
void PrintLevelReport(std::FILE* out, int frame);
}  // namespace harness
