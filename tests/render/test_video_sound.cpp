// The video player with a real FFmpeg stream and the sound track on the loopback mixer: each step
// of the test mixes its share of the sound, so the sound's clock moves only as the test says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/VolumeRule.h"
#include "engine/render/PAVIPlayer.h"
#include "platform/media/FfmpegVideoStream.h"
#include "platform/media/VideoWriter.h"
#include "tests/audio/LoopbackAudio.h"
#include "tests/render/RendererFixture.h"
#include "tools/harness/SteppedClock.h"

namespace {

constexpr int kRate = 22050;
constexpr int kFps = 10;
constexpr int kFrames = 20;
constexpr int kSide = 32;
constexpr double kStep = 1.0 / 60;
// The mixer ramps a stopped source down over its first few samples instead of cutting it.
constexpr std::size_t kDeclick = 2 * 128;

std::uint8_t RedOf(int frame) { return static_cast<std::uint8_t>(10 + 12 * frame); }

// kFrames flat frames told apart by their red, with a 441 Hz tone of `toneSeconds` beside them.
std::vector<std::uint8_t> ToneVideo(double toneSeconds, int channels = 2) {
  platform::VideoWriter writer(kSide, kSide, kFps, platform::VideoCodec::Mjpeg, 2'000'000,
                               {.soundRate = kRate, .soundChannels = channels});
  std::vector<std::uint8_t> pixels(kSide * kSide * 4);
  const auto toneFrames = static_cast<int>(toneSeconds * kRate);
  int sample = 0;
  for (int f = 0; f < kFrames; ++f) {
    for (std::size_t p = 0; p < pixels.size(); p += 4) {
      pixels[p] = 60;
      pixels[p + 1] = 120;
      pixels[p + 2] = RedOf(f);
      pixels[p + 3] = 255;
    }
    EXPECT_TRUE(writer.Add(pixels.data()));
    std::vector<std::int16_t> samples;
    for (const int end = std::min(toneFrames, (f + 1) * kRate / kFps); sample < end; ++sample) {
      const auto v = static_cast<std::int16_t>(10000 * std::sin(2 * M_PI * 441.0 * sample / kRate));
      samples.insert(samples.end(), static_cast<std::size_t>(channels), v);
    }
    if (!samples.empty()) {
      EXPECT_TRUE(writer.AddSound(samples));
    }
  }
  return writer.Finish();
}

// The stream the player made last, so the test can let its decoder catch up; alive while the player
// plays.
platform::FfmpegVideoStream* lastStream = nullptr;
std::unique_ptr<platform::VideoStream> MakeStream() {
  auto stream = std::make_unique<platform::FfmpegVideoStream>();
  lastStream = stream.get();
  return stream;
}

class VideoSoundTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Config.BitsPerPixel = 32;
    Config.SoundVolume = 1.0f;
    audio_.emplace(kRate, 2);
    platform::SetClockSource(&clock_);
  }
  void TearDown() override {
    player_.reset();
    audio_.reset();
    platform::SetClockSource(nullptr);
    RendererTest::TearDown();
  }

  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) { WriteFileBytes("Data/Video/" + name, bytes); }

  HRESULT Open(const std::string& name, bool withoutSound = false) {
    player_.emplace(MakeStream);
    ActiveVideoPlayer = &*player_;
    return player_->Open(name, withoutSound);
  }

  // One game frame: the sound mixed for a step, the platform clock moved by `wallStep`, the player
  // updated; the mix of the step.
  std::vector<std::int16_t> Step(double wallStep = kStep) {
    std::vector<std::int16_t> mix = audio_->Render(static_cast<int>(kStep * kRate));
    clock_.Advance(wallStep);
    if (player_->Playing) {
      EXPECT_TRUE(lastStream->WaitForDecoder(5000));
    }
    player_->Update(static_cast<float>(kStep));
    return mix;
  }

  std::vector<std::int16_t> Steps(int count, double wallStep = kStep) {
    std::vector<std::int16_t> all;
    for (int i = 0; i < count; ++i) {
      const std::vector<std::int16_t> one = Step(wallStep);
      all.insert(all.end(), one.begin(), one.end());
    }
    return all;
  }

  // The frame in the texture, by its red; -1 before the first.
  int FrameInView() {
    void* bits = nullptr;
    int pitch = 0;
    gpu::Texture* texture = player_->GetTexture();
    if (!texture || FAILED(texture->LockRect(&bits, &pitch))) return -1;
    const int red = static_cast<const std::uint8_t*>(bits)[(kSide / 2) * pitch + (kSide / 2) * 4 + 2];
    (void)texture->UnlockRect();
    if (red == 0) return -1;
    int best = 0;
    for (int f = 1; f < kFrames; ++f) {
      if (std::abs(RedOf(f) - red) < std::abs(RedOf(best) - red)) best = f;
    }
    return best;
  }

  harness::SteppedClock clock_;
  std::optional<LoopbackAudio> audio_;
  std::optional<CPAVIPlayer> player_;
};

// The picture keeps the sound's pace, not the platform clock's: with the clock at half speed the
// frame in view is still the one the heard sound has reached, within one frame, to the end.
TEST_F(VideoSoundTest, TheSoundTrackPlaysWithThePictureAndSetsItsPace) {
  Write("tone.avi", ToneVideo(kFrames / double(kFps)));
  ASSERT_EQ(Open("tone.avi"), S_OK);
  ASSERT_TRUE(player_->Play());
  int steps = 0;
  double quietest = 1e9;
  for (; player_->Playing && steps < 400; ++steps) {
    const std::vector<std::int16_t> mix = Step(kStep / 2);
    if (steps > 1 && player_->Playing) quietest = std::min(quietest, LoopbackAudio::Rms(mix));
    const double heard = (steps + 1) * kStep;
    const int due = std::min(kFrames - 1, static_cast<int>(heard * kFps));
    if (player_->Playing) {
      EXPECT_NEAR(FrameInView(), due, 1) << "at " << heard << " s of sound";
    }
  }
  EXPECT_GT(quietest, 3000.0);
  EXPECT_FALSE(player_->Playing);
  EXPECT_NEAR(steps * kStep, kFrames / double(kFps), 2.0 / kFps);
  EXPECT_EQ(FrameInView(), kFrames - 1);
  EXPECT_LT(LoopbackAudio::Rms(Steps(10), kDeclick), 4.0);  // the end of the picture ends the sound
}

// Every way the picture stops silences its sound; a looped video starts its sound again.
TEST_F(VideoSoundTest, TheSoundStartsStopsAndLoopsWithThePicture) {
  Write("tone.avi", ToneVideo(kFrames / double(kFps)));
  struct Case {
    const char* what;
    void (*stop)(CPAVIPlayer&);
  };
  const Case cases[] = {
      {"Stop", [](CPAVIPlayer& p) { p.Stop(); }},
      {"ReleaseStreams", [](CPAVIPlayer& p) { p.ReleaseStreams(); }},
      {"a device reset", [](CPAVIPlayer&) { Graphics.Reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Open("tone.avi"), S_OK);
    EXPECT_LT(LoopbackAudio::Rms(Steps(3)), 4.0);  // opened, not yet playing
    ASSERT_TRUE(player_->Play());
    EXPECT_GT(LoopbackAudio::Rms(Steps(20), kDeclick), 3000.0);
    c.stop(*player_);
    EXPECT_FALSE(player_->Playing);
    EXPECT_LT(LoopbackAudio::Rms(Steps(10), kDeclick), 4.0);
  }
  ASSERT_EQ(Open("tone.avi"), S_OK);
  player_->Loop = true;
  ASSERT_TRUE(player_->Play());
  (void)Steps(static_cast<int>(1.5 * kFrames / double(kFps) / kStep));  // past the first end
  EXPECT_TRUE(player_->Playing);
  EXPECT_GT(LoopbackAudio::Rms(Steps(10), kDeclick), 3000.0);
  EXPECT_LT(FrameInView(), kFrames - 1);
}

// The sound's level is the volume rule applied to SoundVolume when the video opens.
TEST_F(VideoSoundTest, TheVolumeFollowsSoundVolume) {
  Write("tone.avi", ToneVideo(kFrames / double(kFps)));
  double full = 0;
  for (const float level : {1.0f, 0.5f, 0.2f, 0.0f}) {
    SCOPED_TRACE(level);
    Config.SoundVolume = level;
    ASSERT_EQ(Open("tone.avi"), S_OK);
    ASSERT_TRUE(player_->Play());
    (void)Steps(3);
    const double rms = LoopbackAudio::Rms(Steps(20));
    if (level == 1.0f) full = rms;
    ASSERT_GT(full, 3000.0);
    const double gain = std::pow(10.0, VolumeFromLevel(level) / 2000.0);
    EXPECT_NEAR(rms / full, gain, 0.03 + 0.03 * gain);
  }
}

// Opened without sound, or with no sound in the file, the video plays on the platform clock.
TEST_F(VideoSoundTest, WithoutSoundThePicturePlaysSilentOnThePlatformClock) {
  Write("tone.avi", ToneVideo(kFrames / double(kFps)));
  platform::VideoWriter silent(kSide, kSide, kFps, platform::VideoCodec::Mjpeg, 2'000'000);
  const std::vector<std::uint8_t> pixels(kSide * kSide * 4, 200);
  for (int f = 0; f < kFrames; ++f) EXPECT_TRUE(silent.Add(pixels.data()));
  Write("silent.avi", silent.Finish());
  struct Case {
    const char* file;
    bool withoutSound;
  };
  for (const Case c : {Case{"tone.avi", true}, {"silent.avi", false}}) {
    SCOPED_TRACE(c.file);
    testing::internal::CaptureStderr();
    ASSERT_EQ(Open(c.file, c.withoutSound), S_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(player_->Play());
    int steps = 0;
    double loudest = 0;
    for (; player_->Playing && steps < 400; ++steps) loudest = std::max(loudest, LoopbackAudio::Rms(Step()));
    EXPECT_LT(loudest, 4.0);
    EXPECT_NEAR(steps * kStep, kFrames / double(kFps), 2.0 / kFps);
  }
}

// Where the header of a WAVE-format sound track lies in an AVI: its stream format record.
std::size_t SoundFormatAt(const std::vector<std::uint8_t>& avi) {
  const auto find = [&](const char* fourcc, std::size_t from) {
    return static_cast<std::size_t>(std::search(avi.begin() + static_cast<std::ptrdiff_t>(from), avi.end(), fourcc, fourcc + 4) -
                                    avi.begin());
  };
  return find("strf", find("auds", 0)) + 8;
}

void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A sound track that cannot play is a message naming the file and a silent video; one that stops
// short (cut, or ending long before the picture) leaves the picture to the platform clock. The
// picture never stalls.
TEST_F(VideoSoundTest, ABrokenSoundTrackNeverStallsThePicture) {
  const std::vector<std::uint8_t> whole = ToneVideo(kFrames / double(kFps));
  const std::size_t format = SoundFormatAt(whole);
  struct Patch {
    std::size_t offset;  // in the WAVE format record
    std::uint32_t value;
    int size;
  };
  struct Case {
    const char* file;
    std::vector<Patch> patches;
    double toneSeconds;
    bool reported;
  };
  const Case cases[] = {
      {"codec.avi", {{0, 0x7A7A, 2}}, 2.0, true},
      {"no_channels.avi", {{2, 0, 2}}, 2.0, true},
      {"many_channels.avi", {{2, 4000, 2}}, 2.0, true},
      {"huge_rate.avi", {{4, 0x7FFFFFFF, 4}, {8, 0x7FFFFFFF, 4}}, 2.0, true},
      {"tiny_rate.avi", {{4, 1, 4}, {8, 4, 4}}, 2.0, true},
      {"low_rate.avi", {{4, 100, 4}, {8, 400, 4}}, 2.0, false},  // plays, slowly
      {"short.avi", {}, 0.3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::uint8_t> bytes = c.toneSeconds == 2.0 ? whole : ToneVideo(c.toneSeconds);
    for (const Patch& p : c.patches) Put(bytes, format + p.offset, p.value, p.size);
    Write(c.file, bytes);
    testing::internal::CaptureStderr();
    const HRESULT opened = Open(c.file);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(opened, S_OK);
    const std::string named = std::string("video \"Data\\Video\\") + c.file + "\": its sound track cannot be played";
    EXPECT_EQ(said.find(named) != std::string::npos, c.reported) << said;
    ASSERT_TRUE(player_->Play());
    int steps = 0;
    std::vector<int> frames;
    for (; player_->Playing && steps < 400; ++steps) {
      (void)Step();
      frames.push_back(FrameInView());
    }
    EXPECT_NEAR(steps * kStep, kFrames / double(kFps), 3.0 / kFps);
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
    EXPECT_EQ(FrameInView(), kFrames - 1);
  }
}

}  // namespace
