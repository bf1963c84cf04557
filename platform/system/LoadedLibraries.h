#pragma once
// The shared libraries that come into the process after a point. Loading a library binds its
// symbols against every library in reach, so the dynamic linker reads most of their symbol tables
// and code pages around them: pages the process keeps resident and, for a large dependency tree,
// never touches again.
#include <cstdint>
#include <vector>

namespace platform {

class LoadedLibraries {
 public:
  // Notes the libraries loaded so far.
  LoadedLibraries();
  // Lets the read-only pages of the libraries that came in since leave the process's memory; the
  // ones still run come back from the library files as they are needed. Pages written at load
  // (relocated data, the writable segments) stay.
  void ReleaseReadOnlyPagesOfNew() const;

 private:
  std::vector<std::uintptr_t> before_;  // load addresses, sorted
};

}  // namespace platform
