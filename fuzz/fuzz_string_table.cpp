// The string table "Data\zevlin.str".
#include "engine/core/NLoader.h"
#include "engine/core/StringTable.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Data/zevlin.str", data, size);
  // The table is global and outlives one call, so entries of the previous input would otherwise
  // remain.
  StringTable.clear();
  (void)CNLoader().LoadStrings();
  return 0;
}
