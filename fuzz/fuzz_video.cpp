// Hostile video files: FFmpeg's demuxer and decoder behind the video stream and its sound track
// must neither crash, hang nor leak, whatever the file claims about its size, rates, channels and
// timestamps.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/WaveEncoding.h"
#include "platform/media/FfmpegVideoStream.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/Clock.h"

namespace {
constexpr int kRate = 22050;
constexpr int kPollMilliseconds = 40;

// Time moves a frame period per poll, so a stream plays through in a bounded number of polls.
class PollClock final : public platform::ClockSource {
 public:
  std::int64_t Counter() override { return ticks_; }
  std::int64_t Frequency() override { return 1000; }
  std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(ticks_); }
  void Sleep(std::uint32_t milliseconds) override { ticks_ += milliseconds; }
  void Advance() { ticks_ += kPollMilliseconds; }

 private:
  std::int64_t ticks_ = 0;
};

// The sound track plays on a loopback mixer that mixes one poll's worth of sound per poll.
platform::SoundDevice* Mixer() {
  static const std::unique_ptr<platform::SoundDevice> device = [] {
    platform::SoundDevice::UseLoopback(true);
    std::unique_ptr<platform::SoundDevice> made;
    (void)platform::SoundDevice::Create(PcmFormat(2, kRate, 16), &made);
    return made;
  }();
  return device.get();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static PollClock clock;
  static std::vector<std::int16_t> mix(2 * kRate * kPollMilliseconds / 1000);
  platform::SetClockSource(&clock);
  platform::SoundDevice* mixer = Mixer();
  platform::FfmpegVideoStream stream;
  const auto format = size % 2 ? platform::VideoPixelFormat::R5G6B5 : platform::VideoPixelFormat::X8R8G8B8;
  if (FAILED(stream.OpenBytes(std::vector<std::uint8_t>(data, data + size), format, true))) return 0;
  stream.SetVolume(static_cast<long>(size % 10001) - 10000);
  stream.Start();
  for (int poll = 0; poll < 300; ++poll) {
    (void)stream.WaitForDecoder(2000);
    if (mixer) (void)mixer->Render(mix.data(), static_cast<int>(mix.size() / 2));
    platform::VideoFrame frame;
    const platform::VideoPoll result = stream.Poll(&frame);
    if (result == platform::VideoPoll::Ended) break;
    if (result == platform::VideoPoll::NewFrame) {
      volatile std::uint8_t last = frame.pixels[static_cast<std::size_t>(frame.height - 1) * frame.pitch];
      (void)last;
    }
    clock.Advance();
  }
  stream.Stop();
  return 0;
}
