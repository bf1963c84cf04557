// The settings file "zevlin.cfg", loaded and written back as at every start and exit.
#include "engine/core/Config.h"
#include "engine/core/NLoader.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("zevlin.cfg", data, size);
  Config = ConfigRecord{};
  CNLoader loader;
  (void)loader.LoadConfig("zevlin.cfg");
  loader.SaveConfig("zevlin.cfg");
  return 0;
}
