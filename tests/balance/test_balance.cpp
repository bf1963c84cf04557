// The automated pilot for balance: short runs of real levels, and the table's child processes.
#include <gtest/gtest.h>

#include "tools/balance/LevelRun.h"
#include "tools/balance/Table.h"

namespace {
balance::RunLimits Short() {
  balance::RunLimits limits;
  limits.maxSeconds = 8.0;
  return limits;
}

// Level 0 opens help pages that hold the world: the pilot closes them, then shoots what comes
// without losing its ship. Its first scouts come in at a slant: the first falls some 10 s in.
TEST(BalancePilot, ClosesTheHelpPagesAndScoresInLevelZero) {
  balance::RunLimits limits;
  limits.maxSeconds = 12.0;
  const balance::RunRow row = balance::PlayLevel(SKYVARRE_GAME_DATA_DIR, {0, 0, false}, limits);
  EXPECT_EQ(row.outcome, balance::Outcome::TimeUp);
  EXPECT_NEAR(row.seconds, 12.0, 0.05);
  EXPECT_GT(row.score, 0);
  EXPECT_EQ(row.deaths, 0);
}

// Two players at superman: both pilots fly, the mouse one and the keyboard one.
TEST(BalancePilot, TwoPilotsPlayASupermanLevel) {
  const balance::RunRow row = balance::PlayLevel(SKYVARRE_GAME_DATA_DIR, {3, 3, true}, Short());
  EXPECT_EQ(row.outcome, balance::Outcome::TimeUp);
  EXPECT_GT(row.score, 0);
  EXPECT_LE(row.deaths, 1);
  EXPECT_NE(balance::FormatRow(row).find(" superman "), std::string::npos);
}

TEST(BalanceTable, EveryLevelAtNoviceAndSupermanWithOneAndTwoPlayers) {
  const std::vector<harness::LevelStart> runs = balance::TableRuns();
  ASSERT_EQ(runs.size(), 44u);
  EXPECT_EQ(runs.front().level, 0);
  EXPECT_EQ(runs.back().level, 10);
  EXPECT_EQ(runs.back().difficulty, 3);
  EXPECT_TRUE(runs.back().twoPlayers);
}

// Children run several at a time; their rows come back in the order of the starts, a failed one
// marked.
TEST(BalanceTable, ChildRowsComeBackInOrderAndFailuresSaySo) {
  const std::vector<std::vector<std::string>> starts{balance::StartArguments({4, 0, false}),
                                                     balance::StartArguments({7, 3, true}),
                                                     balance::StartArguments({9, 0, false})};
  const auto echoed = balance::RunInChildren("/bin/echo", {"row"}, starts, 2);
  ASSERT_EQ(echoed.size(), 3u);
  EXPECT_EQ(echoed[0], "row --level 4 --difficulty 0");
  EXPECT_EQ(echoed[1], "row --level 7 --difficulty 3 --two-players");
  EXPECT_EQ(echoed[2], "row --level 9 --difficulty 0");
  const auto failed = balance::RunInChildren("/bin/false", {}, {balance::StartArguments({1, 0, false})}, 1);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("failed"), std::string::npos);
  const auto missing = balance::RunInChildren("/nonexistent/balance", {}, {{"--level", "1"}}, 1);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("cannot start"), std::string::npos);
}
}  // namespace
