#pragma once
// A media graph for one music file or a video's sound track with DirectShow's semantics: Run, Stop
// without rewind, a state query, position and volume (hundredths of a decibel), and one completion
// event once the last queued audio has played, while the state stays running. FFmpeg decodes on a
// thread of its own into an OpenAL streaming source of the open sound device; every call is safe
// from the main thread at any time, and only SetCurrentPosition waits for a block being decoded.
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

class MediaBytes;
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
  // The same for the audio of bytes another reader has open (a video file).
  [[nodiscard]] HRESULT RenderShared(std::shared_ptr<const MediaBytes> bytes);
  [[nodiscard]] HRESULT Run();
  [[nodiscard]] HRESULT Stop();
  [[nodiscard]] HRESULT GetState(long timeoutMs, long* state);
  // E_ABORT when no event is waiting.
  [[nodiscard]] HRESULT GetEvent(long* code, std::intptr_t* param1, std::intptr_t* param2, long timeoutMs);
  [[nodiscard]] HRESULT FreeEventParams(long code, std::intptr_t param1, std::intptr_t param2);
  [[nodiscard]] HRESULT SetCurrentPosition(double seconds);
  [[nodiscard]] HRESULT GetCurrentPosition(double* seconds);
  // The position while the sound is heard; false before it starts, while it is starved or
  // stopped, and after its end.
  [[nodiscard]] bool AudiblePosition(double* seconds);
  [[nodiscard]] HRESULT GetDuration(double* seconds);
  [[nodiscard]] HRESULT SetVolume(long volume);
  [[nodiscard]] HRESULT GetVolume(long* volume);
  // Stops decoding; the graph stays as it is.
  [[nodiscard]] HRESULT Abort();

  void Service() override;
  void DeviceClosing() override;

 private:
  MusicGraph() = default;
  [[nodiscard]] HRESULT Render(std::unique_ptr<MusicDecoder> decoder);
  // Unqueues what has played, queues new blocks while running and starts or ends the source. Holds
  // decodeLock_; lets go of lock_ while the decoder works.
  void ServiceWith(std::unique_lock<std::mutex>& hold);
  [[nodiscard]] double PositionLocked() const;
  void FlushLocked();
  void StartThread();
  void StopThread();
  void ReleaseLocked();

  std::mutex decodeLock_;  // taken before lock_: the decoder and its scratch block
  std::mutex lock_;        // everything else
  SoundDevice* device_ = nullptr;
  std::unique_ptr<MusicDecoder> decoder_;
  unsigned source_ = 0;
  std::vector<unsigned> freeBuffers_;
  std::vector<unsigned> allBuffers_;
  std::deque<int> queuedFrames_;   // frames in each queued buffer, oldest first
  std::vector<std::int16_t> scratch_;
  std::int64_t playedFrames_ = 0;  // position of the oldest queued buffer's start
  double duration_ = 0;
  bool running_ = false;
  bool ended_ = false;             // the decoder has nothing more
  bool completeSent_ = false;
  std::deque<long> events_;
  long volume_ = 0;

  std::thread thread_;
  std::condition_variable wake_;
  bool stopThread_ = false;
  std::atomic<bool> abandon_{false};  // the graph goes: a decoder still reading gives up
};

}  // namespace platform
