#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/files/InputFile.h"
#include "platform/media/FfmpegVideoStream.h"
#include "platform/media/VideoWriter.h"
#include "tests/support/TempFolder.h"
#include "tools/harness/SteppedClock.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFps = 10;
// RedOf runs from 20 for frame 0 to 218 for frame 11. It must stay within a byte: frame 13 would
// give 254, but frame 14 would give 272 and wrap round to 16.
constexpr int kFrames = 12;

// Frame i is one flat colour whose red channel tells the frame apart.
std::uint8_t RedOf(int frame) { return static_cast<std::uint8_t>(20 + 18 * frame); }

// Frame i lasts periods[i] frame periods (one each when not given).
std::vector<std::uint8_t> MakeVideo(platform::VideoCodec codec, int width = kWidth, int height = kHeight,
                                    int frames = kFrames, const std::vector<int>& periods = {},
                                    const platform::VideoFileOptions& options = {}) {
  platform::VideoWriter writer(width, height, kFps, codec, 2'000'000, options);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (int f = 0; f < frames; ++f) {
    for (std::size_t p = 0; p < pixels.size(); p += 4) {
      pixels[p] = 60;              // blue
      pixels[p + 1] = 120;         // green
      pixels[p + 2] = RedOf(f);    // red
      pixels[p + 3] = 255;
    }
    EXPECT_TRUE(writer.Add(pixels.data(), periods.empty() ? 1 : periods[static_cast<std::size_t>(f)]));
  }
  return writer.Finish();
}

// Picks the nearest red value, since lossy coding shifts colours a little. Neighbours are 18
// apart, so an error below 9 still finds the right frame: 60 is 4 from frame 2 (56) and 14 from
// frame 3 (74), which gives 2.
int FrameOfRed(int red) {
  int best = 0;
  for (int f = 1; f < kFrames; ++f) {
    if (std::abs(RedOf(f) - red) < std::abs(RedOf(best) - red)) best = f;
  }
  return best;
}

class VideoStreamTest : public testing::Test {
 protected:
  void SetUp() override { platform::SetClockSource(&clock_); }
  // The clock is a member of the fixture, so the platform must let go of it before the fixture is
  // destroyed.
  void TearDown() override { platform::SetClockSource(nullptr); }

  // Plays to the end, stepping the clock by `step` after each poll; the frames shown, by index, and
  // in `atPolls` the frame in view at each poll.
  std::vector<int> PlayThrough(platform::FfmpegVideoStream& stream, double step, int* ends,
                               std::vector<int>* atPolls = nullptr) {
    std::vector<int> shown;
    *ends = 0;
    stream.Start();
    for (int poll = 0; poll < 400 && *ends == 0; ++poll) {
      EXPECT_TRUE(stream.WaitForDecoder(5000));
      platform::VideoFrame frame;
      const platform::VideoPoll result = stream.Poll(&frame);
      if (result == platform::VideoPoll::NewFrame) {
        EXPECT_EQ(frame.width, kWidth);
        EXPECT_EQ(frame.height, kHeight);
        EXPECT_GE(frame.pitch, kWidth * 4);
        const std::uint8_t* centre = frame.pixels + (kHeight / 2) * frame.pitch + (kWidth / 2) * 4;
        EXPECT_NEAR(centre[0], 60, 6);
        EXPECT_NEAR(centre[1], 120, 6);
        EXPECT_EQ(centre[3], 255);
        shown.push_back(FrameOfRed(centre[2]));
      }
      if (atPolls) atPolls->push_back(shown.empty() ? -1 : shown.back());
      if (result == platform::VideoPoll::Ended) ++*ends;
      clock_.Advance(step);
    }
    // The end is reported once.
    platform::VideoFrame frame;
    EXPECT_EQ(stream.Poll(&frame), platform::VideoPoll::NoNewFrame);
    return shown;
  }

  harness::SteppedClock clock_;
  TempFolder folder_;
};

TEST_F(VideoStreamTest, DecodesEveryFrameOfEachCodecAtItsOwnPace) {
  for (const platform::VideoCodec codec : {platform::VideoCodec::Mjpeg, platform::VideoCodec::Mpeg4}) {
    const int index = static_cast<int>(codec);
    folder_.Write("Data/Video/clip.avi", MakeVideo(codec));
    platform::FfmpegVideoStream stream;
    ASSERT_EQ(stream.Open("data\\VIDEO\\clip.avi", platform::VideoPixelFormat::X8R8G8B8, false), S_OK) << index;
    EXPECT_EQ(stream.Width(), kWidth);
    EXPECT_EQ(stream.Height(), kHeight);
    int ends = 0;
    // One poll per video frame: every frame, in order.
    std::vector<int> shown = PlayThrough(stream, 1.0 / kFps, &ends);
    std::vector<int> all;
    for (int f = 0; f < kFrames; ++f) all.push_back(f);
    EXPECT_EQ(shown, all) << index;
    EXPECT_EQ(ends, 1) << index;
    // A slow game (0.25 s a frame) skips frames and keeps the video's speed; a start plays from
    // the first frame again.
    shown = PlayThrough(stream, 0.25, &ends);
    EXPECT_EQ(shown, (std::vector<int>{0, 2, 5, 7, 10, 11})) << index;
    EXPECT_EQ(ends, 1) << index;
    // A fast game (4 polls a frame) shows each frame once.
    shown = PlayThrough(stream, 0.25 / kFps, &ends);
    EXPECT_EQ(shown, all) << index;
  }
}

// At every poll the frame in view is the latest whose own time has come, or (when the poll came
// long after the last one) one due since the last poll, however long the stream holds a frame and
// wherever its timestamps begin.
TEST_F(VideoStreamTest, EachFrameShowsAtItsOwnTime) {
  struct Case {
    const char* what;
    std::vector<int> periods;
    platform::VideoFileOptions options;
  };
  const Case cases[] = {
      {"a frame held 3 s", {1, 1, 1, 1, 1, 1, 30, 1, 2}, {}},
      // AVI has no start offset: its muxer holds the first frame instead.
      {"first timestamp at 10 s", {1, 1, 1, 1}, {.startSeconds = 10, .container = "matroska"}},
      {"held, from 10 s", {1, 25, 1}, {.startSeconds = 10, .container = "matroska"}},
  };
  for (const Case& c : cases) {
    const auto frames = static_cast<int>(c.periods.size());
    std::vector<double> times;  // each frame's time from the first
    for (int f = 0, at = 0; f < frames; at += c.periods[static_cast<std::size_t>(f++)]) times.push_back(double(at) / kFps);
    platform::FfmpegVideoStream stream;
    ASSERT_EQ(stream.OpenBytes(MakeVideo(platform::VideoCodec::Mjpeg, kWidth, kHeight, frames, c.periods, c.options),
                               platform::VideoPixelFormat::X8R8G8B8),
              S_OK)
        << c.what;
    for (const double step : {1.0 / kFps, 0.25, 1.0}) {
      SCOPED_TRACE(testing::Message() << c.what << ", a poll every " << step << " s");
      int ends = 0;
      std::vector<int> atPolls;
      (void)PlayThrough(stream, step, &ends, &atPolls);
      int dueBefore = 0;
      for (std::size_t poll = 0; poll < atPolls.size(); ++poll) {
        const double now = double(poll) * step + 1e-6;
        const int due = static_cast<int>(std::upper_bound(times.begin(), times.end(), now) - times.begin()) - 1;
        EXPECT_GE(atPolls[poll], dueBefore) << "poll " << poll;
        EXPECT_LE(atPolls[poll], due) << "poll " << poll;
        dueBefore = due;
      }
      EXPECT_EQ(ends, 1);
    }
  }
}

// Where `fourcc` first occurs in the file.
std::size_t Find(const std::vector<std::uint8_t>& bytes, const char* fourcc, std::size_t from = 0) {
  const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), fourcc, fourcc + 4);
  return static_cast<std::size_t>(at - bytes.begin());
}

std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A video is read as it plays: one far beyond the cap on loose data files plays, and its index is
// read from behind the frames' 460 MB (a sparse gap at the end of their list).
TEST_F(VideoStreamTest, AVideoLargerThanTheLooseFileCapPlays) {
  std::vector<std::uint8_t> video = MakeVideo(platform::VideoCodec::Mjpeg);
  const std::size_t list = Find(video, "movi") - 8;  // "LIST", its size, "movi"
  const std::size_t index = Find(video, "idx1", list);
  constexpr std::uint32_t kGap = 460u << 20;
  auto grow = [&](std::size_t at) { PutU32(video, at, ReadU32(video, at) + 8 + kGap); };
  grow(4);         // the file's RIFF size
  grow(list + 4);  // the frames' list
  std::vector<std::uint8_t> junk = {'J', 'U', 'N', 'K', 0, 0, 0, 0};
  PutU32(junk, 4, kGap);
  std::filesystem::create_directories("Data/Video");
  {
    std::ofstream file("Data/Video/big.avi", std::ios::binary);
    const auto put = [&](const std::uint8_t* from, std::size_t n) {
      file.write(reinterpret_cast<const char*>(from), static_cast<std::streamsize>(n));
    };
    put(video.data(), index);
    put(junk.data(), junk.size());
    file.seekp(kGap, std::ios::cur);
    put(video.data() + index, video.size() - index);
  }
  ASSERT_GT(std::filesystem::file_size("Data/Video/big.avi"), platform::kMaxDataFileBytes);
  platform::FfmpegVideoStream stream;
  ASSERT_EQ(stream.Open("Data\\Video\\big.avi", platform::VideoPixelFormat::X8R8G8B8, false), S_OK);
  int ends = 0;
  std::vector<int> all;
  for (int f = 0; f < kFrames; ++f) all.push_back(f);
  EXPECT_EQ(PlayThrough(stream, 1.0 / kFps, &ends), all);
  EXPECT_EQ(ends, 1);
}

TEST_F(VideoStreamTest, ConvertsToSixteenBitFrames) {
  platform::FfmpegVideoStream stream;
  ASSERT_EQ(stream.OpenBytes(MakeVideo(platform::VideoCodec::Mpeg4), platform::VideoPixelFormat::R5G6B5), S_OK);
  stream.Start();
  ASSERT_TRUE(stream.WaitForDecoder(5000));
  platform::VideoFrame frame;
  ASSERT_EQ(stream.Poll(&frame), platform::VideoPoll::NewFrame);
  EXPECT_GE(frame.pitch, kWidth * 2);
  // A pixel has two bytes here, so half a row is (kWidth / 2) * 2 = kWidth bytes.
  const std::uint8_t* centre = frame.pixels + (kHeight / 2) * frame.pitch + kWidth;
  const int word = centre[0] | (centre[1] << 8);
  // Red has 5 bits, green 6 and blue 5, so the source values 20, 120 and 60 become 2, 30 and 7;
  // one step of error is allowed for coding.
  EXPECT_NEAR((word >> 11) & 31, RedOf(0) >> 3, 1);
  EXPECT_NEAR((word >> 5) & 63, 120 >> 2, 1);
  EXPECT_NEAR(word & 31, 60 >> 3, 1);
}

TEST_F(VideoStreamTest, RefusesWhatItCannotPlayWithoutHanging) {
  const std::vector<std::uint8_t> good = MakeVideo(platform::VideoCodec::Mpeg4);
  folder_.Write("Data/Video/garbage.avi", std::string(5000, '\x37'));
  folder_.Write("Data/Video/huge.avi", MakeVideo(platform::VideoCodec::Mpeg4, platform::kMaxVideoSide + 2, 16, 2));
  folder_.Write("Data/Video/header.avi", std::vector<unsigned char>(good.begin(), good.begin() + 200));
  ASSERT_EQ(::mkfifo("Data/Video/pipe.avi", 0644), 0);
  ::mkdir("Data/Video/folder.avi", 0755);
  struct Case {
    const char* file;
    HRESULT result;
  };
  for (const Case c : {Case{"missing.avi", VFW_E_NOT_FOUND}, {"pipe.avi", VFW_E_NOT_FOUND}, {"folder.avi", VFW_E_NOT_FOUND},
                       {"garbage.avi", VFW_E_INVALID_FILE_FORMAT}, {"huge.avi", VFW_E_INVALID_FILE_FORMAT},
                       {"header.avi", VFW_E_INVALID_FILE_FORMAT}}) {
    platform::FfmpegVideoStream stream;
    EXPECT_EQ(stream.Open(std::string("Data/Video/") + c.file, platform::VideoPixelFormat::X8R8G8B8, false), c.result) << c.file;
    stream.Start();  // nothing open: nothing plays
    platform::VideoFrame frame;
    EXPECT_EQ(stream.Poll(&frame), platform::VideoPoll::NoNewFrame) << c.file;
  }
}

TEST_F(VideoStreamTest, ATruncatedOrDamagedVideoPlaysWhatItHoldsAndEndsOnce) {
  std::vector<std::uint8_t> video = MakeVideo(platform::VideoCodec::Mjpeg);
  std::vector<std::uint8_t> truncated(video.begin(), video.begin() + static_cast<std::ptrdiff_t>(video.size() / 2));
  std::vector<std::uint8_t> damaged = video;
  // Starts a third of the way in, which spares the headers at the front, then changes every 97th
  // byte; XOR with a value other than zero is sure to alter it.
  for (std::size_t i = damaged.size() / 3; i < damaged.size(); i += 97) damaged[i] ^= 0x5A;
  for (auto* bytes : {&truncated, &damaged}) {
    platform::FfmpegVideoStream stream;
    if (stream.OpenBytes(*bytes, platform::VideoPixelFormat::X8R8G8B8) != S_OK) continue;  // refused is fine too
    stream.Start();
    int ends = 0;
    // Only the single end is checked, because which frames survive depends on the decoder.
    for (int poll = 0; poll < 200 && ends == 0; ++poll) {
      ASSERT_TRUE(stream.WaitForDecoder(5000));
      platform::VideoFrame frame;
      if (stream.Poll(&frame) == platform::VideoPoll::Ended) ++ends;
      clock_.Advance(1.0 / kFps);
    }
    EXPECT_EQ(ends, 1);
  }
}

}  // namespace
