#include <gtest/gtest.h>

#include "engine/core/Trace.h"

TEST(ReportError, ReturnsTheCodeAndNamesIt) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReportError(E_FAIL, "NAPP", 12), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "DXError if NAPP on line 12\nE_FAIL\nAn undetermined error occurred.\n");
}
