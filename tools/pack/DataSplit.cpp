/*
 * Sorts the files below a data folder into kinds by their relative path alone, never by their
 * contents. ListDataFiles walks the tree and keeps the regular files that ClassifyDataFile puts in
 * the wanted kind, so a file appears in the list of one kind only.
 */
#include "tools/pack/DataSplit.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "engine/core/TextHelpers.h"

namespace {
namespace fs = std::filesystem;

// Folders whose files the game opens without the file reader.
const std::set<std::string> kLooseOnlyFolders = {"sounds", "music", "video"};

std::string Lowered(const fs::path& part) {
  std::string text = part.string();
  ToLower(text);
  return text;
}

}  // namespace

// The path must not be empty, as its first part is read. The hidden-name test comes first, so
// "sounds/.stamp" is not shipped rather than loose.
DataFileKind ClassifyDataFile(const fs::path& relative) {
  for (const fs::path& part : relative) {
    if (part.string().starts_with(".")) return DataFileKind::NotShipped;
  }
  const std::string first = Lowered(*relative.begin());
  // The whole path is compared, so only a "records.dat" at the top is left out, in upper or lower
  // case.
  if (first == "saves" || Lowered(relative) == "records.dat") return DataFileKind::NotShipped;
  if (kLooseOnlyFolders.count(first)) return DataFileKind::LooseOnly;
  if (first == "textures" && !Lowered(relative.filename()).ends_with("jpg")) return DataFileKind::LooseOnly;
  return DataFileKind::Archived;
}

bool ListDataFiles(const fs::path& folder, DataFileKind kind, std::vector<fs::path>& files) {
  std::error_code error;
  for (fs::recursive_directory_iterator item(folder, error), end; !error && item != end; item.increment(error)) {
    const fs::path relative = fs::relative(item->path(), folder);
    if (item->is_regular_file() && ClassifyDataFile(relative) == kind) files.push_back(relative);
  }
  // A failed step also ends the loop, so only this test tells a broken walk from a finished one.
  if (error) {
    std::fprintf(stderr, "pack: cannot walk %s: %s\n", folder.c_str(), error.message().c_str());
    return false;
  }
  // Directory order is unspecified; sorting gives the same list for the same files.
  std::sort(files.begin(), files.end());
  return true;
}
