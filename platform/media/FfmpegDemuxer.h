#pragma once
// What FFmpeg reads a media file through: the file's bytes (a regular file opened by the file
// layer's rules and path resolver, or a copy in memory) behind a custom I/O context, so FFmpeg
// never opens a path itself and a pipe or folder named like a media file is refused up front.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/InputFile.h"
#include "platform/system/HResult.h"

struct AVFormatContext;
struct AVIOContext;

namespace platform {

class MediaBytes {
 public:
  // S_OK; VFW_E_NOT_FOUND when missing or not a regular file; VFW_E_INVALID_FILE_FORMAT when larger
  // than maxBytes or unreadable.
  [[nodiscard]] HRESULT Open(const std::string& path, std::uint64_t maxBytes);
  void Hold(std::vector<std::uint8_t> bytes);
  std::uint64_t Size() const { return inMemory_ ? bytes_.size() : file_.Size(); }
  [[nodiscard]] bool ReadAt(std::uint64_t offset, std::uint8_t* destination, std::size_t n) const;

 private:
  InputFile file_;
  std::vector<std::uint8_t> bytes_;
  bool inMemory_ = false;
};

// One demuxer over shared bytes, with a read position of its own.
class FfmpegDemuxer {
 public:
  FfmpegDemuxer() = default;
  ~FfmpegDemuxer();
  FfmpegDemuxer(const FfmpegDemuxer&) = delete;
  FfmpegDemuxer& operator=(const FfmpegDemuxer&) = delete;

  // The container opened and its streams probed; a hostile file gives up after a few seconds.
  [[nodiscard]] bool Open(std::shared_ptr<const MediaBytes> bytes);
  // While set, FFmpeg's reads are abandoned.
  void SetStop(const std::atomic<bool>* stop) { stop_ = stop; }
  AVFormatContext* Format() const { return format_; }

 private:
  static int Read(void* opaque, std::uint8_t* buffer, int size);
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);
  static int Interrupted(void* opaque);

  std::shared_ptr<const MediaBytes> bytes_;
  std::uint64_t position_ = 0;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace platform
