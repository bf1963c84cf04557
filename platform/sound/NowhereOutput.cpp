/*
 * Runs a thread that turns elapsed time into frames at the device's current output rate and
 * renders them into a scratch buffer that nobody reads.
 */
#include "platform/sound/NowhereOutput.h"

#include <chrono>

#include "platform/sound/SoundDevice.h"

namespace platform {
namespace {
constexpr auto kTick = std::chrono::milliseconds(10);
constexpr int kMaxBytesPerFrame = 2 * 4;  // stereo, up to 32-bit samples
}  // namespace

NowhereOutput::NowhereOutput(SoundDevice& device) : device_(device) {
  scratch_.resize(static_cast<std::size_t>(200000 / 50) * kMaxBytesPerFrame);
  thread_ = std::thread([this] { Run(); });
}

NowhereOutput::~NowhereOutput() {
  stop_ = true;
  thread_.join();
}

void NowhereOutput::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double owed = 0;
  while (!stop_) {
    std::this_thread::sleep_for(kTick);
    const auto now = Clock::now();
    owed += std::chrono::duration<double>(now - last).count() * device_.OutputRate();
    last = now;
    const int capacity = static_cast<int>(scratch_.size() / kMaxBytesPerFrame);
    const int frames = static_cast<int>(owed) < capacity ? static_cast<int>(owed) : capacity;
    if (frames > 0) (void)device_.Render(scratch_.data(), frames);
    // With room for 4000 frames, 5000.5 owed renders 4000 and carries 1000.5 into the next tick,
    // fraction included; 9000 owed would leave 5000, which is dropped.
    owed -= frames;
    if (owed > capacity) owed = 0;  // after a stall, do not race to catch up
  }
}

}  // namespace platform
