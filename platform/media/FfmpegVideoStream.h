#pragma once
// The video stream on FFmpeg. A thread of its own demuxes, decodes and converts frames into a few
// buffers ahead of the picture; Poll hands over the newest frame whose presentation time has come,
// so a slow game frame skips video frames, a fast one keeps the current frame, and the video keeps
// its own speed at any frame rate. The sound track is a media graph of its own over the same bytes;
// while it is heard its position is the stream's time, and where it stops short (its end, a
// starved queue, a track that breaks) the platform clock carries the picture on from there.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/VideoStream.h"

namespace platform {

class MediaBytes;
class MusicGraph;

class FfmpegVideoStream final : public VideoStream {
 public:
  FfmpegVideoStream();
  ~FfmpegVideoStream() override;
  FfmpegVideoStream(const FfmpegVideoStream&) = delete;
  FfmpegVideoStream& operator=(const FfmpegVideoStream&) = delete;

  [[nodiscard]] HRESULT Open(const std::string& path, VideoPixelFormat format, bool withSound) override;
  // The same from bytes in memory.
  [[nodiscard]] HRESULT OpenBytes(std::vector<std::uint8_t> bytes, VideoPixelFormat format, bool withSound = false);
  void SetVolume(long volume) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Start() override;
  void Stop() override;
  VideoPoll Poll(VideoFrame* frame) override;

  // Waits up to `milliseconds` until the decoder's queue is full or the file has ended; false on
  // timeout. For runs on a stepped clock, where every due frame must have been decoded.
  [[nodiscard]] bool WaitForDecoder(int milliseconds);

  struct Decoder;

 private:
  static constexpr int kSlots = 4;  // one shown, the rest decoded ahead
  struct Slot {
    std::vector<std::uint8_t> pixels;
    double seconds = 0;
  };

  [[nodiscard]] HRESULT OpenInput(std::shared_ptr<const MediaBytes> bytes, VideoPixelFormat format, bool withSound);
  // A graph for the sound track, ready to run; null when it does not play.
  std::unique_ptr<MusicGraph> MakeSound() const;
  void Close();
  void DecodeLoop();
  double Now() const;
  // Seconds since Start on the stream's clock.
  double StreamSeconds();

  std::shared_ptr<const MediaBytes> bytes_;
  std::unique_ptr<Decoder> decoder_;
  bool decoderFresh_ = false;  // the decoder made by Open has not been read from yet
  VideoPixelFormat format_ = VideoPixelFormat::X8R8G8B8;
  int width_ = 0;
  int height_ = 0;
  std::array<Slot, kSlots> slots_;

  // Shared with the decoding thread.
  std::mutex lock_;
  std::condition_variable changed_;
  std::array<int, kSlots> free_{};
  int freeCount_ = 0;
  std::array<int, kSlots> ready_{};  // decoded slots in presentation order
  int readyCount_ = 0;
  bool decoding_ = false;  // the thread is filling a slot
  bool decoderEnded_ = false;
  std::atomic<bool> stopRequested_{false};
  std::atomic<double> polledSeconds_{0};  // the stream time of the last poll
  std::thread thread_;

  std::unique_ptr<MusicGraph> sound_;
  bool soundFresh_ = false;  // the graph made by Open has not run yet
  bool withSound_ = false;   // the sound track plays: a new graph for every start
  long volume_ = 0;

  int shown_ = -1;
  bool started_ = false;
  bool endReported_ = false;
  double startSeconds_ = 0;
};

}  // namespace platform
