#include "tools/balance/Samples.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace balance {
namespace {
// The widths of the number columns: seconds, deaths, coins, score.
constexpr int kSecondsWidth = 20;
constexpr int kDeathsWidth = 11;
constexpr int kCoinsWidth = 14;
constexpr int kScoreWidth = 21;

// The middle value, the lower of the two middle ones for an even count, with the least and the most.
struct Spread {
  double median = 0.0;
  double low = 0.0;
  double high = 0.0;
};

template <typename Field>
Spread SpreadOf(const std::vector<RunRow>& rows, Field field) {
  std::vector<double> values;
  for (const RunRow& row : rows) values.push_back(static_cast<double>(field(row)));
  std::sort(values.begin(), values.end());
  return {values[(values.size() - 1) / 2], values.front(), values.back()};
}

// Right-aligned in its column, and apart from the column before even when wider.
std::string Format(const Spread& spread, int decimals, int width) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, spread.median, decimals, spread.low, decimals,
                spread.high);
  const int length = static_cast<int>(std::strlen(text));
  return std::string(static_cast<std::size_t>(std::max(1, width - length)), ' ') + text;
}

std::optional<Outcome> ReadOutcome(const std::string& word) {
  for (const Outcome outcome : {Outcome::Ended, Outcome::GameOver, Outcome::TimeUp}) {
    if (word == OutcomeName(outcome)) return outcome;
  }
  return std::nullopt;
}
}  // namespace

std::optional<RunRow> ParseRow(const std::string& text) {
  std::istringstream in(text);
  RunRow row;
  std::string difficulty;
  std::string outcome;
  std::string boss;
  int players = 0;
  std::string rest;
  if (!(in >> row.start.level >> difficulty >> players >> row.seconds >> row.deaths >> outcome >> row.coins >>
        row.score >> boss) ||
      (in >> rest)) {
    return std::nullopt;
  }
  const std::optional<int> difficultyNumber = DifficultyOfName(difficulty);
  const std::optional<Outcome> ended = ReadOutcome(outcome);
  if (!difficultyNumber || !ended || (players != 1 && players != 2) || (boss != "none" && boss != "alive" && boss != "defeated")) {
    return std::nullopt;
  }
  row.start.difficulty = *difficultyNumber;
  row.start.twoPlayers = players == 2;
  row.outcome = *ended;
  row.bossSeen = boss != "none";
  row.bossDefeated = boss == "defeated";
  return row;
}

std::string SampledRowHeader() {
  char text[160];
  std::snprintf(text, sizeof text, "level difficulty   players%*s%*s outcome  %*s%*s  boss", kSecondsWidth, "seconds",
                kDeathsWidth, "deaths", kCoinsWidth, "coins", kScoreWidth, "score");
  return text;
}

std::string FormatSampledRow(const harness::LevelStart& start, const std::vector<std::string>& runOutputs) {
  std::vector<RunRow> rows;
  for (const std::string& output : runOutputs) {
    if (const std::optional<RunRow> row = ParseRow(output)) rows.push_back(*row);
  }
  const int failed = static_cast<int>(runOutputs.size() - rows.size());
  std::string line = StartColumns(start);
  if (!rows.empty()) {
    const auto count = [&](auto predicate) { return std::count_if(rows.begin(), rows.end(), predicate); };
    const long ended = count([](const RunRow& r) { return r.outcome == Outcome::Ended; });
    const long bossSeen = count([](const RunRow& r) { return r.bossSeen; });
    const long bossDefeated = count([](const RunRow& r) { return r.bossDefeated; });
    const std::string runs = "/" + std::to_string(rows.size());
    const std::string outcome = " ended " + std::to_string(ended) + runs;
    const std::string boss = "  defeated " + std::to_string(bossDefeated) + runs;
    line += Format(SpreadOf(rows, [](const RunRow& r) { return r.seconds; }), 1, kSecondsWidth) +
            Format(SpreadOf(rows, [](const RunRow& r) { return r.deaths; }), 0, kDeathsWidth) + outcome +
            Format(SpreadOf(rows, [](const RunRow& r) { return r.coins; }), 0, kCoinsWidth) +
            Format(SpreadOf(rows, [](const RunRow& r) { return r.score; }), 0, kScoreWidth) + (bossSeen == 0 ? "  none" : boss);
  }
  if (failed > 0) line += " (" + std::to_string(failed) + " of " + std::to_string(runOutputs.size()) + " runs failed)";
  return line;
}
}  // namespace balance
