#pragma once
// One level played headless by the automated pilots, and its account as one row.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/harness/LevelPlay.h"

namespace balance {
enum class Outcome { Ended, GameOver, TimeUp };

struct RunRow {
  harness::LevelStart start;
  double seconds = 0.0;  // of the level's world time, from its first frame to its end
  std::array<int, 2> deaths{};  // ships lost by player 1 and by player 2
  Outcome outcome = Outcome::TimeUp;
  int coins = 0;  // earned in the level
  int score = 0;
  bool bossSeen = false;
  bool bossDefeated = false;
};

struct RunLimits {
  double maxSeconds = 300.0;  // a level not over by then ends as TimeUp
  double frameSeconds = 1.0 / 60.0;
  // The random generator restarts from this seed as the level starts; without one the level runs
  // on whatever the game's start left in it.
  std::optional<std::uint32_t> seed;
};

// Plays the level in a copy of the game folder gameData, without help pages.
RunRow PlayLevel(const std::filesystem::path& gameData, const harness::LevelStart& start, const RunLimits& limits);

// Ships lost by both players together.
int TotalDeaths(const RunRow& row);

std::string RowHeader();
std::string FormatRow(const RunRow& row);
// The row's first columns: level, difficulty, players.
std::string StartColumns(const harness::LevelStart& start);
// The deaths column: player 1's count, and with two players "+" and player 2's.
std::string DeathsColumn(const RunRow& row);

// The words a row uses: "ended", "game-over", "time-up"; "novice" to "superman".
const char* OutcomeName(Outcome outcome);
const char* DifficultyName(int difficulty);
std::optional<int> DifficultyOfName(const std::string& name);
}  // namespace balance
