#pragma once
// Web shortcut files: a text file with a line "URL=<address>".
#include <string>

namespace platform {
// The address of the first "URL=" line (key without regard to case, line ends trimmed), or ""
// when the file cannot be read or has none. Reads at most a small bounded prefix of the file.
std::string ReadShortcutAddress(const std::string& path);
// An http:// or https:// address with a host and no spaces or control characters.
bool IsWebAddress(const std::string& address);
}  // namespace platform
