// datagen <game folder> [module...]: generates the data set into the game folder.
// A module runs again only when one of its source files changed or one of its files is missing.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/datagen/Module.h"

namespace {
namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// FNV-1a over the module's name and the content of its source files.
std::string Fingerprint(const datagen::Module& module) {
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](const std::string& bytes) {
    for (unsigned char c : bytes) {
      hash ^= c;
      hash *= 1099511628211ull;
    }
  };
  mix(module.name);
  for (const char* source : module.sources) mix(ReadWhole(fs::path(SKYVARRE_DATAGEN_SOURCE_DIR) / source));
  char text[32];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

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
  int ran = 0;
  try {
    for (const datagen::Module& module : datagen::Modules()) {
      if (!Selected(module, argc, argv)) continue;
      const fs::path stamp = root / ".datagen" / (std::string(module.name) + ".stamp");
      const std::string fingerprint = Fingerprint(module);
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
