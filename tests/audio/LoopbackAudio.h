#pragma once
// The real sound system on OpenAL Soft's loopback device: the test mixes each stepped frame itself,
// so nothing waits on the wall clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/NAudio.h"
#include "engine/core/Config.h"
#include "platform/sound/SoundDevice.h"

class LoopbackAudio {
 public:
  explicit LoopbackAudio(int rate = 22050, int channels = 1) : channels_(channels) {
    Config.Channels = channels;
    Config.Frequency = rate;
    Config.BitRate = 16;
    platform::SoundDevice::UseLoopback(true);
    // Sounds that earlier tests cached without a device would stay silent: the cache starts empty.
    SoundSystem.Release();
    EXPECT_EQ(SoundSystem.Init(nullptr), S_OK);
  }
  ~LoopbackAudio() { SoundSystem.Release(); }
  LoopbackAudio(const LoopbackAudio&) = delete;
  LoopbackAudio& operator=(const LoopbackAudio&) = delete;

  // The next `frames` frames of the mix (interleaved when stereo).
  std::vector<std::int16_t> Render(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames * channels_));
    EXPECT_TRUE(SoundSystem.Device()->Render(out.data(), frames));
    return out;
  }

  static double Rms(const std::vector<std::int16_t>& samples, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
    return samples.size() > from ? std::sqrt(sum / double(samples.size() - from)) : 0.0;
  }

 private:
  int channels_;
};
