/*
 * Packs a folder of game data into one archive. The archive name and the folder are checked first,
 * then Collect loads the archivable files into memory, and only after that are the archive bytes
 * built and written in one go. A failure up to that point leaves the archive path untouched,
 * prints a message and gives exit code 1.
 */
#include <cstdio>
#include <filesystem>

#include "engine/core/ArchiveBuilder.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/InputFile.h"
#include "tools/pack/Commands.h"
#include "tools/pack/DataSplit.h"

namespace {
namespace fs = std::filesystem;

// The shortest name is 9 characters: "game", one digit, ".dat". In "game12.dat" (10 characters)
// the first non-digit from position 4 is at 6 = 10 - 4, so it passes; "game1a.dat" stops at 5 and
// fails.
bool IsArchiveName(const std::string& name) {
  if (name.size() < 9 || !name.starts_with("game") || !name.ends_with(".dat")) return false;
  return name.find_first_not_of("0123456789", 4) == name.size() - 4;
}

bool Collect(const fs::path& folder, std::vector<ArchiveEntry>& entries) {
  std::vector<fs::path> files;
  if (!ListDataFiles(folder, DataFileKind::Archived, files)) return false;
  std::uint64_t total = 0;
  for (const fs::path& file : files) {
    ArchiveEntry entry;
    entry.path = file.string();
    // Keys use backslashes, which SafeRelativePath splits on when extracting; it refuses a key
    // holding a "/".
    for (char& c : entry.path) c = c == '/' ? '\\' : c;
    if (platform::ReadWholeFile((folder / file).string(), entry.data) != platform::OpenStatus::Ok) {
      std::fprintf(stderr, "pack: cannot read %s\n", (folder / file).c_str());
      return false;
    }
    total += entry.data.size();
    entries.push_back(std::move(entry));
  }
  // The sum is 64-bit, so it cannot wrap before this test. The limit is 3.75 GiB of file contents,
  // which leaves 256 MiB below 4 GiB for whatever else the archive holds.
  if (total >= 0xF0000000ull) {
    std::fprintf(stderr, "pack: %s holds too much data for one archive\n", folder.c_str());
    return false;
  }
  return true;
}

}  // namespace

int BuildCommand(const std::string& folder, const std::string& archive) {
  if (!IsArchiveName(fs::path(archive).filename().string())) {
    std::fprintf(stderr, "pack: the game mounts only archives named game<N>.dat, not %s\n", archive.c_str());
    return 1;
  }
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    std::fprintf(stderr, "pack: %s is not a folder\n", folder.c_str());
    return 1;
  }
  std::vector<ArchiveEntry> entries;
  if (!Collect(folder, entries)) return 1;
  const std::vector<unsigned char> bytes = BuildArchive("data", entries);
  // A bare file name has no parent to create. The error code is not looked at, because a folder
  // that is still missing makes the write below fail.
  if (fs::path(archive).has_parent_path()) fs::create_directories(fs::path(archive).parent_path(), error);
  if (platform::WriteFileAtomically(archive, bytes) != platform::WriteStatus::Ok) {
    std::fprintf(stderr, "pack: cannot write %s\n", archive.c_str());
    return 1;
  }
  std::printf("pack: %zu files into %s\n", entries.size(), archive.c_str());
  return 0;
}
