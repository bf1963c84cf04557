#pragma once
// Writes game archives: the inverse of the directory parse in GameArchives, used by the packing
// tool and by the tests and benchmarks that need archive fixtures.
#include <cstdint>
#include <string>
#include <vector>

struct ArchiveEntry {
  std::string path;  // below the top folder, "\" between folders: "Tables\ships.txt"
  std::vector<unsigned char> data;
};

// The whole archive file: magic, directory size, the scrambled directory with the single top
// folder `top` holding every entry, then each file's data scrambled on its own. Entries keep
// their order inside each folder; a repeated path is stored twice (the later one wins on reading).
std::vector<unsigned char> BuildArchive(const std::string& top, const std::vector<ArchiveEntry>& entries);

// One directory entry as stored: the name's length and bytes, the data offset (negative for a
// folder), the size and the child count. For directories of any shape, damaged ones included.
void AppendDirectoryEntry(std::vector<unsigned char>& directory, const std::string& name, std::int32_t offset,
                          std::uint32_t size, std::int32_t children);

// The archive file around a plain directory: magic, directory size, the directory scrambled as
// one unit, then the file data as given.
std::vector<unsigned char> WrapArchive(std::vector<unsigned char> directory, const std::vector<unsigned char>& data);
