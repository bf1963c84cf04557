/*
 * Takes the complete match list in FindFirst and then only steps an index through it; when
 * FindNext returns false, the last match stays current.
 */
#include "engine/core/NFileSearcher.h"

#include "platform/files/Search.h"

HRESULT CNFileSearcher::FindFirst() {
  matches_ = platform::FindFiles(pattern_);
  current_ = 0;
  if (matches_.empty()) return E_FAIL;
  fileName_ = matches_[0].name;
  return S_OK;
}

bool CNFileSearcher::FindNext() {
  if (current_ + 1 >= matches_.size()) return false;
  fileName_ = matches_[++current_].name;
  return true;
}

bool CNFileSearcher::IsDirectory() const { return current_ < matches_.size() && matches_[current_].isDirectory; }
