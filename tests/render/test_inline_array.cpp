// The inline array a window keeps its quad in: up to its capacity the elements live inside the
// owner, past it they move to the heap in order, and a cleared array refills without allocating.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/InlineArray.h"
#include "tools/harness/AllocationCounter.h"

namespace {
using Names = InlineArray<std::string, 2>;

bool InsideOwner(const Names& names) {
  const auto* owner = reinterpret_cast<const char*>(&names);
  const auto* first = reinterpret_cast<const char*>(names.data());
  return first >= owner && first < owner + sizeof names;
}

std::vector<std::string> Contents(const Names& names) { return {names.begin(), names.end()}; }
}  // namespace

TEST(InlineArray, KeepsUpToItsCapacityInsideAndMovesBeyondInOrder) {
  const std::vector<std::string> values = {"window.fx", "a texture name far too long for a short string", "c"};
  for (std::size_t count = 0; count <= values.size(); ++count) {
    SCOPED_TRACE(count);
    Names names;
    names.append(std::vector<std::string>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count)));
    EXPECT_EQ(names.size(), count);
    EXPECT_EQ(names.empty(), count == 0);
    EXPECT_EQ(InsideOwner(names), count <= 2);
    EXPECT_EQ(Contents(names), std::vector<std::string>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count)));
    const Names copy = names;
    EXPECT_EQ(Contents(copy), Contents(names));
  }
}

TEST(InlineArray, RefillingAfterAClearAllocatesNothing) {
  InlineArray<int, 4> inside{1, 2, 3};
  InlineArray<int, 4> spilled{1, 2, 3, 4, 5, 6};
  allocations::StartCounting();
  for (int frame = 0; frame < 3; ++frame) {
    inside.clear();
    spilled.clear();
    for (int i = 0; i < 6; ++i) spilled.push_back(i);
    for (int i = 0; i < 4; ++i) inside.push_back(i);
  }
  EXPECT_EQ(allocations::StopCounting(), 0u);
  EXPECT_EQ(spilled.size(), 6u);
  EXPECT_EQ(spilled[5], 5);
  EXPECT_EQ(inside[3], 3);
}
