#pragma once
// Writes game archives: the inverse of the directory parse in GameArchives, used by the packing
// tool and by tests that need archive fixtures.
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
