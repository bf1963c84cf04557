#pragma once
// Faults of the file system injected under the platform's writes: while a FailingWrites is alive,
// write, fsync or rename of a file whose path holds the given text fails with the given errno, as
// a full disk, a failing device or a refused rename would. The calls are taken over by name in
// the test program, so include this header in one source of a test program only.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

enum class WriteFault { NoSpaceOnWrite, IoErrorOnSync, RenameRefused };

class FailingWrites {
 public:
  FailingWrites(WriteFault fault, std::string pathPart) : fault_(fault), pathPart_(std::move(pathPart)) { active_ = this; }
  ~FailingWrites() { active_ = nullptr; }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;

  int Failures() const { return failures_; }

  // -1 with errno set when the fault applies to this call on this path, else 0.
  static int Inject(WriteFault fault, const std::string& path) {
    FailingWrites* active = active_;
    if (active == nullptr || active->fault_ != fault || path.find(active->pathPart_) == std::string::npos) return 0;
    ++active->failures_;
    errno = fault == WriteFault::NoSpaceOnWrite ? ENOSPC : fault == WriteFault::IoErrorOnSync ? EIO : EROFS;
    return -1;
  }
  static std::string PathOf(int fd) {
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, path, sizeof path);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
  }

 private:
  static inline FailingWrites* active_ = nullptr;
  WriteFault fault_;
  std::string pathPart_;
  int failures_ = 0;
};

template <typename Function>
Function NextDefinition(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

extern "C" ssize_t write(int fd, const void* bytes, std::size_t n) {
  static const auto next = NextDefinition<ssize_t (*)(int, const void*, std::size_t)>("write");
  if (FailingWrites::Inject(WriteFault::NoSpaceOnWrite, FailingWrites::PathOf(fd)) != 0) return -1;
  return next(fd, bytes, n);
}

extern "C" int fsync(int fd) {
  static const auto next = NextDefinition<int (*)(int)>("fsync");
  if (FailingWrites::Inject(WriteFault::IoErrorOnSync, FailingWrites::PathOf(fd)) != 0) return -1;
  return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto next = NextDefinition<int (*)(const char*, const char*)>("rename");
  if (FailingWrites::Inject(WriteFault::RenameRefused, to) != 0) return -1;
  return next(from, to);
}
