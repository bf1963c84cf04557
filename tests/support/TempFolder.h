#pragma once
// A fresh temporary folder that is the working folder for the test's lifetime, with helpers to
// lay out small fixture files in it. Each test runs in its own process, so changing the working
// folder is safe.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/FileBytes.h"

class TempFolder {
 public:
  TempFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyvarre-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Writes a file relative to the folder ("/" separators), creating its folders.
  void Write(const std::string& relative, std::string_view bytes) const { WriteFileBytes(path_ / relative, bytes); }
  void Write(const std::string& relative, const std::vector<unsigned char>& bytes) const {
    WriteFileBytes(path_ / relative, bytes);
  }

  std::string Read(const std::string& relative) const {
    return ReadFileText(path_ / relative);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};
