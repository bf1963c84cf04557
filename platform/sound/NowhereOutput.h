#pragma once
// Paces a loopback device in real time and throws the mix away: the output of a machine without
// a sound device, so that sounds still start, play and end as they would with one.
#include <atomic>
#include <thread>
#include <vector>

namespace platform {

class SoundDevice;

class NowhereOutput {
 public:
  explicit NowhereOutput(SoundDevice& device);
  ~NowhereOutput();
  NowhereOutput(const NowhereOutput&) = delete;
  NowhereOutput& operator=(const NowhereOutput&) = delete;

 private:
  void Run();

  SoundDevice& device_;
  std::atomic<bool> stop_{false};
  std::vector<unsigned char> scratch_;
  std::thread thread_;
};

}  // namespace platform
