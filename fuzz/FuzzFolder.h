#pragma once
// The fuzzers that go through the file layer write each input into a private temporary folder,
// which becomes the working folder on first use, and load it from there as the game would.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline void WriteFuzzFile(const std::string& relative, const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyvarre-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::filesystem::current_path(pattern);
    return true;
  }();
  (void)ready;
  const std::filesystem::path path = relative;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}
