/*
 * Converts the high-score table between memory and the bytes of its file. Reading parses a fixed
 * header and then variable-length records, clamping the numbers it takes; writing serializes
 * everything first and hands it to the writer as one block. Both directions have to keep the same
 * field order, because the format carries no tags.
 */
#include "game/frontend/RecordsFile.h"

#include <algorithm>

#include "engine/core/LittleEndian.h"
#include "engine/core/NFileReader.h"
#include "engine/core/NFileWriter.h"
#include "game/frontend/ShownLimits.h"

const char* const kRecordsPath = "Data\\records.dat";

namespace {
// 4 bytes of best level and 20 counters of 4 bytes: 4 + 80 = 84.
constexpr std::size_t kHeaderBytes = 84;
constexpr std::int32_t kLevels = 11;

std::int32_t IntAt(std::span<const unsigned char> bytes, std::size_t offset) {
  return static_cast<std::int32_t>(LoadU32(bytes.data() + offset));
}
}  // namespace

bool ParseRecords(std::span<const unsigned char> bytes, RecordsData& data) {
  if (bytes.size() < kHeaderBytes) return false;
  data.bestLevel = std::clamp(IntAt(bytes, 0), 0, kLevels);
  for (int i = 0; i < 20; ++i) data.helpShownCounts[i] = std::max(IntAt(bytes, 4 + 4 * i), 0);
  data.records.clear();
  std::size_t at = kHeaderBytes;
  while (data.records.size() < kRecordsShown && bytes.size() - at >= 8) {
    const std::uint32_t length = LoadU32(bytes.data() + at);
    // The loop condition guarantees 8 remaining bytes, so the subtraction cannot wrap. With 10
    // bytes left a name length of 2 passes, while 3 ends the parsing and keeps the earlier
    // records.
    if (length > bytes.size() - at - 8) break;
    const auto* name = reinterpret_cast<const char*>(bytes.data() + at + 4);
    Record record;
    record.name.assign(name, std::min<std::size_t>(length, kLongestName));
    record.score = ClampCount(IntAt(bytes, at + 4 + length));
    data.records.push_back(std::move(record));
    // Steps over the full stored length even when the name was cut, so the next record is read
    // from its own start.
    at += 8 + length;
  }
  return true;
}

std::vector<unsigned char> SerializeRecords(const RecordsData& data) {
  std::vector<unsigned char> bytes;
  AppendU32(bytes, static_cast<std::uint32_t>(data.bestLevel));
  for (std::int32_t count : data.helpShownCounts) AppendU32(bytes, static_cast<std::uint32_t>(count));
  const std::size_t written = std::min<std::size_t>(data.records.size(), kRecordsShown);
  for (std::size_t i = 0; i < written; ++i) {
    const Record& record = data.records[i];
    AppendU32(bytes, static_cast<std::uint32_t>(record.name.size()));
    bytes.insert(bytes.end(), record.name.begin(), record.name.end());
    AppendU32(bytes, static_cast<std::uint32_t>(record.score));
  }
  return bytes;
}

bool ReadRecordsFile(RecordsData& data) {
  CNFileReader reader(kRecordsPath, true);
  if (FAILED(reader.Load())) return false;
  return ParseRecords({reader.GetData(), reader.GetSize()}, data);
}

bool WriteRecordsFile(const RecordsData& data) {
  const std::vector<unsigned char> bytes = SerializeRecords(data);
  CNFileWriter writer(kRecordsPath, true);
  writer.Write(bytes.data(), static_cast<int>(bytes.size()));
  return SUCCEEDED(writer.Save());
}

RecordsData DefaultRecords(const std::string& name) {
  RecordsData data;
  for (int i = 0; i < kRecordsShown; ++i) data.records.push_back({name, 50000 - 5000 * i});
  return data;
}
