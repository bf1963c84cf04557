// Video costs: decoding and converting a 640x480 video on the stream's one decoding thread, what
// the main thread pays per frame to take it into the "video" texture (copy and upload), and what
// a game frame of a playing video costs the main thread, silent and with its sound track.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <thread>
#include <vector>

#include "engine/audio/NAudio.h"
#include "engine/core/Config.h"
#include "engine/render/NGraphics.h"
#include "engine/render/PAVIPlayer.h"
#include "platform/media/FfmpegVideoStream.h"
#include "platform/media/VideoWriter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWindow.h"
#include "tools/harness/AllocationCounter.h"
#include "tools/harness/SteppedClock.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFps = 25;
constexpr int kFrames = 100;
constexpr int kSoundRate = 44100;

// Four seconds of moving gradients and blocks, so the codec has real work, with a stereo tone
// beside them when asked.
std::vector<std::uint8_t> MakeClip(bool withSound) {
  platform::VideoFileOptions options;
  if (withSound) options = {.soundRate = kSoundRate, .soundChannels = 2};
  platform::VideoWriter writer(kWidth, kHeight, kFps, platform::VideoCodec::Mpeg4, 2'500'000, options);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  std::vector<std::int16_t> tone(2 * kSoundRate / kFps);  // one frame's share, a whole number of periods
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 441.0 * static_cast<double>(i / 2) / kSoundRate));
  }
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
    if (withSound) (void)writer.AddSound(tone);
  }
  return writer.Finish();
}

const std::vector<std::uint8_t>& Clip() {
  static const std::vector<std::uint8_t> clip = MakeClip(false);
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
  HRESULT Open(const std::string&, platform::VideoPixelFormat format, bool) override {
    pitch_ = kWidth * platform::BytesPerVideoPixel(format);
    pixels_.assign(static_cast<std::size_t>(pitch_) * kHeight, 0x5A);
    return S_OK;
  }
  void SetVolume(long) override {}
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

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Game frames of 1/60 s of real time while a video plays, silent (0) and with its sound track (1):
// the CPU column counts every thread (decoding, mixing, the driver), main_thread_us the player's
// update on the main thread. Fewer frames than the clip lasts, so no loop restarts within it.
void BM_PlayingFrame(benchmark::State& state) {
  const bool withSound = state.range(0) != 0;
  const TempFolder folder;
  WriteFileBytes("Data/Video/clip.avi", MakeClip(withSound));
  Config = ConfigRecord{};
  Config.BitsPerPixel = 32;
  Config.SoundVolume = 1.0f;
  HWND window = CreateTestWindow("VideoBench", 64, 48);
  if (!window || FAILED(Graphics.Init(window)) || FAILED(SoundSystem.Init(nullptr))) {
    state.SkipWithError("no device");
    return;
  }
  {
    CPAVIPlayer player;
    if (FAILED(player.Open("clip.avi", !withSound)) || !player.Play()) {
      state.SkipWithError("the player does not open");
    } else {
      double mainSeconds = 0;
      allocations::StartCounting();
      for (auto _ : state) {
        const double before = ThreadCpuSeconds();
        player.Update(0);
        mainSeconds += ThreadCpuSeconds() - before;
        std::this_thread::sleep_for(std::chrono::microseconds(16'667));
      }
      const auto frames = static_cast<double>(state.iterations());
      state.counters["allocations_per_frame"] = static_cast<double>(allocations::StopCounting()) / frames;
      state.counters["main_thread_us"] = mainSeconds * 1e6 / frames;
    }
  }
  SoundSystem.Release();
  Graphics.Release();
  platform::CloseSystem();
}
BENCHMARK(BM_PlayingFrame)->Arg(0)->Arg(1)->Iterations(200)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
