#pragma once
// A media graph for one music file with DirectShow's semantics: Run, Stop without rewind, a state
// query, position and volume (hundredths of a decibel), and one completion event once the last
// queued audio has played, while the state stays running. FFmpeg decodes on a thread of its own
// into an OpenAL streaming source of the open sound device; every call is safe from the main
// thread at any time.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/SoundDevice.h"

namespace platform {

class MusicDecoder;

enum FilterState : long { State_Stopped = 0, State_Paused = 1, State_Running = 2 };
constexpr long EC_COMPLETE = 1;

class MusicGraph : public SoundStream {
 public:
  // Fails without an open sound device: there is nothing to render to.
  [[nodiscard]] static HRESULT Create(std::unique_ptr<MusicGraph>* graph);
  ~MusicGraph() override;
  MusicGraph(const MusicGraph&) = delete;
  MusicGraph& operator=(const MusicGraph&) = delete;

  // Builds the graph for a file (once per graph), opened by the file layer's rules: a pipe or a
  // folder is refused at once (VFW_E_NOT_FOUND), as is a file with nothing that plays.
  [[nodiscard]] HRESULT RenderFile(const std::string& path);
  [[nodiscard]] HRESULT Run();
  [[nodiscard]] HRESULT Stop();
  [[nodiscard]] HRESULT GetState(long timeoutMs, long* state);
  // E_ABORT when no event is waiting.
  [[nodiscard]] HRESULT GetEvent(long* code, std::intptr_t* param1, std::intptr_t* param2, long timeoutMs);
  [[nodiscard]] HRESULT FreeEventParams(long code, std::intptr_t param1, std::intptr_t param2);
  [[nodiscard]] HRESULT SetCurrentPosition(double seconds);
  [[nodiscard]] HRESULT GetCurrentPosition(double* seconds);
  [[nodiscard]] HRESULT GetDuration(double* seconds);
  [[nodiscard]] HRESULT SetVolume(long volume);
  [[nodiscard]] HRESULT GetVolume(long* volume);
  // Stops decoding; the graph stays as it is.
  [[nodiscard]] HRESULT Abort();

  void Service() override;
  void DeviceClosing() override;

 private:
  MusicGraph() = default;
  // Unqueues what has played and queues up to maxFill new blocks.
  void ServiceLocked(int maxFill);
  void FlushLocked();
  void StartThread();
  void StopThread();
  void ReleaseLocked();

  std::mutex lock_;
  SoundDevice* device_ = nullptr;
  std::unique_ptr<MusicDecoder> decoder_;
  unsigned source_ = 0;
  std::vector<unsigned> freeBuffers_;
  std::vector<unsigned> allBuffers_;
  std::deque<int> queuedFrames_;   // frames in each queued buffer, oldest first
  std::vector<std::int16_t> scratch_;
  std::int64_t playedFrames_ = 0;  // position of the oldest queued buffer's start
  bool running_ = false;
  bool ended_ = false;             // the decoder has nothing more
  bool completeSent_ = false;
  std::deque<long> events_;
  long volume_ = 0;

  std::thread thread_;
  std::condition_variable wake_;
  bool stopThread_ = false;
};

}  // namespace platform
