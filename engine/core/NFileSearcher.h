#pragma once
// Enumerates the files and folders that match a wildcard path such as "data\*.*".
#include <string>
#include <vector>

#include "platform/files/DirectoryCache.h"
#include "platform/system/HResult.h"

class CNFileSearcher {
 public:
  explicit CNFileSearcher(const std::string& pattern) : pattern_(pattern) {}
  virtual ~CNFileSearcher() = default;

  // The first match; E_FAIL when nothing matches.
  [[nodiscard]] HRESULT FindFirst();
  // The next match; false when there is none.
  [[nodiscard]] bool FindNext();
  bool IsDirectory() const;
  // The file-name part of the current match; "" before the first.
  const std::string& GetFileName() const { return fileName_; }

 private:
  std::string pattern_;
  std::vector<platform::DirectoryEntry> matches_;
  std::size_t current_ = 0;
  std::string fileName_;
};
