#pragma once
// Wildcard search in one folder with Windows semantics: "*" and "?" match without regard to case,
// and a pattern ending in ".*" also matches names without a dot ("*.*" matches everything).
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/DirectoryCache.h"

namespace platform {

// The entries matching the last component of the pattern inside the folder its other components
// name (resolved like every path), in byte order.
std::vector<DirectoryEntry> FindFiles(std::string_view pattern);

// Whether a single name matches a wildcard pattern.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace platform
