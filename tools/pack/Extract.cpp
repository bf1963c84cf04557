/*
 * Lists a game archive or unpacks it into a folder. Both commands start with Open, which fills a
 * record with the size and offset of each entry by key. Extraction then opens the archive a second
 * time for the contents, and reads, descrambles and writes one entry at a time. An entry that
 * fails is counted and passed over, so the rest still come out, but the exit code is then 1.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/GameArchives.h"
#include "engine/core/Scrambling.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/InputFile.h"
#include "tools/pack/Commands.h"

namespace {
namespace fs = std::filesystem;

// The path must be set first: the record is all that ReadArchiveDirectory is given.
bool Open(const std::string& archive, ArchiveRecord& record) {
  record.path = archive;
  if (FAILED(ReadArchiveDirectory(record))) {
    std::fprintf(stderr, "pack: %s is not a readable game archive\n", archive.c_str());
    return false;
  }
  return true;
}

// The entry's path below the output folder, or "" when the key could leave it (a "..", an empty
// part as in an absolute path, a "/" or a zero byte inside a name).
std::string SafeRelativePath(const std::string& key) {
  // Only one leading "data\" is dropped, in lower case as BuildCommand names it; a key without it
  // is kept whole.
  std::string relative = key.starts_with("data\\") ? key.substr(5) : key;
  if (relative.find('/') != std::string::npos || relative.find('\0') != std::string::npos) return "";
  std::string path;
  std::size_t start = 0;
  while (true) {
    // Without a further backslash, find gives npos and min turns it into the length, so the last
    // part needs no special case. For "Textures\hud.jpg" the parts end at 8 and 16, and 16 is the
    // length. An empty key or a trailing backslash yields an empty part and is refused.
    const std::size_t end = std::min(relative.find('\\', start), relative.size());
    const std::string part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return "";
    path += (path.empty() ? "" : "/") + part;
    if (end == relative.size()) return path;
    start = end + 1;
  }
}

}  // namespace

int ListCommand(const std::string& archive) {
  ArchiveRecord record;
  if (!Open(archive, record)) return 1;
  for (const auto& [key, file] : record.files) std::printf("%10u  %s\n", file.size, key.c_str());
  return 0;
}

int ExtractCommand(const std::string& archive, const std::string& folder) {
  ArchiveRecord record;
  if (!Open(archive, record)) return 1;
  platform::InputFile input;
  if (input.Open(archive, UINT32_MAX) != platform::OpenStatus::Ok) {
    std::fprintf(stderr, "pack: cannot read %s\n", archive.c_str());
    return 1;
  }
  int failures = 0;
  for (const auto& [key, file] : record.files) {
    const std::string relative = SafeRelativePath(key);
    if (relative.empty()) {
      std::fprintf(stderr, "pack: refusing the entry %s: it would leave %s\n", key.c_str(), folder.c_str());
      ++failures;
      continue;
    }
    // The read below fills exactly this many bytes, so the buffer takes its full size from the
    // directory first.
    std::vector<unsigned char> data(file.size);
    const fs::path target = fs::path(folder) / relative;
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (!input.ReadAt(file.offset, data.data(), data.size())) {
      std::fprintf(stderr, "pack: cannot read the entry %s\n", key.c_str());
      ++failures;
      continue;
    }
    // The contents are stored scrambled, so they are restored in place between the read and the
    // write.
    DescrambleBuffer(data);
    if (platform::WriteFileAtomically(target.string(), data) != platform::WriteStatus::Ok) {
      std::fprintf(stderr, "pack: cannot write %s\n", target.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
