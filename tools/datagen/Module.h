#pragma once
// The data set generator's modules: each writes one kind of data (strings, sounds, levels, ...)
// into the game's folder and registers itself with DATAGEN_MODULE in its own source file.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

// Where a module writes. Paths are relative to the game folder with "/" separators
// ("Data/Sounds/grav.wav"); folders are created as needed.
class Output {
 public:
  explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

  void Write(const std::string& path, std::span<const std::uint8_t> bytes);
  void WriteText(const std::string& path, std::string_view text);
  void MakeFolder(const std::string& path);

  const std::filesystem::path& Root() const { return root_; }
  // Every file written so far, in writing order.
  const std::vector<std::string>& Written() const { return written_; }

 private:
  std::filesystem::path root_;
  std::vector<std::string> written_;
};

using ModuleFunction = void (*)(Output&);

struct Module {
  const char* name;
  // Files of tools/datagen whose content decides this module's output: a change to any of them
  // re-runs the module, otherwise its earlier output is kept.
  std::vector<const char*> sources;
  ModuleFunction run;
};

struct ModuleRegistrar {
  ModuleRegistrar(const char* name, std::initializer_list<const char*> sources, ModuleFunction run);
};

const std::vector<Module>& Modules();

}  // namespace datagen

#define DATAGEN_MODULE(name, run, ...) \
  static const datagen::ModuleRegistrar datagen_module_##run{name, {__VA_ARGS__}, run}
