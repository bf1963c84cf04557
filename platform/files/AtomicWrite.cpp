/*
 * Replaces a file in one step by writing a temporary file in the target's own folder and renaming
 * it over the target. The order matters: the bytes are synced before the rename, so the new name
 * never stands for unsynced data, and the folder is synced after it. A failure up to the rename
 * removes the temporary file.
 */
#include "platform/files/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/Path.h"

namespace platform {
namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    // A signal came before any byte was written, so the same range is tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;  // no progress and no cause given
    if (written <= 0) return false;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

WriteStatus WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, int* error) {
  const std::string target = ResolvePathForWriting(path);
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // "saves/a.dat" gives "saves/.a.dat.tmp"; sharing the folder matters because rename cannot cross
  // file systems.
  const std::string temporary = (slash == std::string::npos ? "" : folder) + "." + name + ".tmp";

  ::unlink(temporary.c_str());  // a stale leftover of an interrupted write
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error != nullptr) *error = errno;
    return WriteStatus::CannotCreate;
  }
  // The umask can cut the mode given to open, hence fchmod. The chain stops at the first step that
  // fails, so errno is still that step's.
  int failure = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
  // close can report a late write error, but it must not replace an earlier cause.
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(temporary.c_str());
    if (error != nullptr) *error = failure;
    return WriteStatus::WriteFailed;
  }
  SyncFolder(folder);
  return WriteStatus::Ok;
}

}  // namespace platform
