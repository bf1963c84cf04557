#pragma once
// What a module's last run left in "<game>/.datagen/<module>.stamp": the fingerprint its output was
// made from, then the files it wrote, one per line, relative to the game folder.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace datagen {

struct Stamp {
  std::string fingerprint;  // empty when the module never ran here
  std::vector<std::string> files;
};

Stamp ReadStamp(const std::filesystem::path& path);
void WriteStamp(const std::filesystem::path& path, const Stamp& stamp);

// The output was made from this fingerprint and every file of it is still there.
bool UpToDate(const std::filesystem::path& root, const Stamp& stamp, const std::string& fingerprint);

// Removes the files earlier runs wrote that no stamp holds any more (`held`: every file the stamps
// list now), so that no stale file stays in the game's folder. Only regular files below root go.
void RemoveStale(const std::filesystem::path& root, const std::vector<std::string>& earlier,
                 const std::set<std::string>& held);

}  // namespace datagen
