// A game archive mounted from "data\game1.dat" and every entry loaded from it.
#include "engine/core/GameArchives.h"
#include "engine/core/NFileReader.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("data/game1.dat", data, size);
  ArchiveList.clear();
  (void)MountGameArchives();
  if (ArchiveList.empty()) return 0;
  int loads = 0;
  for (const auto& [key, file] : ArchiveList.front().files) {
    CNFileReader reader(key, false);
    (void)reader.Load();
    if (++loads == 32) break;
  }
  return 0;
}
