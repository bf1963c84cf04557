// The music player over stepped frames on the loopback mixer, with short WAV tracks made here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <random>
#include <span>

#include "engine/audio/NMusic.h"
#include "engine/core/AppState.h"
#include "platform/media/MusicGraph.h"
#include "tests/audio/LoopbackAudio.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tools/datagen/AudioEncoder.h"

using namespace wavtest;

namespace {

constexpr int kRate = 22050;
// The mixer ramps a stopped source down over its first few samples instead of cutting it.
constexpr std::size_t kDeclick = 2 * 128;

// A 16-bit stereo track: a 441 Hz tone whose amplitude is `loud` for the first part and `quiet`
// after `split` seconds.
void MakeTrack(const std::string& name, double seconds, std::int16_t loud = 10000, double split = 1e9,
               std::int16_t quiet = 0) {
  Bytes samples;
  const int frames = static_cast<int>(seconds * kRate);
  for (int i = 0; i < frames; ++i) {
    const double amplitude = i < split * kRate ? loud : quiet;
    const auto v = static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * 441.0 * i / kRate));
    AppendU16(samples, static_cast<std::uint16_t>(v));
    AppendU16(samples, static_cast<std::uint16_t>(v));
  }
  WriteFileBytes("Data/Music/" + name, PcmWave(2, kRate, 16, samples));
}

// FFmpeg's channel bits, lowest first.
constexpr std::uint64_t kMono = 0x4;             // front centre
constexpr std::uint64_t kStereo = 0x3;           // front left, front right
constexpr std::uint64_t kElevenChannels = 0x7FF;  // FL FR FC LFE BL BR FLC FRC BC SL SR

// A 441 Hz tone encoded by FFmpeg, on every channel of `mask` or on channel `only` alone.
Bytes EncodedTone(double seconds, std::uint64_t mask, const char* encoder, const char* container, int only = -1,
                  int rate = kRate) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> tone(frames);
  const std::vector<float> silence(frames, 0.0f);
  for (std::size_t i = 0; i < frames; ++i) tone[i] = 0.3f * static_cast<float>(std::sin(2 * M_PI * 441.0 * i / rate));
  std::vector<std::span<const float>> channels;
  for (int c = 0; c < std::popcount(mask); ++c) channels.emplace_back(only < 0 || c == only ? tone : silence);
  return datagen::EncodeAudio(channels, mask, rate, 64000, encoder, container);
}

Bytes Mp3Tone(double seconds, int rate = kRate) { return EncodedTone(seconds, kStereo, "libmp3lame", "mp3", -1, rate); }

class MusicTest : public ::testing::Test {
 protected:
  MusicTest() : audio(kRate, 2) {}

  // One frame of the game: the music update, then the frame's share of the mix.
  std::vector<std::int16_t> Frame(float dt = 1.0f / 60) {
    DeltaTime = dt;
    music.Update();
    return audio.Render(static_cast<int>(dt * kRate + 0.5f));
  }

  std::vector<std::int16_t> Frames(int count, float dt = 1.0f / 60) {
    std::vector<std::int16_t> all;
    for (int i = 0; i < count; ++i) {
      const auto one = Frame(dt);
      all.insert(all.end(), one.begin(), one.end());
    }
    return all;
  }

  long Volume() {
    long volume = 1;
    if (music.Graph()) {
      EXPECT_EQ(music.Graph()->GetVolume(&volume), S_OK);
    }
    return volume;
  }

  double Position() {
    double seconds = -1;
    EXPECT_EQ(music.Graph()->GetCurrentPosition(&seconds), S_OK);
    return seconds;
  }

  TempFolder folder;
  LoopbackAudio audio;
  CNMusic music;
};

TEST_F(MusicTest, TheFirstTrackFadesInFromSilenceThenSitsAtItsLevel) {
  MakeTrack("a.wav", 3.0);
  ASSERT_EQ(music.PlayTrack("a.wav", true), S_OK);
  EXPECT_TRUE(music.IsLoaded());
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(Volume(), -7000);  // never heard at the unfaded level first
  std::vector<long> volumes;
  for (int i = 0; i < 8; ++i) {
    Frame(0.05f);
    volumes.push_back(Volume());
  }
  // fade = frames * 0.05 * 700 / 255; the eighth frame reaches 1.
  EXPECT_EQ(volumes.front(), -5267);
  EXPECT_TRUE(std::is_sorted(volumes.begin(), volumes.end()));
  EXPECT_EQ(volumes.back(), -437);
  EXPECT_FALSE(music.FadingIn());
  EXPECT_GT(LoopbackAudio::Rms(Frames(10)), 1000.0);
}

TEST_F(MusicTest, SwitchingFadesOutThenLoadsTheQueuedTrackLoopedAndFadesItIn) {
  MakeTrack("a.wav", 3.0);
  MakeTrack("b.wav", 0.5);
  EXPECT_EQ(music.PlayTrack("a.wav", true), S_OK);
  Frames(10, 0.05f);
  ASSERT_EQ(music.PlayTrack("b.wav", false), S_OK);
  EXPECT_EQ(music.QueuedTrack(), "b.wav");
  EXPECT_TRUE(music.FadingOut());
  int frames = 0;
  while (music.CurrentTrack() == "a.wav" && frames < 20) {
    Frame(0.05f);
    ++frames;
  }
  EXPECT_EQ(frames, 8);  // 0.4 s at 0.05 s per frame: about 0.36 s
  EXPECT_TRUE(music.IsLoaded());
  EXPECT_TRUE(music.IsPlaying());  // started in the same update, silent
  EXPECT_EQ(Volume(), -7000);
  Frames(8, 0.05f);
  EXPECT_EQ(Volume(), -437);
  // Queued tracks always loop: b is still playing long after its 0.5 s.
  Frames(60, 0.05f);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_GT(LoopbackAudio::Rms(Frames(10)), 1000.0);
}

TEST_F(MusicTest, FadeArithmetic) {
  MakeTrack("a.wav", 3.0);
  MakeTrack("b.wav", 3.0);
  MakeTrack("c.wav", 3.0);
  EXPECT_EQ(music.PlayTrack("a.wav", true), S_OK);
  Frame(0.5f);  // a long frame advances the fade by 0.1 s only
  EXPECT_FLOAT_EQ(music.Fade(), 0.1f * 700.0f / 255.0f);
  Frames(5, 0.05f);
  EXPECT_EQ(music.PlayTrack("b.wav", true), S_OK);
  Frames(3, 0.05f);
  ASSERT_LT(music.Fade(), 1.0f);
  EXPECT_EQ(music.PlayTrack("c.wav", true), S_OK);  // a new name during the fade-out starts it again from 1
  EXPECT_EQ(music.Fade(), 1.0f);
  EXPECT_EQ(music.QueuedTrack(), "c.wav");
  EXPECT_EQ(music.PlayTrack("a.wav", true), S_OK);  // the current name changes nothing, even while fading away
  EXPECT_EQ(music.QueuedTrack(), "c.wav");
  Frames(9, 0.05f);
  EXPECT_EQ(music.CurrentTrack(), "c.wav");
}

TEST_F(MusicTest, HalfwayThroughAFadeTheVolumeIsTheRuleOfAQuarter) {
  MakeTrack("a.wav", 3.0);
  EXPECT_EQ(music.PlayTrack("a.wav", true), S_OK);
  music.ApplyFade(0.5f);
  EXPECT_EQ(Volume(), -2214);
}

TEST_F(MusicTest, BothFlagsSetFinishTheFadeInFirst) {
  MakeTrack("a.wav", 3.0);
  MakeTrack("b.wav", 3.0);
  EXPECT_EQ(music.PlayTrack("a.wav", true), S_OK);
  Frame(0.05f);
  EXPECT_EQ(music.PlayTrack("b.wav", true), S_OK);
  EXPECT_TRUE(music.FadingIn());
  EXPECT_TRUE(music.FadingOut());
  Frame(0.05f);
  EXPECT_EQ(music.Fade(), 1.0f);
  EXPECT_FALSE(music.FadingIn());
  Frame(0.05f);
  EXPECT_LT(music.Fade(), 1.0f);
}

TEST_F(MusicTest, ATrackNotLoopedStopsRewoundAtItsEndAndPlaysAgainWhenResumed) {
  MakeTrack("once.wav", 0.3);
  EXPECT_EQ(music.PlayTrack("once.wav", false), S_OK);
  Frames(60);
  EXPECT_FALSE(music.IsPlaying());
  long state = -1;
  EXPECT_EQ(music.Graph()->GetState(0, &state), S_OK);
  EXPECT_EQ(state, platform::State_Stopped);
  EXPECT_NEAR(Position(), 0.0, 1e-9);
  EXPECT_LT(LoopbackAudio::Rms(Frames(5)), 4.0);
  EXPECT_EQ(music.PlayTrack("once.wav", false), S_OK);  // same name: nothing
  EXPECT_FALSE(music.IsPlaying());
  music.Play();  // what the window's activation does
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_GT(LoopbackAudio::Rms(Frames(6)), 1000.0);
}

TEST_F(MusicTest, ALoopedTrackRestartsWithinFiftyMillisecondsOfItsEnd) {
  MakeTrack("loop.wav", 0.25);
  EXPECT_EQ(music.PlayTrack("loop.wav", true), S_OK);
  Frames(30);  // faded in
  const std::vector<std::int16_t> mix = Frames(90);
  // The longest run of silence in 1.5 s of a 0.25 s loop (a 441 Hz tone crosses zero every 50 samples).
  int longest = 0, run = 0;
  for (std::size_t i = 0; i < mix.size(); i += 2) {
    run = std::abs(mix[i]) < 50 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_LT(longest, kRate / 20);
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MusicTest, PauseHoldsThePositionAndTheFadeUntilPlay) {
  MakeTrack("a.wav", 3.0);
  EXPECT_EQ(music.PlayTrack("a.wav", true), S_OK);
  Frames(3, 0.05f);
  ASSERT_EQ(music.Pause(), S_OK);
  EXPECT_TRUE(music.IsPaused());
  EXPECT_FALSE(music.IsPlaying());
  const float fade = music.Fade();
  const double at = Position();
  EXPECT_GT(at, 0.1);
  const auto silence = Frames(20, 0.05f);
  EXPECT_EQ(music.Fade(), fade);
  EXPECT_NEAR(Position(), at, 1e-9);
  EXPECT_LT(LoopbackAudio::Rms(silence, kDeclick), 4.0);
  music.Play();
  EXPECT_FALSE(music.IsPaused());
  Frame(0.05f);
  EXPECT_NEAR(Position(), at + 0.05, 0.01);
  EXPECT_GT(music.Fade(), fade);
}

TEST_F(MusicTest, ATrackThatCannotPlayIsReportedAtOnceByNameAndTheNextStillLoads) {
  WriteFileBytes("Data/Music/broken.mp3", Bytes(3000, 0x55));
  // Twelve channels of no stated layout: nothing says how to mix them down to stereo.
  WriteFileBytes("Data/Music/twelve.wav", PcmWave(12, kRate, 16, Bytes(12 * 2 * kRate, 0)));
  ASSERT_EQ(::mkfifo("Data/Music/pipe.mp3", 0644), 0);  // opened for reading, a pipe waits for a writer
  std::filesystem::create_directories("Data/Music/folder.mp3");
  WriteFileBytes("Data/Music/huge.mp3", Bytes{});
  std::filesystem::resize_file("Data/Music/huge.mp3", 300ull << 20);  // sparse: nothing is written
  MakeTrack("good.wav", 3.0);
  struct Case {
    const char* name;
    const char* why;
  };
  for (const Case c : {Case{"missing.mp3", "is missing or not a regular file"},
                       {"pipe.mp3", "is missing or not a regular file"},
                       {"folder.mp3", "is missing or not a regular file"},
                       {"huge.mp3", "is too large or cannot be read"},
                       {"broken.mp3", "holds no audio that can be played"},
                       {"twelve.wav", "holds no audio that can be played"}}) {
    SCOPED_TRACE(c.name);
    CNMusic player;
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_LT(player.PlayTrack(c.name, true), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("music \"Data\\Music\\") + c.name + "\" " + c.why), std::string::npos) << said;
    EXPECT_FALSE(player.IsLoaded());
    EXPECT_EQ(player.CurrentTrack(), c.name);
    EXPECT_EQ(player.PlayTrack(c.name, true), S_OK);  // same name: nothing more
    player.Play();
    EXPECT_EQ(player.Pause(), S_OK);
    player.Stop();
    DeltaTime = 0.05f;
    player.Update();
    EXPECT_EQ(player.PlayTrack("good.wav", true), S_OK);
    EXPECT_TRUE(player.FadingOut());
    for (int i = 0; i < 10; ++i) player.Update();
    EXPECT_TRUE(player.IsLoaded());
    EXPECT_EQ(player.CurrentTrack(), "good.wav");
  }
}

// A damaged file plays what can be decoded of it, then ends like any other: one completion event,
// while the graph stays running until it is stopped.
TEST_F(MusicTest, ATruncatedOrDamagedMp3PlaysToItsEndWithOneCompletionEvent) {
  const Bytes whole = Mp3Tone(3.0);
  struct Case {
    const char* name;
    Bytes bytes;
    double shortest, longest;  // seconds heard
  };
  Bytes garbled = whole;
  std::mt19937 random(7);
  for (std::size_t i = garbled.size() * 2 / 5; i < garbled.size() * 3 / 5; ++i) garbled[i] = static_cast<std::uint8_t>(random());
  // A stereo track with a mono one after it, or one at twice the rate: the frames change their
  // layout or their rate half way.
  const Bytes mono = Join({Mp3Tone(1.5), EncodedTone(1.5, kMono, "libmp3lame", "mp3")});
  const Bytes faster = Join({Mp3Tone(1.5), Mp3Tone(1.5, 2 * kRate)});
  const Case cases[] = {{"whole.mp3", whole, 2.99, 3.01},
                        {"mono.mp3", mono, 2.9, 3.2},
                        {"faster.mp3", faster, 2.9, 3.2},
                        {"cut.mp3", Truncated(whole, whole.size() * 3 / 5), 1.5, 1.9},
                        {"header.mp3", Truncated(whole, 2048), 0.05, 0.4},
                        {"garbled.mp3", garbled, 2.0, 3.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(std::string("Data/Music/") + c.name, c.bytes);
    std::unique_ptr<platform::MusicGraph> graph;
    ASSERT_EQ(platform::MusicGraph::Create(&graph), S_OK);
    ASSERT_EQ(graph->RenderFile(std::string("Data\\Music\\") + c.name), S_OK);
    ASSERT_EQ(graph->Run(), S_OK);
    int completions = 0;
    double heard = -1;
    std::vector<std::int16_t> mix;
    for (int frame = 0; frame < 60 * 6; ++frame) {
      const auto one = audio.Render(kRate / 60);
      mix.insert(mix.end(), one.begin(), one.end());
      long code = 0;
      std::intptr_t param1 = 0, param2 = 0;
      while (graph->GetEvent(&code, &param1, &param2, 0) == S_OK) {
        if (code == platform::EC_COMPLETE && ++completions == 1) {
          EXPECT_EQ(graph->GetCurrentPosition(&heard), S_OK);
        }
      }
    }
    EXPECT_EQ(completions, 1);
    EXPECT_GE(heard, c.shortest);
    EXPECT_LE(heard, c.longest);
    long state = -1;
    EXPECT_EQ(graph->GetState(0, &state), S_OK);
    EXPECT_EQ(state, platform::State_Running);
    EXPECT_GT(LoopbackAudio::Rms(std::vector<std::int16_t>(mix.begin(), mix.begin() + kRate / 20 * 2)), 1000.0);
  }
}

// Frames of more than eight planes are read through their own plane pointers, and each channel
// lands where FFmpeg's down-mix puts it.
TEST_F(MusicTest, AnElevenChannelPlanarTrackIsMixedDownToStereo) {
  enum class Side { Left, Right, Both };
  struct Case {
    int channel;
    Side side;
  };
  for (const Case c : {Case{0, Side::Left}, {1, Side::Right}, {8, Side::Both}, {9, Side::Left}, {10, Side::Right}}) {
    SCOPED_TRACE(c.channel);
    const std::string name = "eleven" + std::to_string(c.channel) + ".wv";
    WriteFileBytes("Data/Music/" + name, EncodedTone(2.0, kElevenChannels, "wavpack", "wv", c.channel));
    CNMusic player;
    ASSERT_EQ(player.PlayTrack(name, true), S_OK);
    for (int i = 0; i < 30; ++i) {
      DeltaTime = 1.0f / 60;
      player.Update();
      (void)audio.Render(kRate / 60);
    }
    std::vector<std::int16_t> left, right;
    for (int i = 0; i < 30; ++i) {
      DeltaTime = 1.0f / 60;
      player.Update();
      const auto one = audio.Render(kRate / 60);
      for (std::size_t k = 0; k + 1 < one.size(); k += 2) {
        left.push_back(one[k]);
        right.push_back(one[k + 1]);
      }
    }
    const double l = LoopbackAudio::Rms(left), r = LoopbackAudio::Rms(right);
    EXPECT_GT(std::max(l, r), 300.0);
    switch (c.side) {
      case Side::Left: EXPECT_GT(l, 10 * r); break;
      case Side::Right: EXPECT_GT(r, 10 * l); break;
      case Side::Both: EXPECT_NEAR(l / r, 1.0, 0.1); break;
    }
  }
}

TEST_F(MusicTest, SeekingFlushesWhatWasQueuedBeforeIt) {
  MakeTrack("halves.wav", 4.0, 0, 2.0, 12000);  // silent for 2 s, then loud
  EXPECT_EQ(music.PlayTrack("halves.wav", true), S_OK);
  Frames(30);
  EXPECT_LT(LoopbackAudio::Rms(Frames(5)), 4.0);
  ASSERT_EQ(music.Graph()->SetCurrentPosition(2.5), S_OK);
  EXPECT_NEAR(Position(), 2.5, 0.01);
  EXPECT_GT(LoopbackAudio::Rms(Frame()), 1000.0);
  ASSERT_EQ(music.Graph()->SetCurrentPosition(0.5), S_OK);
  EXPECT_LT(LoopbackAudio::Rms(Frame(), kDeclick), 4.0);
}

TEST_F(MusicTest, AfterTheGraphIsReleasedNothingIsLoadedAndCallsAreHarmless) {
  MakeTrack("a.wav", 3.0);
  EXPECT_EQ(music.PlayTrack("a.wav", true), S_OK);
  music.ReleaseGraph();
  EXPECT_FALSE(music.IsLoaded());
  EXPECT_FALSE(music.IsPlaying());
  music.Play();
  EXPECT_EQ(music.Pause(), S_OK);
  music.Stop();
  Frame(0.05f);
  EXPECT_EQ(music.Graph(), nullptr);
}

TEST_F(MusicTest, ClosingTheDeviceStopsTheGraphAndLaterCallsAreHarmless) {
  MakeTrack("a.wav", 3.0);
  EXPECT_EQ(music.PlayTrack("a.wav", true), S_OK);
  Frames(5);
  SoundSystem.Release();
  long state = -1;
  EXPECT_EQ(music.Graph()->GetState(0, &state), S_OK);
  music.Play();
  DeltaTime = 0.05f;
  music.Update();
  music.ReleaseGraph();
  EXPECT_EQ(music.Graph(), nullptr);
  EXPECT_LT(music.Load("a.wav", true), 0);  // no device left to play on
}

}  // namespace
