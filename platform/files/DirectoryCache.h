#pragma once
// Directory listings shared by path resolution and wildcard search. A listing is kept while the
// folder's modification time says it is unchanged, so repeated lookups of missing files stay cheap.
#include <string>
#include <vector>

namespace platform {

struct DirectoryEntry {
  std::string name;
  bool isDirectory = false;
};

// The entries of a folder ("" is the working folder) sorted in byte order, "." and ".." included;
// empty when the folder cannot be read.
std::vector<DirectoryEntry> ListDirectory(const std::string& folder);

// The names in the folder that equal `name` without regard to case, in byte order.
std::vector<std::string> FindNamesIgnoringCase(const std::string& folder, const std::string& name);

}  // namespace platform
