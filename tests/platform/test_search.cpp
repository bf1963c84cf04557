/*
 * Checks file searches by wildcard, first against a real folder through FindFiles and then on
 * MatchesWildcard alone. Results are compared as one string, so their order is tested too.
 */
#include <gtest/gtest.h>

#include "platform/files/Search.h"
#include "tests/support/TempFolder.h"

namespace {
// Joins the names with spaces and marks folders with a slash. No entries give an empty string.
std::string Names(const std::vector<platform::DirectoryEntry>& entries) {
  std::string names;
  for (const auto& e : entries) names += (names.empty() ? "" : " ") + e.name + (e.isDirectory ? "/" : "");
  return names;
}
}  // namespace

TEST(FindFiles, MatchesWildcardsWithoutRegardToCase) {
  TempFolder folder;
  folder.Write("data/game1.dat", "");
  folder.Write("data/Game2.DAT", "");
  folder.Write("data/readme", "");
  folder.Write("data/game3.dat/inner", "");
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // Upper case sorts first, which puts Game2.DAT ahead of game1.dat. The pattern *.* also matches
  // readme, which has no dot, and a missing folder gives no entries.
  const Case cases[] = {
      {"data\\*.*", "./ ../ Game2.DAT game1.dat game3.dat/ readme"},
      {"DATA\\game?.dat", "Game2.DAT game1.dat game3.dat/"},
      {"data/*.DAT", "Game2.DAT game1.dat game3.dat/"},
      {"data\\readme", "readme"},
      {"data\\read*", "readme"},
      {"data\\*me.*", "readme"},
      {"data\\game1.dat?", ""},
      {"data\\nothing*", ""},
      {"missing\\*.*", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(platform::FindFiles(c.pattern)), c.expected) << c.pattern;
}

TEST(MatchesWildcard, BacktracksWithoutBlowingUp) {
  // Trying every way to split 4000 letters among nine stars would practically never finish, so the
  // failing match is the hard case.
  const std::string name(4000, 'a');
  EXPECT_FALSE(platform::MatchesWildcard("*a*a*a*a*a*a*a*a*b", name));
  EXPECT_TRUE(platform::MatchesWildcard("*a*a*a*a*a*a*a*a*", name));
  EXPECT_TRUE(platform::MatchesWildcard("?*", "x"));
  EXPECT_FALSE(platform::MatchesWildcard("??", "x"));
}
