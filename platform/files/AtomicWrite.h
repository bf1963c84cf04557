#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a hidden
// ".name.tmp" beside the target, are synced, and then replace the target by rename.
#include <cstdint>
#include <span>
#include <string>

namespace platform {

enum class WriteStatus {
  Ok,
  CannotCreate,  // the folder is missing or not writable
  WriteFailed,   // a short or failed write, sync or rename; the target is unchanged
};

// Existing folders are matched without regard to case (Path.h); the file name is kept as given.
// The file gets mode 0644. When it fails, error (if given) receives the errno of the step that
// failed, the cause to report.
WriteStatus WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, int* error = nullptr);

}  // namespace platform
