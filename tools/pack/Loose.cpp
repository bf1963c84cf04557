/*
 * Copies the loose-only data files found under one folder to the same relative paths under
 * another, holding one whole file in memory at a time. The first failed read or write ends the run
 * with status 1, and the files copied before it stay in the target.
 */
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/files/AtomicWrite.h"
#include "platform/files/InputFile.h"
#include "tools/pack/Commands.h"
#include "tools/pack/DataSplit.h"

namespace fs = std::filesystem;

int LooseCommand(const std::string& folder, const std::string& target) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    std::fprintf(stderr, "pack: %s is not a folder\n", folder.c_str());
    return 1;
  }
  std::vector<fs::path> files;
  if (!ListDataFiles(folder, DataFileKind::LooseOnly, files)) return 1;
  for (const fs::path& file : files) {
    const fs::path source = fs::path(folder) / file;
    const fs::path copy = fs::path(target) / file;
    std::vector<unsigned char> bytes;
    if (platform::ReadWholeFile(source.string(), bytes) != platform::OpenStatus::Ok) {
      std::fprintf(stderr, "pack: cannot read %s\n", source.c_str());
      return 1;
    }
    // For a file directly under the source folder the parent is the target itself, so this step
    // also creates the target.
    fs::create_directories(copy.parent_path(), error);
    if (platform::WriteFileAtomically(copy.string(), bytes) != platform::WriteStatus::Ok) {
      std::fprintf(stderr, "pack: cannot write %s\n", copy.c_str());
      return 1;
    }
  }
  std::printf("pack: %zu loose files into %s\n", files.size(), target.c_str());
  return 0;
}
