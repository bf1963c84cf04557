// Sampled balance rows: rows read back as written, summed up per start, and seeds that make each
// run repeatable and the runs different from one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/balance/Samples.h"
#include "tools/balance/Table.h"

namespace {
// Player 1's deaths; a two-player row gives player 2 the deaths secondDeaths.
balance::RunRow Row(int coins, int deaths, balance::Outcome outcome, bool bossSeen, bool bossDefeated,
                    int secondDeaths = -1) {
  balance::RunRow row;
  // Zero is a real count here: a second player who never died is passed as 0, and only a negative
  // value makes a one-player start.
  row.start = {6, 0, secondDeaths >= 0};
  // The time follows the deaths, so one argument gives both columns known values: deaths 1, 3 and
  // 0 give 101, 103 and 100 seconds, whose median is 101.0.
  row.seconds = 100.0 + deaths;
  row.deaths = {deaths, std::max(0, secondDeaths)};
  row.outcome = outcome;
  row.coins = coins;
  row.score = coins * 10;
  row.bossSeen = bossSeen;
  row.bossDefeated = bossDefeated;
  return row;
}

TEST(BalanceRows, ReadBackAsWritten) {
  const std::vector<balance::RunRow> rows{
      Row(21, 2, balance::Outcome::Ended, true, true),
      Row(0, 5, balance::Outcome::GameOver, true, false),
      Row(7, 0, balance::Outcome::TimeUp, false, false),
  };
  for (balance::RunRow written : rows) {
    for (const harness::LevelStart start : {harness::LevelStart{0, 0, false}, harness::LevelStart{10, 3, true}}) {
      written.start = start;
      // A one-player row has room for a single count, so a second one left here would be lost in
      // the text and the comparison of deaths would fail.
      written.deaths[1] = start.twoPlayers ? 3 : 0;
      const std::string text = balance::FormatRow(written);
      SCOPED_TRACE(text);
      const std::optional<balance::RunRow> read = balance::ParseRow(text);
      ASSERT_TRUE(read.has_value());
      // Written again, the text also covers the seconds, coins and score, which have no check of
      // their own below, to the precision the row prints.
      EXPECT_EQ(balance::FormatRow(*read), text);
      EXPECT_EQ(read->start.level, start.level);
      EXPECT_EQ(read->start.difficulty, start.difficulty);
      EXPECT_EQ(read->start.twoPlayers, start.twoPlayers);
      EXPECT_EQ(read->deaths, written.deaths);
      EXPECT_EQ(read->outcome, written.outcome);
      EXPECT_EQ(read->bossSeen, written.bossSeen);
      EXPECT_EQ(read->bossDefeated, written.bossDefeated);
    }
  }
}

TEST(BalanceRows, AnythingElseIsNotARow) {
  const std::string good = balance::FormatRow(Row(21, 2, balance::Outcome::Ended, true, true));
  // Without this, the entry made of the good row plus a trailing note could be refused for the row
  // itself and not for the note.
  ASSERT_TRUE(balance::ParseRow(good).has_value());
  for (const std::string& text : {std::string(), std::string("cannot start /x/balance"),
                                 good + " (the run failed)", std::string("    6 novice 1 100.0 2 ended 21"),
                                 std::string("    6 easy 1 100.0 2 ended 21 210  defeated"),
                                 std::string("    6 novice 3 100.0 2 ended 21 210  defeated"),
                                 std::string("    6 novice 1 100.0 2 won 21 210  defeated"),
                                 std::string("    6 novice 1 100.0 2 ended 21 210  beaten"),
                                 std::string("    6 novice 1 100.0 two ended 21 210  defeated"),
                                 // Two players' deaths in a one-player row, one count in a two-player row.
                                 std::string("    6 novice 1 100.0 2+1 ended 21 210  defeated"),
                                 std::string("   10 superman 2 100.0 2 ended 21 210  defeated"),
                                 std::string("   10 superman 2 100.0 2+ ended 21 210  defeated"),
                                 std::string("   10 superman 2 100.0 +1 ended 21 210  defeated"),
                                 std::string("   10 superman 2 100.0 2+-1 ended 21 210  defeated"),
                                 std::string("   10 superman 2 100.0 1+2+3 ended 21 210  defeated"),
                                 std::string("   10 superman 2 100.0 1+2x ended 21 210  defeated")}) {
    EXPECT_FALSE(balance::ParseRow(text).has_value()) << text;
  }
}

std::vector<std::string> Written(const std::vector<balance::RunRow>& rows) {
  std::vector<std::string> texts;
  for (const balance::RunRow& row : rows) texts.push_back(balance::FormatRow(row));
  return texts;
}

// Each column is taken by itself, so one line can mix values of several runs: coins 40, 10 and 30
// give 30 from the third row, while deaths 1, 3 and 0 give 1 from the first. The two players'
// deaths are kept apart in the same way: 4, 2 and 1 give player 2 the text 2 (1-4).
TEST(BalanceSamples, EachNumberIsTheMedianWithItsRange) {
  using balance::Outcome;
  struct Case {
    std::vector<balance::RunRow> rows;
    std::vector<std::string> parts;  // found in this order
  };
  // In the four-run case coins 10, 20, 30 and 40 give 20. Ended and defeated are counted out of
  // all the runs read, so three bosses seen and two defeated still give 2/4; with no boss seen in
  // any run the last column is none.
  const std::vector<Case> cases{
      {{Row(40, 1, Outcome::Ended, true, true), Row(10, 3, Outcome::Ended, true, true),
        Row(30, 0, Outcome::Ended, true, true)},
       {"    6 novice             1", " 101.0 (100.0-103.0)", " 1 (0-3)", " ended 3/3", " 30 (10-40)",
        " 300 (100-400)", "  defeated 3/3"}},
      // An even count takes the lower of the middle two.
      {{Row(40, 2, Outcome::Ended, true, true), Row(10, 2, Outcome::GameOver, true, false),
        Row(30, 2, Outcome::TimeUp, false, false), Row(20, 2, Outcome::Ended, true, true)},
       {" 2 (2-2)", " ended 2/4", " 20 (10-40)", "  defeated 2/4"}},
      {{Row(5, 0, Outcome::TimeUp, false, false), Row(9, 0, Outcome::TimeUp, false, false)},
       {" ended 0/2", " 5 (5-9)", "  none"}},
      // Two players: each player's deaths.
      {{Row(40, 1, Outcome::Ended, true, true, 4), Row(10, 3, Outcome::Ended, true, true, 2),
        Row(30, 0, Outcome::Ended, true, true, 1)},
       {"    6 novice             2", " 101.0 (100.0-103.0)", " 1 (0-3)+2 (1-4)", " ended 3/3", " 30 (10-40)"}},
  };
  for (const Case& c : cases) {
    const std::string line = balance::FormatSampledRow(c.rows.front().start, Written(c.rows));
    SCOPED_TRACE(line);
    std::size_t at = 0;
    for (const std::string& part : c.parts) {
      const std::size_t found = line.find(part, at);
      ASSERT_NE(found, std::string::npos) << part;
      // The search goes on behind the part just found, which keeps the columns in order and stops
      // one piece of text from matching twice.
      at = found + part.size();
    }
    EXPECT_EQ(line.find("failed"), std::string::npos);
  }
}

TEST(BalanceSamples, FailedRunsAreCountedAndLeftOut) {
  std::vector<std::string> outputs = Written({Row(12, 1, balance::Outcome::Ended, false, false)});
  outputs.push_back("cannot start /x/balance");
  // A row that reads well but carries a note behind it counts as failed, so its values stay out of
  // the medians.
  outputs.push_back(outputs.front() + " (the run failed)");
  const std::string line = balance::FormatSampledRow({6, 0, false}, outputs);
  // Failed runs leave the lower number too: of three outputs one is read, which gives 1/1 and not
  // 1/3.
  EXPECT_NE(line.find(" ended 1/1 "), std::string::npos) << line;
  EXPECT_NE(line.find(" 12 (12-12)"), std::string::npos) << line;
  EXPECT_NE(line.find("(2 of 3 runs failed)"), std::string::npos) << line;
  const std::string none = balance::FormatSampledRow({6, 0, false}, {"x", "y"});
  EXPECT_EQ(none, "    6 novice             1 (2 of 2 runs failed)");
}

TEST(BalanceSamples, SampledRowsLineUpUnderTheirHeader) {
  const std::string header = balance::SampledRowHeader();
  for (const balance::RunRow& row : {Row(30, 1, balance::Outcome::Ended, true, true),
                                     Row(30, 1, balance::Outcome::Ended, true, true, 2)}) {
    const std::string line = balance::FormatSampledRow(row.start, Written({row}));
    for (const std::string& column : {std::string("seconds"), std::string("deaths"), std::string("coins"),
                                      std::string("score")}) {
      // One past the column's last letter: the character under that letter must close a range, and
      // the next must be the gap before the following column.
      const std::size_t end = header.find(column) + column.size();
      ASSERT_LT(end, line.size());
      EXPECT_EQ(line[end - 1], ')') << column << "\n" << header << "\n" << line;
      EXPECT_EQ(line[end], ' ') << column << "\n" << header << "\n" << line;
    }
  }
}

// Level 2's first seconds: what the enemies do there depends on the random generator.
std::vector<std::string> SeededRun(int seed) {
  return {"--level", "2", "--max-seconds", "10", "--seed", std::to_string(seed), SKYVARRE_GAME_DATA_DIR};
}

// A seed plays the same run again, seeds differ, and the samples are the runs of seeds in a row.
TEST(BalanceSeeds, ASeedRepeatsItsRunAndSamplesTakeOneSeedEach) {
  const std::string program = std::string(SKYVARRE_TOOLS_DIR) + "/balance";
  const auto rows = balance::RunInChildren(program, {}, {SeededRun(2), SeededRun(2), SeededRun(3), SeededRun(4)}, 4);
  ASSERT_EQ(rows.size(), 4u);
  // Two equal error messages would pass the comparison below, so each output must first read as a
  // row.
  for (const std::string& row : rows) ASSERT_TRUE(balance::ParseRow(row).has_value()) << row;
  EXPECT_EQ(rows[0], rows[1]);
  // Ten seconds may happen to go alike under two seeds, so this fails only when seeds 2, 3 and 4
  // all give one row.
  EXPECT_FALSE(rows[1] == rows[2] && rows[2] == rows[3]) << rows[1];
  // The options name neither level nor seed: RunSampled has to add them, the level from the start
  // and the seeds counted up from 2.
  const auto sampled = balance::RunSampled(program, {"--max-seconds", "10", SKYVARRE_GAME_DATA_DIR},
                                           {{2, 0, false}}, 2, 3, 3);
  ASSERT_EQ(sampled.size(), 1u);
  // The first row is left out, being seed 2 a second time; the rest are seeds 2, 3 and 4, once
  // each.
  EXPECT_EQ(sampled[0], balance::FormatSampledRow({2, 0, false}, {rows.begin() + 1, rows.end()}));
}
}  // namespace
