/*
 * Extracts the address from a shortcut file and, as a separate step, checks its form; reading
 * alone does not validate it.
 */
#include "platform/system/Shortcut.h"

#include <fstream>
#include <string_view>

#include "platform/files/AsciiCase.h"

namespace platform {
namespace {
constexpr std::size_t kMaxShortcutBytes = 64 * 1024;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}
}  // namespace

std::string ReadShortcutAddress(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(kMaxShortcutBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Shrinks to the bytes read; a file that did not open gives 0, so the loop is skipped and the
  // result is empty.
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // Without a newline end is npos and substr takes the rest, so an unterminated last line still
    // counts.
    const std::string_view line = rest.substr(0, end);
    if (StartsWithNoCase(line, "url=")) return std::string(TrimLineEnd(line.substr(4)));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return "";
}

bool IsWebAddress(const std::string& address) {
  std::string_view rest;
  if (StartsWithNoCase(address, "https://")) {
    rest = std::string_view(address).substr(8);
  } else if (StartsWithNoCase(address, "http://")) {
    rest = std::string_view(address).substr(7);
  } else {
    return false;
  }
  // A slash right after the scheme means an empty host.
  if (rest.empty() || rest.front() == '/') return false;
  for (const char c : address) {
    // Unsigned, so bytes from 0x80 up do not turn negative and fail the control character test.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}
}  // namespace platform
