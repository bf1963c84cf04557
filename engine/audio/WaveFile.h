#pragma once
// Reads and writes RIFF/WAVE files. A file read is held in memory whole (sounds are small), so a
// sound can be refilled without the file; reads never go past what the file holds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundTypes.h"

class WaveFile {
 public:
  static constexpr std::uint32_t kRead = 1;
  static constexpr std::uint32_t kWrite = 2;

  WaveFile() = default;
  ~WaveFile();
  WaveFile(const WaveFile&) = delete;
  WaveFile& operator=(const WaveFile&) = delete;

  // kRead ignores format; kWrite creates the file in format.
  [[nodiscard]] HRESULT Open(const char* file, const platform::WaveFormat* format, std::uint32_t mode);
  std::uint32_t GetSize() const { return dataSize_; }
  // Reading: back to the first sample byte. Writing: starts the "data" chunk.
  [[nodiscard]] HRESULT ResetFile();
  [[nodiscard]] HRESULT Read(std::uint8_t* buffer, std::uint32_t size, std::uint32_t* sizeRead);
  [[nodiscard]] HRESULT Write(const std::uint8_t* data, std::uint32_t size, std::uint32_t* sizeWritten);
  [[nodiscard]] HRESULT Close();

  // The format read or written; null before a header was read.
  const platform::WaveFormat* Format() const { return format_.get(); }

 private:
  struct Chunk {
    std::uint32_t id = 0;
    std::uint64_t start = 0;  // first byte after the chunk's id and size
    std::uint64_t size = 0;
  };

  [[nodiscard]] HRESULT OpenForReading(const char* file);
  [[nodiscard]] HRESULT OpenForWriting(const char* file, const platform::WaveFormat& format);
  [[nodiscard]] HRESULT ReadHeader();
  [[nodiscard]] bool FindChunk(std::uint32_t id, std::uint64_t from, std::uint64_t end, Chunk* found) const;

  std::unique_ptr<platform::WaveFormat> format_;
  std::vector<std::uint8_t> bytes_;  // the file read, or the samples being written
  bool open_ = false;
  std::uint32_t mode_ = 0;
  std::string path_;  // the file being written
  bool writingData_ = false;
  Chunk riff_;
  Chunk data_;
  std::uint64_t readAt_ = 0;
  std::uint64_t left_ = 0;  // bytes of the "data" chunk not yet read
  std::uint32_t dataSize_ = 0;
};
