#pragma once
// Decodes an audio file with FFmpeg into interleaved signed 16-bit stereo at the file's own rate.
// The encoder's delay and padding are honoured, so a decoded track is as long as the music made.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class MusicDecoder {
 public:
  MusicDecoder();
  ~MusicDecoder();
  MusicDecoder(const MusicDecoder&) = delete;
  MusicDecoder& operator=(const MusicDecoder&) = delete;

  // False when the file cannot be read or holds no decodable audio.
  [[nodiscard]] bool Open(const std::string& path);
  int Rate() const;
  // Length in seconds as the file states it (0 when unknown).
  double Duration() const;
  // Up to `frames` stereo frames into out; fewer only at the end, 0 after it.
  int Read(std::int16_t* out, int frames);
  // Continues from `seconds` into the track; flushes everything decoded before.
  [[nodiscard]] bool Seek(double seconds);

 private:
  struct State;
  [[nodiscard]] bool DecodeMore();
  std::unique_ptr<State> state_;
};

}  // namespace platform
