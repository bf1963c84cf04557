// The allocation counter counts what it is asked to: every thread, or the frame loop's own.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tools/harness/AllocationCounter.h"

namespace {

struct Case {
  allocations::Threads threads;
  std::size_t expected;  // one allocation here, three on another thread
};

// Called by name, so the compiler cannot leave it out as it may an unused new-expression.
void Allocate() { ::operator delete(::operator new(sizeof(int))); }

class AllocationCounterTest : public testing::TestWithParam<Case> {};

TEST_P(AllocationCounterTest, CountsTheThreadsAskedFor) {
  std::atomic<bool> go{false};
  std::thread other([&go] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < 3; ++i) Allocate();
  });
  allocations::StartCounting(GetParam().threads);
  Allocate();
  go = true;
  other.join();
  const std::size_t counted = allocations::StopCounting();
  EXPECT_EQ(counted, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Threads, AllocationCounterTest,
                         testing::Values(Case{allocations::Threads::Calling, 1}, Case{allocations::Threads::All, 4}));

}  // namespace
