// Video costs: decoding and converting a 640x480 video on the stream's one decoding thread, and
// what the main thread pays per frame to take it into the "video" texture (copy and upload).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/Config.h"
#include "engine/render/NGraphics.h"
#include "engine/render/PAVIPlayer.h"
#include "platform/media/FfmpegVideoStream.h"
#include "platform/media/VideoWriter.h"
#include "tests/support/TestWindow.h"
#include "tools/harness/AllocationCounter.h"
#include "tools/harness/SteppedClock.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFps = 25;
constexpr int kFrames = 100;

// Four seconds of moving gradients and blocks, so the codec has real work.
const std::vector<std::uint8_t>& Clip() {
  static const std::vector<std::uint8_t> clip = [] {
    platform::VideoWriter writer(kWidth, kHeight, kFps, platform::VideoCodec::Mpeg4, 2'500'000);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int f = 0; f < kFrames; ++f) {
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
          p[0] = static_cast<std::uint8_t>(x + f * 3);
          p[1] = static_cast<std::uint8_t>(y * 2 - f);
          p[2] = static_cast<std::uint8_t>(((x / 32 + y / 32 + f / 4) % 2) * 200);
          p[3] = 255;
        }
      }
      (void)writer.Add(pixels.data());
    }
    return writer.Finish();
  }();
  return clip;
}

// Every frame decoded and converted, the clock stepped one frame period per poll.
void BM_DecodeAndConvert(benchmark::State& state) {
  harness::SteppedClock clock;
  platform::SetClockSource(&clock);
  const auto format = state.range(0) == 32 ? platform::VideoPixelFormat::X8R8G8B8 : platform::VideoPixelFormat::R5G6B5;
  double videoSeconds = 0;
  for (auto _ : state) {
    platform::FfmpegVideoStream stream;
    if (stream.OpenBytes(Clip(), format) != S_OK) {
      state.SkipWithError("the clip does not open");
      break;
    }
    stream.Start();
    int frames = 0;
    for (platform::VideoPoll poll = platform::VideoPoll::NoNewFrame; poll != platform::VideoPoll::Ended;) {
      (void)stream.WaitForDecoder(5000);
      platform::VideoFrame frame;
      poll = stream.Poll(&frame);
      if (poll == platform::VideoPoll::NewFrame) ++frames;
      clock.Advance(1.0 / kFps);
    }
    videoSeconds += static_cast<double>(frames) / kFps;
  }
  platform::SetClockSource(nullptr);
  state.counters["x_real_time"] = benchmark::Counter(videoSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeAndConvert)->Arg(32)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// A stream that has a new 640x480 frame at every poll.
class EveryPollStream final : public platform::VideoStream {
 public:
  HRESULT Open(const std::string&, platform::VideoPixelFormat format) override {
    pitch_ = kWidth * platform::BytesPerVideoPixel(format);
    pixels_.assign(static_cast<std::size_t>(pitch_) * kHeight, 0x5A);
    return S_OK;
  }
  int Width() const override { return kWidth; }
  int Height() const override { return kHeight; }
  void Start() override {}
  void Stop() override {}
  platform::VideoPoll Poll(platform::VideoFrame* frame) override {
    *frame = {pixels_.data(), pitch_, kWidth, kHeight};
    return platform::VideoPoll::NewFrame;
  }

 private:
  std::vector<std::uint8_t> pixels_;
  int pitch_ = 0;
};

std::unique_ptr<platform::VideoStream> MakeEveryPollStream() { return std::make_unique<EveryPollStream>(); }

// The main thread's part of a frame of video: the row copy and the texture upload.
void BM_FrameIntoTexture(benchmark::State& state) {
  Config = ConfigRecord{};
  Config.BitsPerPixel = static_cast<std::int32_t>(state.range(0));
  HWND window = CreateTestWindow("VideoBench", 64, 48);
  if (!window || FAILED(Graphics.Init(window))) {
    state.SkipWithError("no device");
    return;
  }
  {
    CPAVIPlayer player(MakeEveryPollStream);
    if (FAILED(player.Open("bench.avi", true))) {
      state.SkipWithError("the player does not open");
    } else {
      (void)player.Play();
      player.Update(0);
      allocations::StartCounting();
      for (auto _ : state) player.Update(0);
      state.counters["allocations_per_frame"] =
          static_cast<double>(allocations::StopCounting()) / static_cast<double>(state.iterations());
    }
  }
  Graphics.Release();
  platform::CloseSystem();
}
BENCHMARK(BM_FrameIntoTexture)->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
