#pragma once
// Encodes frames into an AVI file in memory with FFmpeg, byte for byte the same on every run. The
// data set generator renders the game's videos with it; tests make small videos to play back.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

enum class VideoCodec : std::uint8_t { Mjpeg, Mpeg4 };

class VideoWriter {
 public:
  // False from Add and an empty Finish when the encoder cannot be set up.
  VideoWriter(int width, int height, int framesPerSecond, VideoCodec codec, int bitRate);
  ~VideoWriter();
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;

  // One frame of width x height pixels as B, G, R, A bytes, top row first.
  [[nodiscard]] bool Add(const std::uint8_t* bgra);
  // The whole file; empty after a failure.
  std::vector<std::uint8_t> Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
