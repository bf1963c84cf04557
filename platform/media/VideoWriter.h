#pragma once
// Encodes frames into a video file in memory with FFmpeg, byte for byte the same on every run. The
// data set generator renders the game's videos with it; tests make small videos to play back.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

enum class VideoCodec : std::uint8_t { Mjpeg, Mpeg4 };

// What a file holds besides its frames.
struct VideoFileOptions {
  int soundRate = 0;  // a 16-bit PCM sound track at this rate; 0 writes none
  int soundChannels = 0;
  double startSeconds = 0;  // the first frame's timestamp
  const char* container = "avi";
};

class VideoWriter {
 public:
  // False from Add and an empty Finish when the encoder cannot be set up (or FFmpeg not loaded).
  VideoWriter(int width, int height, int framesPerSecond, VideoCodec codec, int bitRate,
              const VideoFileOptions& options = {});
  ~VideoWriter();
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;

  // One frame of width x height pixels as B, G, R, A bytes, top row first, shown for `periods`
  // frame periods.
  [[nodiscard]] bool Add(const std::uint8_t* bgra, int periods = 1);
  // Interleaved samples of the sound track, played after those added before.
  [[nodiscard]] bool AddSound(std::span<const std::int16_t> samples);
  // The whole file; empty after a failure.
  std::vector<std::uint8_t> Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
