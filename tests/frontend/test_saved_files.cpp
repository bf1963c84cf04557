// The high-score file and the save slots: what is read from files that are short, garbled or
// hostile, what is written, and that a write that fails keeps the old file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "engine/core/LittleEndian.h"
#include "engine/core/Scrambling.h"
#include "game/frontend/RecordsFile.h"
#include "game/frontend/SaveSlotReader.h"
#include "tests/support/FailingWrites.h"
#include "tests/support/TempFolder.h"

namespace {
// Builds the fixed start of a high-score file in its plain, unscrambled form: the best level and
// twenty counts, four bytes each, 84 bytes in all. The counts are simply 0 to 19. Cases that cut
// or extend the result rely on this length.
std::vector<unsigned char> Header(std::int32_t bestLevel) {
  std::vector<unsigned char> bytes;
  AppendU32(bytes, static_cast<std::uint32_t>(bestLevel));
  for (int i = 0; i < 20; ++i) AppendU32(bytes, static_cast<std::uint32_t>(i));
  return bytes;
}

// Appends one record as its name length, the name's characters without a terminating zero, and the
// score. A record therefore takes 8 bytes plus the name, and the reader can find the next one only
// through the stored length.
void AppendRecord(std::vector<unsigned char>& bytes, const std::string& name, std::int32_t score) {
  AppendU32(bytes, static_cast<std::uint32_t>(name.size()));
  bytes.insert(bytes.end(), name.begin(), name.end());
  AppendU32(bytes, static_cast<std::uint32_t>(score));
}
}  // namespace

// Feeds plain bytes straight to ParseRecords, without a file or scrambling. An incomplete header
// rejects the whole input, while damage after it costs just the records from that point on.
TEST(RecordsFile, ReadsAsFarAsTheFileIsSound) {
  std::vector<unsigned char> twelve = Header(4);
  for (int i = 0; i < 12; ++i) AppendRecord(twelve, "p" + std::to_string(i), 1000 * i);
  std::vector<unsigned char> cutName = Header(4);
  AppendRecord(cutName, "whole", 10);
  // The stored length promises 2147483647 characters but a single byte follows. The record before
  // it must survive, so this case expects one record.
  AppendU32(cutName, 0x7FFFFFFF);  // a name longer than the file
  cutName.push_back('x');
  std::vector<unsigned char> cutScore = Header(4);
  AppendRecord(cutScore, "whole", 10);
  AppendRecord(cutScore, "cut", 20);
  // Takes away two of the four bytes of the last score. The record "cut" has a complete name but
  // half a score, so it is dropped as a whole and only "whole" remains.
  cutScore.resize(cutScore.size() - 2);
  const std::vector<unsigned char> header = Header(1);
  // Everything here is complete but out of range: best level 99, a name of 40 characters, a
  // negative score and one of two billion. Both records must be kept, with their values brought
  // into the limits checked at the end of the loop.
  std::vector<unsigned char> wild = Header(99);
  AppendRecord(wild, std::string(40, 'n'), -5);
  AppendRecord(wild, "big", 2000000000);
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool sound;
    std::size_t records;
  };
  const std::vector<Case> cases = {
      {"empty", {}, false, 0},
      {"a header cut short", std::vector<unsigned char>(header.begin(), header.begin() + 83), false, 0},
      {"only the header", Header(3), true, 0},
      {"twelve records", twelve, true, 10},
      {"a name longer than the file", cutName, true, 1},
      {"a last score cut short", cutScore, true, 1},
      {"values out of range", wild, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordsData data;
    // The value -7 lies outside the range a successful parse may give. If it is still there after
    // a failure, the caller's data was left alone; after a success, the check for 0 or more shows
    // that it was replaced.
    data.bestLevel = -7;
    ASSERT_EQ(ParseRecords(c.bytes, data), c.sound);
    if (!c.sound) {
      EXPECT_EQ(data.bestLevel, -7);
      continue;
    }
    EXPECT_EQ(data.records.size(), c.records);
    EXPECT_GE(data.bestLevel, 0);
    EXPECT_LE(data.bestLevel, 11);
    for (const Record& record : data.records) {
      EXPECT_LE(record.name.size(), kLongestName);
      EXPECT_GE(record.score, 0);
      EXPECT_LE(record.score, 99999);
    }
  }
}

TEST(RecordsFile, WritesTheHeaderAndAtMostTenRecordsScrambled) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path() / "Data");
  RecordsData data = DefaultRecords("AAA");
  data.bestLevel = 5;
  data.helpShownCounts[19] = 2;
  // An eleventh record, which must not reach the file. Reading back ends with a score of 5000
  // rather than 1, so it is this one that is left out.
  data.records.push_back({"extra", 1});
  ASSERT_TRUE(WriteRecordsFile(data));
  const std::string stored = folder.Read("Data/records.dat");
  std::vector<unsigned char> bytes(stored.begin(), stored.end());
  // The header's 84 bytes plus ten records of 11 bytes, 4 for the length, 3 for "AAA" and 4 for
  // the score, make 194. This has to be an assertion, because the loads below index into the
  // buffer without checking its size.
  ASSERT_EQ(bytes.size(), 84u + 10u * (4 + 3 + 4));
  DescrambleBuffer(bytes);
  EXPECT_EQ(LoadU32(bytes.data()), 5u);
  // Offset 80 is the last of the twenty counts: 4 bytes of best level plus 19 counts of 4 bytes.
  // The first record starts right after it at 84, with its name at 88 and its score at 91.
  EXPECT_EQ(LoadU32(bytes.data() + 80), 2u);
  EXPECT_EQ(LoadU32(bytes.data() + 84), 3u);
  EXPECT_EQ(std::string(bytes.begin() + 88, bytes.begin() + 91), "AAA");
  EXPECT_EQ(LoadU32(bytes.data() + 91), 50000u);
  RecordsData back;
  ASSERT_TRUE(ReadRecordsFile(back));
  EXPECT_EQ(back.records.size(), 10u);
  EXPECT_EQ(back.records.back().score, 5000);
  EXPECT_EQ(back.helpShownCounts[19], 2);
}

TEST(RecordsFile, AWriteThatFailsKeepsTheOldFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path() / "Data");
  ASSERT_TRUE(WriteRecordsFile(DefaultRecords("old")));
  const std::string before = folder.Read("Data/records.dat");
  ::chmod((folder.Path() / "Data").c_str(), 0555);
  // The folder is read-only at this point, so no new file can be created in it, although the old
  // file's own permissions are unchanged. Keeping the old contents depends on the new ones going
  // through a separate file first.
  testing::internal::CaptureStderr();
  const bool written = WriteRecordsFile(DefaultRecords("new"));
  const std::string messages = testing::internal::GetCapturedStderr();
  ::chmod((folder.Path() / "Data").c_str(), 0755);
  // Permission bits do not stop root, so the write may succeed and the checks below would mean
  // nothing. The skip comes after the folder's permissions are restored, so leaving here does not
  // leave a read-only folder behind.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  EXPECT_FALSE(written);
  EXPECT_NE(messages.find("records.dat"), std::string::npos);
  EXPECT_EQ(folder.Read("Data/records.dat"), before);
}

// A write of the high scores that fails says it is a write, of which file and why, and keeps the
// old file whole, whichever step fails.
TEST(RecordsFile, AFailedWriteIsReportedWithItsCauseAndKeepsTheOldFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path() / "Data");
  ASSERT_TRUE(WriteRecordsFile(DefaultRecords("old")));
  const std::string before = folder.Read("Data/records.dat");
  struct Case {
    WriteFault fault;
    const char* cause;
  };
  // The faults cover three successive steps of replacing a file: writing the new contents, syncing
  // them to disk and renaming them over the old file.
  for (const Case& c : {Case{WriteFault::NoSpaceOnWrite, "No space left on device"},
                        Case{WriteFault::IoErrorOnSync, "Input/output error"},
                        Case{WriteFault::RenameRefused, "Read-only file system"}}) {
    SCOPED_TRACE(c.cause);
    FailingWrites failing(c.fault, "records.dat");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteRecordsFile(DefaultRecords("new")));
    // Compares the entire output, so a second message or a different cause fails too. The message
    // spells the path with a backslash, while the test reads the same file with a forward slash.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("File - Data\\records.dat could not be written: ") + c.cause + "\n");
    EXPECT_EQ(folder.Read("Data/records.dat"), before);
    // The temporary file must be gone as well, including after a refused rename, when it was
    // already complete.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Data/.records.dat.tmp"));
  }
}

// Goes through a real file for the round trip and the short or absent slots, then parses raw
// values directly to check the limits.
TEST(SaveSlot, ShortFilesAreNotReadAndValuesAreClamped) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Data" / "Saves");
  SaveSlot written{4, 1234, 9, 2, 47, 5, 7, 3};
  ASSERT_EQ(WriteSaveSlot(6, written), S_OK);
  EXPECT_TRUE(SaveSlotExists(6));
  SaveSlot read;
  ASSERT_TRUE(ReadSaveSlot(6, read));
  EXPECT_EQ(read.coins, 1234);
  EXPECT_EQ(read.player1ShipForm, 9);
  EXPECT_EQ(read.maxHeldCorpses, 3);

  const std::string whole = folder.Read("Data/Saves/save6.sav");
  // A slot is eight values of four bytes, 32 bytes in all, so this file is one byte short. Reading
  // it must fail and leave the caller's slot as it was.
  folder.Write("Data/Saves/save7.sav", whole.substr(0, 31));
  SaveSlot untouched{1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(ReadSaveSlot(7, untouched));
  EXPECT_EQ(untouched.maxHeldCorpses, 8);
  EXPECT_FALSE(ReadSaveSlot(8, untouched));

  std::vector<unsigned char> hostile;
  // Same order as the fields of SaveSlot. Both ship forms, 0 and 46, are valid ones, so the checks
  // below concern the numeric limits alone: 99 lives come back as 5, 1000 drones as 10, and
  // negative amounts as 0.
  for (std::int32_t v : {99, -5, 0, -1, 46, 100, 1000, -9}) AppendU32(hostile, static_cast<std::uint32_t>(v));
  SaveSlot clamped;
  ASSERT_TRUE(ParseSaveSlot(hostile, "hostile.sav", clamped));
  EXPECT_EQ(clamped.player1Lives, 5);
  EXPECT_EQ(clamped.coins, 0);
  EXPECT_EQ(clamped.player2Lives, 0);
  EXPECT_EQ(clamped.maxLives, 5);
  EXPECT_EQ(clamped.maxDrones, 10);
  EXPECT_EQ(clamped.maxHeldCorpses, 0);
}

// A slot's ship forms are its players' own (player 1: 0 and 6 to 13; player 2: 46 and 50 to 57);
// anything else, the other player's forms and the animation types among them, starts the ship
// in its base form, with a message naming the slot.
TEST(SaveSlot, ShipFormsThatAreNotThePlayersOwnBecomeTheBaseForm) {
  struct Case {
    std::int32_t player1Form, player2Form;
    std::int32_t player1Read, player2Read;
    const char* message;  // what the message says, or "" for none
  };
  // The rows sit on the edges of the permitted forms: 13 and 57 are the last valid ones, 14 and 58
  // the first beyond them, and 3 and 47 fall into the gaps after the base forms.
  const Case cases[] = {
      {0, 46, 0, 46, ""},
      {6, 50, 6, 50, ""},
      {13, 57, 13, 57, ""},
      {123456, 57, 0, 57, "holds ship form 123456, which is not one of player 1's"},
      {INT32_MAX, 46, 0, 46, "holds ship form 2147483647"},
      {INT32_MIN, 46, 0, 46, "holds ship form -2147483648"},
      {46, 0, 0, 46, "holds ship form 0, which is not one of player 2's; the ship starts as form 46"},
      {3, 47, 0, 46, "holds ship form 3, which is not one of player 1's; the ship starts as form 0"},
      {14, 58, 0, 46, "holds ship form 58"},
      {9, -1, 9, 46, "holds ship form -1, which is not one of player 2's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.player1Form) + " " + std::to_string(c.player2Form));
    std::vector<unsigned char> bytes;
    // The six other values are within their limits, so a message can come only from a ship form.
    for (std::int32_t v : {3, 100, c.player1Form, 2, c.player2Form, 4, 2, 1}) AppendU32(bytes, static_cast<std::uint32_t>(v));
    SaveSlot slot;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ParseSaveSlot(bytes, "Data\\Saves\\save5.sav", slot));
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(slot.player1ShipForm, c.player1Read);
    EXPECT_EQ(slot.player2ShipForm, c.player2Read);
    // Valid forms must leave stderr empty. Otherwise the expected text is searched for rather than
    // compared in full, since a row with two bad forms, such as 14 and 58, names just one of them.
    if (*c.message == '\0') {
      EXPECT_EQ(messages, "");
    } else {
      EXPECT_NE(messages.find(std::string("Data\\Saves\\save5.sav ") + c.message), std::string::npos) << messages;
    }
  }
}
