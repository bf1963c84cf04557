/*
 * Turns the printed rows of several runs of one level start back into numbers and sums them up in
 * one line. ParseRow accepts a text only when its words fit a row exactly, so an error text from a
 * child drops out and FormatSampledRow counts it as failed. The rows left are reduced to a median
 * and a range per number, then padded to the column widths that SampledRowHeader uses too, which
 * keeps header and lines aligned.
 */
#include "tools/balance/Samples.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <sstream>

namespace balance {
namespace {
// The widths of the number columns: seconds, deaths, coins, score.
constexpr int kSecondsWidth = 20;
constexpr int kDeathsWidth = 18;  // wide enough for two players' "1 (0-3)+2 (1-4)"
constexpr int kCoinsWidth = 14;
constexpr int kScoreWidth = 21;

// The middle value, the lower of the two middle ones for an even count, with the least and the most.
struct Spread {
  double median = 0.0;
  double low = 0.0;
  double high = 0.0;
};

// Needs at least one row, since the index and front() rely on a first value; FormatSampledRow
// checks that before it calls. On the sorted copy (n - 1) / 2 picks index 1 of 4 values and index
// 2 of 5.
template <typename Field>
Spread SpreadOf(const std::vector<RunRow>& rows, Field field) {
  std::vector<double> values;
  for (const RunRow& row : rows) values.push_back(static_cast<double>(field(row)));
  std::sort(values.begin(), values.end());
  return {values[(values.size() - 1) / 2], values.front(), values.back()};
}

// A median of 12.5 between 10 and 14 with one decimal gives "12.5 (10.0-14.0)".
std::string SpreadText(const Spread& spread, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, spread.median, decimals, spread.low, decimals,
                spread.high);
  return text;
}

// Right-aligned in its column, and apart from the column before even when wider.
std::string Padded(const std::string& text, int width) {
  const int length = static_cast<int>(text.size());
  return std::string(static_cast<std::size_t>(std::max(1, width - length)), ' ') + text;
}

std::string Format(const Spread& spread, int decimals, int width) { return Padded(SpreadText(spread, decimals), width); }

// Each player's deaths, "+" between the two players'.
std::string FormatDeaths(const std::vector<RunRow>& rows, bool twoPlayers) {
  std::string text = SpreadText(SpreadOf(rows, [](const RunRow& r) { return r.deaths[0]; }), 0);
  if (twoPlayers) text += "+" + SpreadText(SpreadOf(rows, [](const RunRow& r) { return r.deaths[1]; }), 0);
  return Padded(text, kDeathsWidth);
}

// The whole text must be digits: from_chars skips no blanks and fails on an empty text, "3x" stops
// before the end, and "-1" is read but refused by the last test.
bool ReadCount(std::string_view text, int& count) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, count);
  return error == std::errc() && stop == end && count >= 0;
}

// "a" for one player, "a+b" for two.
bool ReadDeaths(const std::string& text, bool twoPlayers, std::array<int, 2>& deaths) {
  const std::size_t plus = text.find('+');
  if (!twoPlayers) {
    deaths[1] = 0;
    return plus == std::string::npos && ReadCount(text, deaths[0]);
  }
  if (plus == std::string::npos) return false;
  const std::string_view all(text);
  // The split is at the first plus, so "1+2+3" leaves "2+3" for the second count, which is
  // refused.
  return ReadCount(all.substr(0, plus), deaths[0]) && ReadCount(all.substr(plus + 1), deaths[1]);
}

// An outcome must stand in this list to be read back; a row with any other word counts as a failed
// run.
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
  std::string deaths;
  int players = 0;
  std::string rest;
  // Extraction stops at the first missing or ill-typed word, and a word left over after the boss
  // refuses the row as well. That is how the " (the run failed)" that RunInChildren appends keeps
  // a row out of the medians.
  if (!(in >> row.start.level >> difficulty >> players >> row.seconds >> deaths >> outcome >> row.coins >>
        row.score >> boss) ||
      (in >> rest) || !ReadDeaths(deaths, players == 2, row.deaths)) {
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
  // "alive" means the boss was seen but not defeated, so it sets only this flag.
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
  // With no readable row there is nothing to take a median of, and the line holds just the start
  // and the failure count.
  if (!rows.empty()) {
    const auto count = [&](auto predicate) { return std::count_if(rows.begin(), rows.end(), predicate); };
    const long ended = count([](const RunRow& r) { return r.outcome == Outcome::Ended; });
    const long bossSeen = count([](const RunRow& r) { return r.bossSeen; });
    const long bossDefeated = count([](const RunRow& r) { return r.bossDefeated; });
    // The denominator is the number of rows read, not of runs started: of 5 runs with 1 failed and
    // 3 ended, the line says "ended 3/4" and closes with "(1 of 5 runs failed)".
    const std::string runs = "/" + std::to_string(rows.size());
    const std::string outcome = " ended " + std::to_string(ended) + runs;
    const std::string boss = "  defeated " + std::to_string(bossDefeated) + runs;
    line += Format(SpreadOf(rows, [](const RunRow& r) { return r.seconds; }), 1, kSecondsWidth) +
            FormatDeaths(rows, start.twoPlayers) + outcome +
            Format(SpreadOf(rows, [](const RunRow& r) { return r.coins; }), 0, kCoinsWidth) +
            Format(SpreadOf(rows, [](const RunRow& r) { return r.score; }), 0, kScoreWidth) + (bossSeen == 0 ? "  none" : boss);
  }
  if (failed > 0) line += " (" + std::to_string(failed) + " of " + std::to_string(runOutputs.size()) + " runs failed)";
  return line;
}
}  // namespace balance
