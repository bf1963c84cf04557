/*
 * Runs the same strings through SplitParameters and ReadCommandNumbers and compares the number of
 * pieces and their values.
 */
#include <gtest/gtest.h>

#include "engine/core/NCommandManager.h"
#include "engine/ui/CommandNumbers.h"

// The in-place reader must cut parameters exactly as the bus's own splitting does.
TEST(CommandNumbers, AgreeWithTheBussParameterSplitting) {
  const char* parameters[] = {"12,34", "0,15,6", "", "5", " 7 , 8 ", "5,", ",5", "5,,", "a,b", "-3,4,9,1", "  "};
  for (const char* parameter : parameters) {
    std::vector<std::string> pieces;
    SplitParameters(parameter, pieces);
    int values[4] = {};
    const int count = ReadCommandNumbers(parameter, values, 4);
    ASSERT_EQ(count, static_cast<int>(pieces.size())) << '"' << parameter << '"';
    // A piece without digits, such as "a", must read as 0, as atoi gives it; the cap keeps the
    // index inside values.
    for (int i = 0; i < std::min(count, 4); ++i) EXPECT_EQ(values[i], std::atoi(pieces[i].c_str())) << parameter;
  }
}
