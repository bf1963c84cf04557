#pragma once
// What decides a module's output: the files it names, every project header they include (followed
// through their own includes), and the implementation beside each such header, whose code the
// module runs as well. A change to any of them changes the module's fingerprint, and only the
// fingerprints of the modules that depend on it.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/Module.h"

namespace datagen {

// The project sources a module depends on, relative to the project root, in byte order.
std::vector<std::string> ModuleSources(const std::filesystem::path& projectRoot, const Module& module);

// FNV-1a over the module's name and the paths and contents of its sources.
std::string ModuleFingerprint(const std::filesystem::path& projectRoot, const Module& module);

}  // namespace datagen
