// datagen <game folder> [module...]: generates the data set into the game folder.
// A module runs again only when a source its output depends on changed or one of its files is missing.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/datagen/Fingerprint.h"
#include "tools/datagen/Module.h"

namespace {
namespace fs = std::filesystem;

// The stamp holds the fingerprint, then one written file per line.
bool UpToDate(const fs::path& root, const fs::path& stamp, const std::string& fingerprint) {
  std::ifstream in(stamp);
  std::string line;
  if (!std::getline(in, line) || line != fingerprint) return false;
  while (std::getline(in, line)) {
    if (!fs::exists(root / line)) return false;
  }
  return true;
}

void WriteStamp(const fs::path& stamp, const std::string& fingerprint, const datagen::Output& out) {
  fs::create_directories(stamp.parent_path());
  std::ofstream file(stamp, std::ios::trunc);
  file << fingerprint << '\n';
  for (const std::string& path : out.Written()) file << path << '\n';
}

bool Selected(const datagen::Module& module, int argc, char** argv) {
  if (argc < 3) return true;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == module.name) return true;
  }
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: datagen <game folder> [module...]\n");
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path projectRoot = fs::path(SKYVARRE_DATAGEN_SOURCE_DIR).parent_path().parent_path();
  int ran = 0;
  try {
    for (const datagen::Module& module : datagen::Modules()) {
      if (!Selected(module, argc, argv)) continue;
      const fs::path stamp = root / ".datagen" / (std::string(module.name) + ".stamp");
      const std::string fingerprint = datagen::ModuleFingerprint(projectRoot, module);
      if (UpToDate(root, stamp, fingerprint)) continue;
      datagen::Output out(root);
      module.run(out);
      WriteStamp(stamp, fingerprint, out);
      std::printf("datagen: %s (%zu files)\n", module.name, out.Written().size());
      ++ran;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datagen: %s\n", e.what());
    return 1;
  }
  if (ran == 0) std::printf("datagen: up to date\n");
  return 0;
}
