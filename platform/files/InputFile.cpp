/*
 * Opens a file by its resolved path, checks it through the open descriptor and then serves reads
 * at given offsets. The checks use fstat on the descriptor, so they concern the very file that is
 * read, even if its name is given to another meanwhile. ReadWholeFile builds on this with a file
 * object that closes itself on return.
 */
#include "platform/files/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/Path.h"

namespace platform {

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

OpenStatus InputFile::Open(const std::string& path, std::uint64_t maxBytes) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  const std::string resolved = ResolvePath(path);
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below anyway.
  const int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? OpenStatus::Missing : OpenStatus::Refused;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return OpenStatus::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return OpenStatus::Refused;
  }
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return OpenStatus::TooLarge;
  }
  // Set only once every check has passed: after a failed Open the object holds no file and size 0.
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(info.st_size);
  return OpenStatus::Ok;
}

bool InputFile::ReadAt(std::uint64_t offset, void* destination, std::size_t n) const {
  // Compared by subtraction because offset + n could wrap. With size 10 and offset 8, n = 3
  // exceeds the 2 bytes left and fails.
  if (fd_ < 0 || offset > size_ || n > size_ - offset) return false;
  auto* out = static_cast<unsigned char*>(destination);
  while (n > 0) {
    const ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // A result of 0 is the end of the file, met here if it shrank after Open.
    if (got <= 0) return false;
    out += got;
    offset += static_cast<std::uint64_t>(got);
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

OpenStatus ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& data, std::uint64_t maxBytes) {
  data.clear();
  InputFile file;
  const OpenStatus status = file.Open(path, maxBytes);
  if (status != OpenStatus::Ok) return status;
  data.resize(static_cast<std::size_t>(file.Size()));
  if (!file.ReadAt(0, data.data(), data.size())) {
    data.clear();
    return OpenStatus::Unreadable;
  }
  return OpenStatus::Ok;
}

}  // namespace platform
