/*
 * Each test gives the loader a temporary data folder, with or without the string file, and checks
 * the returned code and what reaches the global StringTable or stderr.
 */
#include <gtest/gtest.h>

#include "engine/core/NLoader.h"
#include "engine/core/StringTable.h"
#include "tests/support/TempFolder.h"

TEST(LoadStrings, FillsTheTableWithTheParserAndSplitterRules) {
  TempFolder folder;
  folder.Write("data/ZEVLIN.STR",
               "a^x\n"
               "b^x^y\n"
               "c^\"q\"\"w\"\n"
               "d^see http://example.org\n"
               "e^\n"
               "f\n"
               "g^first\n"
               "g^second\n"
               "h^  padded text  \r\n"
               "i^\"a^b\"\n");
  StringTable.clear();
  ASSERT_EQ(CNLoader().LoadStrings(), S_OK);
  // Keys d, e and f get no entry: the value of d contains //, that of e is empty and f has no
  // separator.
  const std::map<std::string, std::string> expected = {
      {"a", "x"}, {"b", "x"}, {"c", "q\"w"}, {"g", "second"}, {"h", "padded text"}, {"i", "a^b"}};
  EXPECT_EQ(StringTable, expected);
  // operator[] inserts an empty entry for an absent key, so the comparison of the whole map has to
  // come first.
  EXPECT_EQ(StringTable["missing"], "");
  EXPECT_EQ(StringTable.count("missing"), 1u);
}

TEST(LoadStrings, AMissingFileIsReported) {
  TempFolder folder;
  testing::internal::CaptureStderr();
  EXPECT_EQ(CNLoader().LoadStrings(), E_FAIL);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("DXError if NLOADER on line"), std::string::npos);
}
