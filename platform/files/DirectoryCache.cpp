/*
 * Answers directory queries from a mutex-guarded map of listings keyed by the folder path as
 * given. Each query stats the folder first and reads it again unless the stored device, inode and
 * modification time still match and the listing was settled when read. ListDirectory and
 * FindNamesIgnoringCase both go through Cache::WithListing and return copies, so callers hold
 * nothing that a later refresh could change.
 */
#include "platform/files/DirectoryCache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>

#include "platform/files/AsciiCase.h"

namespace platform {
namespace {

// A folder changed this recently may change again within the file system's timestamp granularity
// without its modification time moving, so such a listing is read again on every use.
constexpr std::int64_t kSettledNanoseconds = 2'000'000'000;
// Listings of more folders than this are dropped all at once; the game uses a few dozen.
constexpr std::size_t kMaxCachedFolders = 512;

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// A snapshot of one folder. Device and inode reveal a different folder put in place under the same
// path, even if its modification time is equal.
struct Listing {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t modified = 0;
  bool settled = false;
  std::vector<DirectoryEntry> entries;
  std::map<std::string, std::vector<std::string>> byFoldedName;  // folded name -> names in byte order
};

// Trusts the type readdir reports where it is conclusive, and pays for a stat only on symbolic
// links and on file systems that report no type. A link to a folder counts as a folder; a dangling
// link does not.
bool IsDirectoryEntry(const std::string& folder, const dirent& entry) {
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  const std::string path = folder + "/" + entry.d_name;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void ReadListing(const std::string& folder, const struct stat& info, Listing& listing) {
  listing = Listing{};
  listing.device = info.st_dev;
  listing.inode = info.st_ino;
  // The time comes from a stat made before the folder is read, so a change during the reading
  // leaves a newer time on disk and the next query reads again.
  listing.modified = Nanoseconds(info.st_mtim);
  const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  // A folder changed 1.5 seconds ago is unsettled and one changed 3 seconds ago is settled. A
  // modification time in the future also counts as unsettled.
  listing.settled = now - listing.modified > kSettledNanoseconds;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    listing.entries.push_back(DirectoryEntry{entry->d_name, IsDirectoryEntry(folder, *entry)});
  }
  ::closedir(dir);
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  // The entries are already sorted, so the names sharing a folded key, such as "Ship.jpg" and
  // "ship.jpg", are appended in byte order.
  for (const DirectoryEntry& e : listing.entries) listing.byFoldedName[FoldCase(e.name)].push_back(e.name);
}

class Cache {
 public:
  // Runs use on the listing while the mutex is held, so use must not call back into the cache, and
  // it must return a value rather than a reference into the listing.
  template <typename Use>
  auto WithListing(const std::string& requested, Use use) {
    const std::string folder = requested.empty() ? "." : requested;
    std::lock_guard lock(mutex_);
    static const Listing kEmpty;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      // Forgets a folder that has vanished, so its old listing does not occupy a slot.
      listings_.erase(folder);
      return use(kEmpty);
    }
    auto it = listings_.find(folder);
    if (it == listings_.end() || !Current(it->second, info)) {
      // Only a new folder can trigger the purge; refreshing a known one does not grow the map. The
      // purge comes before the insertion so that the new reference stays valid.
      if (it == listings_.end() && listings_.size() >= kMaxCachedFolders) listings_.clear();
      Listing& listing = listings_[folder];
      ReadListing(folder, info, listing);
      return use(listing);
    }
    return use(it->second);
  }

 private:
  static bool Current(const Listing& l, const struct stat& info) {
    return l.settled && l.device == info.st_dev && l.inode == info.st_ino &&
           l.modified == Nanoseconds(info.st_mtim);
  }

  std::mutex mutex_;
  std::map<std::string, Listing> listings_;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

std::vector<DirectoryEntry> ListDirectory(const std::string& folder) {
  return TheCache().WithListing(folder, [](const Listing& l) { return l.entries; });
}

std::vector<std::string> FindNamesIgnoringCase(const std::string& folder, const std::string& name) {
  return TheCache().WithListing(folder, [&name](const Listing& l) {
    auto it = l.byFoldedName.find(FoldCase(name));
    return it == l.byFoldedName.end() ? std::vector<std::string>() : it->second;
  });
}

}  // namespace platform
