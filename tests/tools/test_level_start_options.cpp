/*
 * Runs the level start option reader on one short command line per case and checks everything it
 * may touch: its result, the level start, the index and the fault text. Each case begins with a
 * default level start and the index on the first word after the program name, so a refused or
 * foreign option must show the defaults unchanged.
 */
#include "tools/harness/LevelStartOptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct OptionCase {
  std::vector<std::string> args;
  harness::OptionRead read;
  int level, difficulty;
  bool twoPlayers;
  int nextIndex;  // where the reader leaves i
};

// The test framework finds this by argument type when it prints a case; the quotes keep an empty
// argument visible.
void PrintTo(const OptionCase& c, std::ostream* out) {
  for (const std::string& arg : c.args) *out << '"' << arg << "\" ";
}

class LevelStartOptionsTest : public testing::TestWithParam<OptionCase> {};

TEST_P(LevelStartOptionsTest, ReadsTheLevelStartAndRefusesValuesOutOfRange) {
  const OptionCase& c = GetParam();
  std::vector<std::string> words = {"tool"};
  words.insert(words.end(), c.args.begin(), c.args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so words must be complete by now: adding to it
  // later could move the strings and leave argv dangling.
  for (std::string& word : words) argv.push_back(word.data());
  harness::LevelStart start;
  std::string fault;
  int i = 1;
  EXPECT_EQ(harness::ReadLevelStartOption("--level", static_cast<int>(argv.size()), argv.data(), i, start, fault),
            c.read);
  EXPECT_EQ(start.level, c.level);
  EXPECT_EQ(start.difficulty, c.difficulty);
  EXPECT_EQ(start.twoPlayers, c.twoPlayers);
  EXPECT_EQ(i, c.nextIndex);
  // The fault text must be filled exactly when the result is Fault; an option that is not this
  // reader's leaves it empty.
  EXPECT_EQ(fault.empty(), c.read != harness::OptionRead::Fault) << fault;
}

using harness::OptionRead;
// The limits are tested from both sides: level 10 is read and 11 refused, difficulty 3 is read and
// 4 refused. A refused value is still consumed, so the index ends on 2, whereas "--level" with no
// value after it counts as NotThisOption and leaves the index at 1.
INSTANTIATE_TEST_SUITE_P(Cases, LevelStartOptionsTest,
                         testing::Values(OptionCase{{"--level", "10"}, OptionRead::Read, 10, 0, false, 2},
                                         OptionCase{{"--difficulty", "3"}, OptionRead::Read, 0, 3, false, 2},
                                         OptionCase{{"--two-players"}, OptionRead::Read, 0, 0, true, 1},
                                         OptionCase{{"--level", "11"}, OptionRead::Fault, 0, 0, false, 2},
                                         OptionCase{{"--level", "-1"}, OptionRead::Fault, 0, 0, false, 2},
                                         OptionCase{{"--level", "4x"}, OptionRead::Fault, 0, 0, false, 2},
                                         OptionCase{{"--difficulty", "4"}, OptionRead::Fault, 0, 0, false, 2},
                                         OptionCase{{"--difficulty", ""}, OptionRead::Fault, 0, 0, false, 2},
                                         OptionCase{{"--level"}, OptionRead::NotThisOption, 0, 0, false, 1},
                                         OptionCase{{"--start-level", "2"}, OptionRead::NotThisOption, 0, 0, false, 1},
                                         OptionCase{{"--frames", "2"}, OptionRead::NotThisOption, 0, 0, false, 1}));

}  // namespace
