// Measures the generated sounds and music: lengths, loudness, loop seams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/WaveFile.h"
#include "platform/media/MusicDecoder.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(SKYVARRE_GAME_DATA_DIR) / "Data";

struct Measure {
  // The quietest second starts at 1, the highest RMS that samples within [-1, 1] can have, so that
  // a measured second can only lower it.
  double rms = 0, peak = 0, seamJump = 0, typicalJump = 0, largestJump = 0, quietestSecond = 1;
};

// Channel 0 of interleaved samples scaled to [-1, 1].
Measure MeasureSamples(const std::vector<float>& s, int rate) {
  // Needs at least two samples: the front, the back and the list of jumps are read without a check
  // for empty, so callers assert on the input first.
  Measure m;
  double sum = 0;
  std::vector<float> jumps;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    m.peak = std::max(m.peak, double(std::fabs(s[i])));
    if (i > 0) jumps.push_back(std::fabs(s[i] - s[i - 1]));
  }
  m.rms = std::sqrt(sum / double(s.size()));
  // The step heard when the last sample is followed by the first again, as happens in a loop.
  m.seamJump = std::fabs(s.front() - s.back());
  std::sort(jumps.begin(), jumps.end());
  // The 99th percentile of the steps between neighbours, not the average: of 1000 sorted jumps it
  // takes index 990. This sets the scale for a steep but ordinary step in the same signal.
  m.typicalJump = jumps[jumps.size() * 99 / 100];
  m.largestJump = jumps.back();
  // Only whole seconds count: 2.5 s of samples give two windows and the last half second is
  // ignored. A sound shorter than one second leaves the starting value of 1.
  for (std::size_t at = 0; at + static_cast<std::size_t>(rate) <= s.size(); at += static_cast<std::size_t>(rate)) {
    double second = 0;
    for (std::size_t i = at; i < at + static_cast<std::size_t>(rate); ++i) second += double(s[i]) * s[i];
    m.quietestSecond = std::min(m.quietestSecond, std::sqrt(second / rate));
  }
  return m;
}

// Decibels relative to full scale: 0.1 gives -20. The small offset keeps the logarithm finite for
// silence, which comes out at -240.
double Db(double v) { return 20 * std::log10(v + 1e-12); }

struct TrackCase {
  const char* file;
  double bpm;
  // Four beats per bar make a bar 240 / bpm seconds, so 24 bars at 84 bpm last 68.57 s. The
  // decoded frame count must equal this length times the rate, rounded.
  int bars;  // the loop: whole bars of four beats
};

class GeneratedMusic : public ::testing::TestWithParam<TrackCase> {};

TEST_P(GeneratedMusic, DecodesToAMinuteOrMoreOfBalancedMusicThatLoopsWithoutAClick) {
  const std::string path = (kData / "Music" / GetParam().file).string();
  platform::MusicDecoder decoder;
  ASSERT_EQ(decoder.Open(path), S_OK) << path;
  const int rate = decoder.Rate();
  std::vector<std::int16_t> block(4096 * 2);
  std::vector<float> left;
  // The decoder returns frames, not samples, and each frame fills two entries of the block. Only
  // the left one is kept; zero or a negative result ends the loop.
  for (int got; (got = decoder.Read(block.data(), 4096)) > 0;) {
    for (int i = 0; i < got; ++i) left.push_back(block[2 * static_cast<std::size_t>(i)] / 32768.0f);
  }
  const double seconds = double(left.size()) / rate;
  EXPECT_GE(seconds, 60.0);
  EXPECT_LE(seconds, 90.0);
  // The encoder's delay and padding are gone: the track ends exactly where its loop does.
  EXPECT_EQ(static_cast<long long>(left.size()), std::llround(GetParam().bars * 240.0 / GetParam().bpm * rate));
  const Measure m = MeasureSamples(left, rate);
  EXPECT_GT(Db(m.rms), -26.0);
  EXPECT_LT(Db(m.rms), -17.0);
  EXPECT_LT(m.peak, 1.0);
  EXPECT_GT(Db(m.quietestSecond), -45.0);
  // The loop point may step at most half as far again as the 99th percentile jump inside the
  // track; a larger step would be heard as a click.
  EXPECT_LE(m.seamJump, m.typicalJump * 1.5);
  std::printf("%s: %.2f s at %d Hz, rms %.1f dB, peak %.2f, quietest second %.1f dB, seam %.4f (typical %.4f)\n",
              GetParam().file, seconds, rate, Db(m.rms), m.peak, Db(m.quietestSecond), m.seamJump, m.typicalJump);
}

// The test name is the file name up to its first dot, since GoogleTest allows no dots in parameter
// names.
INSTANTIATE_TEST_SUITE_P(Tracks, GeneratedMusic,
                         ::testing::Values(TrackCase{"plinvara.mp3", 84, 24}, TrackCase{"epicwin.mp3", 70, 20},
                                           TrackCase{"dromelka.mp3", 128, 36}, TrackCase{"qiv.mp3", 140, 40},
                                           TrackCase{"ry2.mp3", 112, 32}, TrackCase{"oq.mp3", 150, 40}),
                         [](const auto& track) { return std::string(track.param.file).substr(0, std::string(track.param.file).find('.')); });

// Reads a generated WAV as floats; empty when it cannot be read.
std::vector<float> ReadWave(const std::string& name, int* rate) {
  WaveFile wave;
  // On failure the caller's rate is left as it was, so the caller has to look at the samples
  // before dividing by it.
  if (FAILED(wave.Open((kData / "Sounds" / name).c_str(), nullptr, WaveFile::kRead))) return {};
  *rate = static_cast<int>(wave.Format()->samplesPerSec);
  std::vector<std::uint8_t> bytes(wave.GetSize());
  std::uint32_t read = 0;
  EXPECT_EQ(wave.Read(bytes.data(), wave.GetSize(), &read), S_OK);
  std::vector<float> samples;
  // Joins two little-endian bytes into a signed sample: 0x00 0xC0 becomes 0xC000, which is -16384,
  // or -0.5. An odd last byte is dropped.
  for (std::size_t i = 0; i + 1 < read; i += 2) {
    samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8) / 32768.0f);
  }
  return samples;
}

TEST(GeneratedSounds, EverySoundIsAudibleShortAndCleanAtItsEnds) {
  struct Case {
    const char* file;
    double minSeconds, maxSeconds;
    double minPeak;
  };
  const Case cases[] = {
      {"mouse_over.wav", 0.03, 0.15, 0.15},        {"mouse_click.wav", 0.05, 0.2, 0.2},
      {"player_change.wav", 0.3, 1.2, 0.5},       {"grav_ball.wav", 0.2, 1.0, 0.5},
      {"player_laser.wav", 0.08, 0.4, 0.3},       {"player_laser2.wav", 0.1, 0.5, 0.3},
      {"enemy_laser.wav", 0.1, 0.5, 0.3},         {"enemy_rocket.wav", 0.3, 1.2, 0.4},
      {"player_laser_exp.wav", 0.04, 0.3, 0.15},  {"player_laser_exp2.wav", 0.05, 0.3, 0.2},
      {"enemy_laser_exp.wav", 0.05, 0.3, 0.3},    {"grav_hit.wav", 0.1, 0.8, 0.4},
      {"meteor_exp.wav", 0.4, 1.5, 0.6},          {"bonus.wav", 0.2, 1.0, 0.4},
      {"coin.wav", 0.15, 0.6, 0.4},               {"get_coin.wav", 0.1, 0.6, 0.4},
      {"enemy_exp.wav", 0.5, 1.2, 0.7},           {"enemy_exp2.wav", 0.8, 1.8, 0.8},
      {"enemy_exp3.wav", 1.2, 2.5, 0.85},         {"player_exp.wav", 1.2, 2.5, 0.85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    int rate = 0;
    const std::vector<float> s = ReadWave(c.file, &rate);
    // Stops before the division by the rate, which is still 0 when the file could not be read.
    ASSERT_FALSE(s.empty());
    const double seconds = double(s.size()) / rate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    const Measure m = MeasureSamples(s, rate);
    EXPECT_GE(m.peak, c.minPeak);
    EXPECT_LT(m.peak, 0.95);
    // Both ends must lie within about 327 steps of zero on the 16-bit scale, so that starting or
    // ending the sound makes no click.
    EXPECT_LT(std::fabs(s.front()), 0.01);
    EXPECT_LT(std::fabs(s.back()), 0.01);
  }
}

TEST(GeneratedSounds, ExplosionsGrowWithTheirSize) {
  double last = 0;
  for (const char* file : {"enemy_exp.wav", "enemy_exp2.wav", "enemy_exp3.wav"}) {
    SCOPED_TRACE(file);
    int rate = 0;
    const std::vector<float> s = ReadWave(file, &rate);
    // The sum of squares is not divided by the length, so a longer explosion counts as larger as
    // well as a louder one. Each must exceed the one before by a fifth; the first only has to be
    // above zero, which also catches an unreadable file.
    double energy = 0;
    for (float v : s) energy += double(v) * v;
    EXPECT_GT(energy, last * 1.2);
    last = energy;
  }
}

TEST(GeneratedSounds, TheBeamHumLoopsWithoutASeam) {
  int rate = 0;
  const std::vector<float> s = ReadWave("grav.wav", &rate);
  // Also guards the measurement, which cannot take an empty list.
  ASSERT_GT(s.size(), 1000u);
  const Measure m = MeasureSamples(s, rate);
  EXPECT_GT(Db(m.rms), -24.0);
  // The steepest point of the hum is where it starts: the seam is one more step of it.
  EXPECT_LE(m.seamJump, m.largestJump);
  EXPECT_GT(Db(m.quietestSecond), -24.0);
}

}  // namespace
