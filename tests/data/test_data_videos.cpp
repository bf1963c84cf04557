#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/media/FfmpegVideoStream.h"
#include "tools/harness/SteppedClock.h"

namespace {

// The videos play at 640x480 and last past their last caption (intro 52 s, outro 48 s), so the
// screen manager never cuts a caption short.
TEST(DataVideos, IntroAndOutroPlayLongerThanTheirCaptions) {
  harness::SteppedClock clock;
  platform::SetClockSource(&clock);
  struct Case {
    const char* file;
    int lastCaption;
  };
  for (const Case c : {Case{"intro.avi", 52}, {"outro.avi", 48}}) {
    platform::FfmpegVideoStream stream;
    const std::string path = std::string(SKYVARRE_GAME_DATA_DIR) + "/Data/Video/" + c.file;
    ASSERT_EQ(stream.Open(path, platform::VideoPixelFormat::X8R8G8B8, false), S_OK) << path;
    EXPECT_EQ(stream.Width(), 640);
    EXPECT_EQ(stream.Height(), 480);
    stream.Start();
    int seconds = 0;
    for (platform::VideoPoll poll = platform::VideoPoll::NoNewFrame; poll != platform::VideoPoll::Ended && seconds < 600;) {
      ASSERT_TRUE(stream.WaitForDecoder(10000));
      platform::VideoFrame frame;
      poll = stream.Poll(&frame);
      clock.Advance(1);
      ++seconds;
    }
    EXPECT_GT(seconds, c.lastCaption + 2) << c.file;
    EXPECT_LT(seconds, c.lastCaption + 15) << c.file;
  }
  platform::SetClockSource(nullptr);
}

}  // namespace
