#pragma once
// A scratch game folder for one fuzzing process: the input is written to a data file there and read
// back through the engine's own loaders, exactly as the game reads its files.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline void WriteFuzzFile(const std::string& relative, const std::uint8_t* data, std::size_t size) {
  static const bool entered = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyvarre-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::filesystem::current_path(pattern);
    return true;
  }();
  (void)entered;
  const std::filesystem::path path(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
}
