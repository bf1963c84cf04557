/*
 * Checks the table that maps key codes to key names, and the bindings built from it in either
 * direction. A binding made from a name searches for the code, while one made from a code takes
 * its name from the table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/KeyBinding.h"
#include "engine/ui/KeyNames.h"

TEST(KeyNameTable, HoldsTheNamedCodesAndUndefinedKeysElsewhere) {
  ASSERT_EQ(KeyNameTable.size(), 212u);
  // The exact count catches a name lost or added anywhere, not just at the codes sampled below.
  const auto undefined = std::count(KeyNameTable.begin(), KeyNameTable.end(), "undefined key");
  EXPECT_EQ(undefined, 94);
  EXPECT_EQ(KeyNameTable[0x00], "undefined key");
  struct Case { int code; const char* name; };
  const Case cases[] = {{0x01, "Esc"}, {0x0B, "0"}, {0x29, "`"}, {0x2B, "\\"}, {0x39, "Space"},
                        {0x47, "NumPad 7"}, {0x53, "NumPad ."}, {0x54, "undefined key"},
                        {0x8D, "Numpad ="}, {0x9C, "NumPad Enter"}, {0xB3, "Numpad ,"},
                        {0xB5, "Numpad /"}, {0xC8, "Up"}, {0xD3, "Del"}};
  for (const Case& c : cases) EXPECT_EQ(KeyNameTable[c.code], c.name) << c.code;
}

// Code 212 is the first past the 212 entries, and 0xD3 (211) is the last inside.
TEST(KeyNameTable, CodesPastTheTableAreUndefinedKeys) {
  for (unsigned code : {212u, 213u, 255u}) EXPECT_EQ(KeyName(code), "undefined key") << code;
  EXPECT_EQ(KeyName(0xD3), "Del");
}

TEST(KeyBinding, NameGivesTheFirstCodeOfThatExactName) {
  struct Case { const char* name; int code; };
  // Code 0 doubles as the result for no match, and case matters: "space" finds nothing. The name
  // asked for is kept even then.
  const Case cases[] = {{"Space", 0x39}, {"space", 0}, {"LCtrl", 0x1D}, {"", 0},
                        {"undefined key", 0}, {"Nonsense", 0}, {"Del", 0xD3}, {"1", 0x02}};
  for (const Case& c : cases) {
    const KeyBinding binding(std::string(c.name), "label");
    EXPECT_EQ(binding.code, c.code) << c.name;
    EXPECT_EQ(binding.keyName, c.name);
    EXPECT_EQ(binding.label, "label");
  }
}

TEST(KeyBinding, CodeGivesItsTableName) {
  EXPECT_EQ(KeyBinding(std::uint8_t{0x1C}, "x").keyName, "Enter");
  EXPECT_EQ(KeyBinding(std::uint8_t{230}, "x").keyName, "undefined key");
}
