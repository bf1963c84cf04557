/*
 * Reads and writes stamps, checks one against a fingerprint and the files on disk, and deletes
 * earlier output that is no longer held.
 */
#include "tools/datagen/Stamp.h"

#include <fstream>

namespace datagen {
namespace fs = std::filesystem;

Stamp ReadStamp(const fs::path& path) {
  Stamp stamp;
  std::ifstream in(path);
  // A missing or empty file yields an empty stamp, which UpToDate rejects.
  if (!std::getline(in, stamp.fingerprint)) return {};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) stamp.files.push_back(line);
  }
  return stamp;
}

void WriteStamp(const fs::path& path, const Stamp& stamp) {
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::trunc);
  file << stamp.fingerprint << '\n';
  for (const std::string& written : stamp.files) file << written << '\n';
}

bool UpToDate(const fs::path& root, const Stamp& stamp, const std::string& fingerprint) {
  if (stamp.fingerprint.empty() || stamp.fingerprint != fingerprint) return false;
  for (const std::string& file : stamp.files) {
    if (!fs::exists(root / file)) return false;
  }
  return true;
}

void RemoveStale(const fs::path& root, const std::vector<std::string>& earlier, const std::set<std::string>& held) {
  for (const std::string& file : earlier) {
    // Normalising first exposes climbs out of root: "a/../../b" becomes "../b" and is skipped.
    const fs::path relative = fs::path(file).lexically_normal();
    if (held.count(file) || relative.empty() || relative.is_absolute() || *relative.begin() == "..") continue;
    std::error_code error;
    // symlink_status does not follow a final link, so the link itself stays; errors land in
    // `error` instead of being thrown.
    if (fs::is_regular_file(fs::symlink_status(root / relative, error))) fs::remove(root / relative, error);
  }
}

}  // namespace datagen
