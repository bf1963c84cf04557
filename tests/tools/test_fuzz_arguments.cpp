// The fuzz targets' command lines: what names a file or folder is made absolute before the
// target changes its working folder; flags and the program stay as they are.
#include <gtest/gtest.h>

#include "fuzz/FuzzArguments.h"
#include "tests/support/TempFolder.h"

TEST(FuzzArguments, PathsBecomeAbsoluteAndArtifactsStayInTheStartingFolder) {
  TempFolder folder;
  const std::string here = folder.Path().string();
  struct Case {
    std::vector<std::string> given, expected;
  };
  const Case cases[] = {
      {{"./fuzz_spline", "corpus", "-max_total_time=4"},
       {"./fuzz_spline", here + "/corpus", "-max_total_time=4", "-artifact_prefix=" + here + "/"}},
      {{"fuzz_cube", "-artifact_prefix=found/", "new", "/seeds/cube", "crash-1"},
       {"fuzz_cube", "-artifact_prefix=" + here + "/found/", here + "/new", "/seeds/cube", here + "/crash-1"}},
      {{"t", "-dict=words.txt", "-exact_artifact_path=out.bin", "-runs=10", "-artifact_prefix="},
       {"t", "-dict=" + here + "/words.txt", "-exact_artifact_path=" + here + "/out.bin", "-runs=10",
        "-artifact_prefix=", "-artifact_prefix=" + here + "/"}},
      {{"t", "-merge=1", "-merge_control_file=ctl", "a", "b"},
       {"t", "-merge=1", "-merge_control_file=" + here + "/ctl", here + "/a", here + "/b",
        "-artifact_prefix=" + here + "/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given[1]);
    EXPECT_EQ(ResolveFuzzArguments(c.given), c.expected);
  }
}
