// The high-score file "Data\records.dat" as the high-score screen reads it, and its round trip:
// what was read is written and reads back the same.
#include <cstdlib>

#include "fuzz/FuzzFolder.h"
#include "game/frontend/RecordsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Data/records.dat", data, size);
  RecordsData read;
  if (!ReadRecordsFile(read)) return 0;
  const std::vector<unsigned char> bytes = SerializeRecords(read);
  RecordsData again;
  if (!ParseRecords(bytes, again) || again.records.size() != read.records.size()) std::abort();
  for (std::size_t i = 0; i < read.records.size(); ++i) {
    if (again.records[i].name != read.records[i].name || again.records[i].score != read.records[i].score) std::abort();
  }
  return 0;
}
