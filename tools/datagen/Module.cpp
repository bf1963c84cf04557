/*
 * Keeps the list of registered modules and writes their files below the game folder. Registrars
 * fill the list while static objects are built, and Modules() hands it out afterwards. Text goes
 * through the same path as bytes: a temporary sibling first, then the final name.
 */
#include "tools/datagen/Module.h"

#include <fstream>
#include <stdexcept>

namespace datagen {
namespace {
std::vector<Module>& Registry() {
  // Built on first use, so a registrar in another source file can run at any point of static
  // initialisation.
  static std::vector<Module> modules;
  return modules;
}
}  // namespace

ModuleRegistrar::ModuleRegistrar(const char* name, std::initializer_list<const char*> sources,
                                 ModuleFunction run) {
  Registry().push_back(Module{name, std::vector<const char*>(sources), run});
}

const std::vector<Module>& Modules() { return Registry(); }

void Output::MakeFolder(const std::string& path) { std::filesystem::create_directories(root_ / path); }

void Output::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path target = root_ / path;
  std::filesystem::create_directories(target.parent_path());
  const std::filesystem::path temporary = target.parent_path() / ("." + target.filename().string() + ".tmp");
  {
    // The inner block closes and flushes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, target);
  written_.push_back(path);
}

void Output::WriteText(const std::string& path, std::string_view text) {
  Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace datagen
