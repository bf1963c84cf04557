#pragma once
// Decodes an audio file with FFmpeg into interleaved signed 16-bit stereo at the file's own rate.
// The encoder's delay and padding are honoured, so a decoded track is as long as the music made.
// Any channel layout that FFmpeg can down-mix plays, however many planes its frames have.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/HResult.h"

namespace platform {

class MediaBytes;

class MusicDecoder {
 public:
  MusicDecoder();
  ~MusicDecoder();
  MusicDecoder(const MusicDecoder&) = delete;
  MusicDecoder& operator=(const MusicDecoder&) = delete;

  // S_OK; VFW_E_NOT_FOUND when the file is missing or not a regular file, VFW_E_INVALID_FILE_FORMAT
  // when it is too large or unreadable, VFW_E_CANNOT_RENDER when it holds no audio that plays.
  [[nodiscard]] HRESULT Open(const std::string& path);
  // The same from bytes in memory.
  [[nodiscard]] HRESULT OpenBytes(std::vector<std::uint8_t> bytes);
  // The same from bytes another reader has open (the audio of a video file).
  [[nodiscard]] HRESULT OpenShared(std::shared_ptr<const MediaBytes> bytes);
  // While set, reading the file is abandoned: the track ends where it is.
  void SetStop(const std::atomic<bool>* stop);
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
