#pragma once
// The high-score file "Data\records.dat", scrambled as one unit: int32 best level, int32[20]
// help-page counters, then records (uint32 name length, the name, int32 score) to the end.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct Record {
  std::string name;
  std::int32_t score = 0;
};

constexpr int kRecordsShown = 10;
constexpr std::size_t kLongestName = 16;

struct RecordsData {
  std::int32_t bestLevel = 1;
  std::int32_t helpShownCounts[20] = {};
  std::vector<Record> records;
};

extern const char* const kRecordsPath;

// The file's descrambled bytes as far as they are sound: false for a file too short to hold its
// header; records stop at the first one cut short and after the tenth, names are cut to 16
// bytes and values clamped to what the screens show.
bool ParseRecords(std::span<const unsigned char> bytes, RecordsData& data);
// The file's bytes before scrambling, with at most the first 10 records.
std::vector<unsigned char> SerializeRecords(const RecordsData& data);
// Reads and parses the file; false when it is missing, unreadable or unsound.
bool ReadRecordsFile(RecordsData& data);
// Writes the file in one piece; false when it could not be written (the old file stays).
bool WriteRecordsFile(const RecordsData& data);
// The default table: ten records named name, 50000 down to 5000.
RecordsData DefaultRecords(const std::string& name);
