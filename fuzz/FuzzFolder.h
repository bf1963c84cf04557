#pragma once
// The fuzzers that go through the file layer write each input into a private temporary folder,
// which becomes the working folder on first use, and load it from there as the game would.
// Included by the one source of each such target: it also defines the target's libFuzzer
// initialisation, which makes the command line's paths absolute before the folder changes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzArguments.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  arguments = ResolveFuzzArguments(std::vector<std::string>(*argv, *argv + *argc));
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();
  return 0;
}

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
