// datagen <game folder> [module...]: generates the data set into the game folder.
// A module runs again only when a source its output depends on changed or one of its files is missing;
// what it wrote before and no longer writes is removed.
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "tools/datagen/Fingerprint.h"
#include "tools/datagen/Module.h"
#include "tools/datagen/Stamp.h"

namespace {
namespace fs = std::filesystem;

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
  std::vector<std::string> earlierFiles;
  std::set<std::string> held;
  try {
    for (const datagen::Module& module : datagen::Modules()) {
      const fs::path stampFile = root / ".datagen" / (std::string(module.name) + ".stamp");
      const datagen::Stamp earlier = datagen::ReadStamp(stampFile);
      const bool selected = Selected(module, argc, argv);
      const std::string fingerprint = selected ? datagen::ModuleFingerprint(projectRoot, module) : "";
      if (!selected || datagen::UpToDate(root, earlier, fingerprint)) {
        held.insert(earlier.files.begin(), earlier.files.end());
        continue;
      }
      datagen::Output out(root);
      module.run(out);
      datagen::WriteStamp(stampFile, {fingerprint, out.Written()});
      earlierFiles.insert(earlierFiles.end(), earlier.files.begin(), earlier.files.end());
      held.insert(out.Written().begin(), out.Written().end());
      std::printf("datagen: %s (%zu files)\n", module.name, out.Written().size());
      ++ran;
    }
    datagen::RemoveStale(root, earlierFiles, held);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datagen: %s\n", e.what());
    return 1;
  }
  if (ran == 0) std::printf("datagen: up to date\n");
  return 0;
}
