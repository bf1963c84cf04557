// Every test starts with the diagnostics' memory of recent messages empty: a test that reads stderr
// sees its own messages in full, whichever tests ran before it in the same process.
#include <gtest/gtest.h>

#include "engine/core/Trace.h"

namespace {
class FreshDiagnostics : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { FlushTrace(); }
};

const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshDiagnostics);
  return true;
}();
}  // namespace
