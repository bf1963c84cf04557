// Hostile video files: FFmpeg's demuxer and decoder behind the video stream must neither crash,
// hang nor leak, whatever the file claims about its size, rates and timestamps.
#include <cstdint>
#include <vector>

#include "platform/media/FfmpegVideoStream.h"
#include "platform/system/Clock.h"

namespace {
// Time moves a frame period per poll, so a stream plays through in a bounded number of polls.
class PollClock final : public platform::ClockSource {
 public:
  std::int64_t Counter() override { return ticks_; }
  std::int64_t Frequency() override { return 1000; }
  std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(ticks_); }
  void Sleep(std::uint32_t milliseconds) override { ticks_ += milliseconds; }
  void Advance() { ticks_ += 40; }

 private:
  std::int64_t ticks_ = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static PollClock clock;
  platform::SetClockSource(&clock);
  platform::FfmpegVideoStream stream;
  const auto format = size % 2 ? platform::VideoPixelFormat::R5G6B5 : platform::VideoPixelFormat::X8R8G8B8;
  if (stream.OpenBytes(std::vector<std::uint8_t>(data, data + size), format) != S_OK) return 0;
  stream.Start();
  for (int poll = 0; poll < 300; ++poll) {
    (void)stream.WaitForDecoder(2000);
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
