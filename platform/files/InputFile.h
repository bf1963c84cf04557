#pragma once
// Reading of regular files only, with a size cap: a folder, device or pipe named like a data file
// is never opened, and no file is read into memory beyond the cap.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Larger loose data files are refused (the biggest textures are a few megabytes).
constexpr std::uint64_t kMaxDataFileBytes = 256ull << 20;

// Why a Refused file is refused, for the messages that name it.
constexpr const char* kRefusedReason = "it is a folder, a device or a pipe, or not readable";

enum class OpenStatus {
  Ok,
  Missing,     // no such file
  Refused,     // there, but not a regular file that may be read (a folder, a pipe, no permission)
  TooLarge,    // larger than the cap given
  Unreadable,  // opened, but reading it failed
};

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Resolves the path (Path.h) and opens it when it is a regular file of at most maxBytes.
  OpenStatus Open(const std::string& path, std::uint64_t maxBytes = kMaxDataFileBytes);
  std::uint64_t Size() const { return size_; }
  // Reads exactly n bytes at the offset; false on a short or failed read.
  [[nodiscard]] bool ReadAt(std::uint64_t offset, void* destination, std::size_t n) const;
  // The open file's descriptor, kept by this object; -1 when none is open.
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// The whole file; Ok with its bytes in data, else data is empty.
OpenStatus ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& data,
                         std::uint64_t maxBytes = kMaxDataFileBytes);

}  // namespace platform
