/*
 * Finds the entries of one folder whose names match a wildcard pattern. FindFiles normalises the
 * pattern, resolves only its folder part against the disk and tests each listed name with
 * MatchesWildcard, which adds the ".*" rule on top of Glob. Wildcards therefore work in the last
 * component only.
 */
#include "platform/files/Search.h"

#include "platform/files/AsciiCase.h"
#include "platform/files/Path.h"

namespace platform {
namespace {

// Iterative glob match with backtracking to the last "*": linear in practice, never exponential.
bool Glob(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || FoldChar(pattern[p]) == FoldChar(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Lets the last "*" swallow one more character and retries from just after it. For "*ab"
      // against "aab", the first try fails at the second "a"; with starN at 1 the rest matches
      // "ab".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  // "read.*" fails against "read" for want of a dot, so the part before ".*" is tried alone, but
  // only on names without a dot.
  return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
         name.find('.') == std::string_view::npos && Glob(pattern.substr(0, pattern.size() - 2), name);
}

std::vector<DirectoryEntry> FindFiles(std::string_view pattern) {
  const std::string normal = NormalisePath(pattern);
  const std::size_t slash = normal.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : ResolvePath(normal.substr(0, slash + 1));
  const std::string_view last = slash == std::string::npos ? std::string_view(normal)
                                                           : std::string_view(normal).substr(slash + 1);
  std::vector<DirectoryEntry> found;
  for (DirectoryEntry& entry : ListDirectory(folder)) {
    // ListDirectory returned a copy that lives until the loop ends, so moving entries out of it
    // leaves the cached listing intact.
    if (MatchesWildcard(last, entry.name)) found.push_back(std::move(entry));
  }
  return found;
}

}  // namespace platform
