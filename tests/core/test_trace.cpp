/*
 * Checks the names given to error codes and the text that ReportError and TraceSink write to
 * stderr. The sink tells messages apart by their formatted text, prints a new one at once and
 * announces repeats at 10 and 100. Totals come out when a message leaves the recent set or
 * FlushTrace runs, so the TraceSink tests flush before reading the capture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Trace.h"

TEST(ReportError, ReturnsTheCodeAndNamesIt) {
  testing::internal::CaptureStderr();
  // The report carries the line of the ReportError call, so that call must stay directly below
  // this one for the + 1 to hold.
  const unsigned line = SourceLocation::current().line() + 1;
  EXPECT_EQ(ReportError(E_FAIL, "NAPP"), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "DXError if NAPP on line " + std::to_string(line) + "\nE_FAIL\nAn undetermined error occurred.\n");
}

TEST(ReportError, NamesTheCodesOfEveryDeviceLayer) {
  struct Case {
    HRESULT code;
    const char* name;
  };
  const Case cases[] = {
      {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"}, {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
      {DIERR_INPUTLOST, "DIERR_INPUTLOST"},         {DSERR_BUFFERLOST, "DSERR_BUFFERLOST"},
      {VFW_E_CANNOT_RENDER, "VFW_E_CANNOT_RENDER"}, {static_cast<HRESULT>(0x80001234u), "Unknown"},
  };
  for (const Case& c : cases) EXPECT_STREQ(platform::ErrorName(c.code), c.name) << std::hex << c.code;
}

TEST(TraceSink, ARepeatedMessageIsPrintedOnceThenCounted) {
  testing::internal::CaptureStderr();
  // Frames 0 and 1 send "frame 0" and frames 2 to 104 send "frame 1", hence the totals 2 and 103.
  for (int frame = 0; frame < 105; ++frame) {
    TraceSink("Can't find texture %s\n", "ship.tga");
    TraceSink("frame %d\n", frame < 2 ? 0 : 1);
  }
  FlushTrace();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Can't find texture ship.tga\n"
            "frame 0\n"
            "frame 1\n"
            "(10 times) Can't find texture ship.tga\n"
            "(10 times) frame 1\n"
            "(100 times) Can't find texture ship.tga\n"
            "(100 times) frame 1\n"
            "(in all 105 times) Can't find texture ship.tga\n"
            "(in all 2 times) frame 0\n"
            "(in all 103 times) frame 1\n");
}

TEST(TraceSink, AMessagePushedOutOfTheRecentSetReportsItsTotalAndPrintsAgainLater) {
  testing::internal::CaptureStderr();
  TraceSink("old\n");
  TraceSink("old\n");
  // "old" and "new 0" to "new 6" fill eight places; "new 7" pushes "old" out, so its total of 2
  // appears just before "new 7". Messages seen once get no total.
  for (int i = 0; i < 8; ++i) TraceSink("new %d\n", i);
  TraceSink("old\n");
  FlushTrace();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "old\nnew 0\nnew 1\nnew 2\nnew 3\nnew 4\nnew 5\nnew 6\n(in all 2 times) old\nnew 7\nold\n");
}

TEST(TraceSink, MessagesWithoutALineEndAndLongMessagesStayReadable) {
  testing::internal::CaptureStderr();
  const std::string longText(3000, 'x');
  TraceSink("%s", longText.c_str());
  TraceSink("%s", longText.c_str());
  TraceSink("no end");
  TraceSink("no end");
  FlushTrace();
  const std::string out = testing::internal::GetCapturedStderr();
  // Of the 3000 characters sent, just the first 2047 are compared, which leaves the cut-off beyond
  // them open.
  EXPECT_EQ(out.substr(0, 2047), std::string(2047, 'x'));
  EXPECT_NE(out.find("(in all 2 times) no end\n"), std::string::npos);
}
