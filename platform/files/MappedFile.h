#pragma once
// A whole regular file mapped read-only, for a large file read once: its bytes are the system's
// cached copy, so no memory is taken and faulted in for them, and nothing is copied.
#include <cstdint>
#include <span>
#include <string>

#include "platform/files/InputFile.h"

namespace platform {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Opens as InputFile::Open does; Unreadable when the file cannot be mapped.
  OpenStatus Open(const std::string& path, std::uint64_t maxBytes = kMaxDataFileBytes);
  std::span<const std::uint8_t> Bytes() const { return {bytes_, size_}; }
  // Lets the pages that hold `bytes` (the part of them in the file) leave this process's memory;
  // read again, they come back from the system's copy. For a file read in passes: only what a
  // pass reads is kept.
  void Release(std::span<const std::uint8_t> bytes) const;

 private:
  void Unmap();

  const std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform
