/*
 * Runs the file reader, writer and searcher against real files, using relative paths with
 * backslashes. Each test creates its TempFolder first, since the relative names are expected to
 * resolve inside it. A reader takes its bytes in with Load and then hands them out from a moving
 * position; a writer collects bytes and puts them on disk in Save. Failures are checked through
 * both the result code and the text on stderr.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "engine/core/NFileReader.h"
#include "engine/core/NFileSearcher.h"
#include "engine/core/NFileWriter.h"
#include "engine/core/Scrambling.h"
#include "platform/files/InputFile.h"
#include "tests/support/TempFolder.h"

namespace {
// Takes ints so that characters and values such as 0xFF can be mixed in one list; each is cut to
// its low byte.
std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
  std::vector<unsigned char> bytes;
  for (int v : values) bytes.push_back(static_cast<unsigned char>(v));
  return bytes;
}

// Every call overwrites the same f.bin. The check is an EXPECT because gtest's ASSERT macros
// cannot be used in a function that returns a value.
CNFileReader Loaded(const TempFolder& folder, const std::vector<unsigned char>& bytes) {
  folder.Write("f.bin", bytes);
  CNFileReader reader("f.bin", false);
  EXPECT_EQ(reader.Load(), S_OK);
  return reader;
}
}  // namespace

TEST(CNFileReader, LoadsLooseFilesWithAnyCase) {
  TempFolder folder;
  folder.Write("data/tables/Ships.txt", "ships");
  // On a case-sensitive file system this makes a second folder, "Data" beside "data". The lookup
  // of Data\Tables\SHIPS.txt must still reach the file under "data", although "Data" fits the
  // spelling better.
  folder.Write("Data/empty.txt", "");
  CNFileReader mixed("Data\\Tables\\SHIPS.txt", false);
  ASSERT_EQ(mixed.Load(), S_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mixed.GetData()), mixed.GetSize()), "ships");
  CNFileReader empty("Data\\empty.txt", false);
  // An empty file and a missing one both report size 0; only the result of Load tells them apart.
  EXPECT_EQ(empty.Load(), S_OK);
  EXPECT_EQ(empty.GetSize(), 0u);
  EXPECT_TRUE(empty.IsAtEnd());
  CNFileReader missing("Data\\missing.txt", false);
  EXPECT_EQ(missing.Load(), E_FAIL);
  EXPECT_EQ(missing.GetSize(), 0u);
}

TEST(CNFileReader, DescramblesLooseFilesOnlyWhenAsked) {
  TempFolder folder;
  std::vector<unsigned char> scrambled = Bytes({1, 2, 3});
  // Scrambles in place, so from here on the vector holds the bytes as they are stored on disk.
  ScrambleBuffer(scrambled);
  folder.Write("s.bin", scrambled);
  CNFileReader plain("s.bin", false), descrambled("s.bin", true);
  ASSERT_EQ(plain.Load(), S_OK);
  ASSERT_EQ(descrambled.Load(), S_OK);
  EXPECT_EQ(std::vector<unsigned char>(plain.GetData(), plain.GetData() + 3), scrambled);
  EXPECT_EQ(std::vector<unsigned char>(descrambled.GetData(), descrambled.GetData() + 3), Bytes({1, 2, 3}));
}

TEST(CNFileReader, RefusesLooseFilesAboveTheCap) {
  TempFolder folder;
  {
    // The stream has a block of its own so that it is flushed and closed before the reader looks
    // at the file.
    std::ofstream big(folder.Path() / "big.bin", std::ios::binary);
    // Seeking to the cap and putting one byte there makes the file one byte larger than the cap,
    // without writing the bytes before it.
    big.seekp(static_cast<std::streamoff>(platform::kMaxDataFileBytes));
    big.put('x');
  }
  CNFileReader reader("big.bin", false);
  testing::internal::CaptureStderr();
  EXPECT_EQ(reader.Load(), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "File - big.bin is too large\n");
  EXPECT_EQ(reader.GetSize(), 0u);
}

TEST(CNFileReader, ReadsLittleEndianValuesAndStrings) {
  TempFolder folder;
  // Five fields in 27 bytes: length 3 and "abc", length 4 and four characters, FE FF FF FF for -2,
  // 00 00 C0 3F for 1.5, and a length of 0.
  CNFileReader reader = Loaded(folder, Bytes({3, 0, 0, 0, 'a', 'b', 'c', 4, 0, 0, 0, 'a', 0, 'b', 'c', 0xFE, 0xFF,
                                              0xFF, 0xFF, 0, 0, 0xC0, 0x3F, 0, 0, 0, 0}));
  EXPECT_EQ(reader.ReadString(), "abc");
  EXPECT_EQ(reader.ReadString(), "a");  // cut at the zero byte, position past all four
  EXPECT_EQ(reader.ReadInt(), -2);
  EXPECT_FLOAT_EQ(reader.ReadFloat(), 1.5f);
  EXPECT_EQ(reader.ReadString(), "");
  // The empty string still uses up its four length bytes, which brings the position to exactly 27.
  // Reaching the end this way is no error.
  EXPECT_TRUE(reader.IsAtEnd());
  EXPECT_FALSE(reader.HasError());
}

TEST(CNFileReader, ReadsPastTheEndYieldZerosAndFlagAnError) {
  TempFolder folder;
  struct Case {
    std::vector<unsigned char> bytes;
    int firstInt;
    const char* string;
  };
  const Case cases[] = {
      {Bytes({7, 0}), 7, ""},                                   // a short int, then nothing
      {Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}), 1, ""},  // a length of 4 GiB
      {Bytes({1, 0, 0, 0, 5, 0, 0, 0, 'a', 'b'}), 1, ""},         // a length beyond what is left
  };
  for (const Case& c : cases) {
    CNFileReader reader = Loaded(folder, c.bytes);
    // A short int keeps the bytes that are there and fills the rest with zeros, so 07 00 reads as
    // 7. A string is all or nothing: length 5 with only "ab" left gives "", not "ab".
    EXPECT_EQ(reader.ReadInt(), c.firstInt);
    EXPECT_EQ(reader.ReadString(), c.string);
    EXPECT_TRUE(reader.HasError());
    EXPECT_TRUE(reader.IsAtEnd());
    EXPECT_EQ(reader.ReadInt(), 0);
    EXPECT_FLOAT_EQ(reader.ReadFloat(), 0.0f);
    unsigned char block[8];
    // The fill pattern proves that a failed Read clears the caller's buffer instead of leaving it
    // untouched.
    std::memset(block, 0xAA, sizeof block);
    reader.Read(block, sizeof block);
    EXPECT_EQ(std::vector<unsigned char>(block, block + 8), std::vector<unsigned char>(8, 0));
  }
}

TEST(CNFileWriter, WritesLittleEndianValuesAndStrings) {
  TempFolder folder;
  CNFileWriter writer("out.bin", false);
  writer.WriteInt(1);
  writer.WriteInt(-2);
  writer.WriteString("abc");
  // Sizes of zero and below add nothing, so only the "xy" written after them reaches the file.
  writer.Write("xyz", 0);
  writer.Write("xyz", -1);
  writer.Write("xy", 2);
  ASSERT_EQ(writer.Save(), S_OK);
  // The length is given because the literal contains zero bytes: 4 + 4 for the ints, 4 + 3 for the
  // string, 2 for "xy".
  EXPECT_EQ(folder.Read("out.bin"), std::string("\1\0\0\0\xFE\xFF\xFF\xFF\3\0\0\0abcxy", 17));
}

TEST(CNFileWriter, ScramblesACopySoEverySaveWritesTheSameBytes) {
  TempFolder folder;
  // The folder has to exist beforehand, as Save fails for a path whose folder is missing.
  std::filesystem::create_directories(folder.Path() / "Data/Saves");
  CNFileWriter writer("Data\\Saves\\save1.sav", true);
  for (int i = 0; i < 8; ++i) writer.WriteInt(i * 1000);
  ASSERT_EQ(writer.Save(), S_OK);
  const std::string first = folder.Read("Data/Saves/save1.sav");
  // Had the first Save scrambled the writer's own buffer, this one would scramble it again and the
  // files would differ.
  ASSERT_EQ(writer.Save(), S_OK);
  EXPECT_EQ(folder.Read("Data/Saves/save1.sav"), first);
  CNFileReader reader("Data\\Saves\\save1.sav", true);
  ASSERT_EQ(reader.Load(), S_OK);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(reader.ReadInt(), i * 1000);
}

TEST(CNFileWriter, ReportsAFileThatCannotBeWritten) {
  TempFolder folder;
  CNFileWriter writer("Missing\\save1.sav", false);
  writer.WriteInt(5);
  testing::internal::CaptureStderr();
  EXPECT_EQ(writer.Save(), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "File - Missing\\save1.sav not found\n");
}

TEST(CNFileWriter, ReportsTheCauseOfAFailedWrite) {
  TempFolder folder;
  // A folder in the file's place makes the write fail although the parent exists, so the cause
  // differs from "not found".
  std::filesystem::create_directories(folder.Path() / "Data/records.dat");
  CNFileWriter writer("Data\\records.dat", true);
  writer.WriteInt(5);
  testing::internal::CaptureStderr();
  EXPECT_EQ(writer.Save(), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "File - Data\\records.dat could not be written: Is a directory\n");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Data/records.dat"));
}

// A file that is missing stays silent (the loaders decide what that means); one that is there but
// is no file the reader may read gets one message naming it.
TEST(CNFileReader, ReportsAFileThatIsThereButCannotBeRead) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Data/records.dat");
  // Nothing writes to this pipe, and an ordinary blocking open for reading would wait for a
  // writer, so a reader that tried one would hang here.
  ASSERT_EQ(::mkfifo((folder.Path() / "Data/ships.txt").c_str(), 0644), 0);
  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"Data\\missing.txt", ""},
      {"Data\\records.dat", "File - data\\records.dat is there but cannot be read"},
      {"Data\\ships.txt", "File - data\\ships.txt is there but cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CNFileReader reader(c.path, false);
    testing::internal::CaptureStderr();
    EXPECT_EQ(reader.Load(), E_FAIL);
    const std::string messages = testing::internal::GetCapturedStderr();
    if (*c.message == '\0') {
      EXPECT_EQ(messages, "");
    } else {
      // Only the start of the message is compared; the newline count then makes sure there is just
      // one.
      EXPECT_EQ(messages.rfind(c.message, 0), 0u) << messages;
      EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    }
  }
}

TEST(CNFileSearcher, EnumeratesMatchesAndFlagsFolders) {
  TempFolder folder;
  folder.Write("fsdata/Logo_A.png", "");
  folder.Write("Data/Saves/save2.sav", "");
  folder.Write("Data/Saves/save10.sav", "");
  // A folder whose name fits the pattern, so that it turns up among the saves.
  std::filesystem::create_directories(folder.Path() / "Data/Saves/save3.sav");

  CNFileSearcher logo("fsdata\\logo_a.png");
  ASSERT_EQ(logo.FindFirst(), S_OK);
  // The pattern matches without regard to case, but the name comes back as spelled on disk.
  EXPECT_EQ(logo.GetFileName(), "Logo_A.png");
  EXPECT_FALSE(logo.IsDirectory());
  EXPECT_FALSE(logo.FindNext());

  CNFileSearcher saves("Data\\Saves\\save*.sav");
  ASSERT_EQ(saves.FindFirst(), S_OK);
  std::string found;
  // FindFirst already holds the first match, so it is used before FindNext moves on.
  do {
    found += saves.GetFileName() + (saves.IsDirectory() ? "/ " : " ");
  } while (saves.FindNext());
  // Names come in character order, not by number: "save10" precedes "save2" because '1' sorts
  // before '2'.
  EXPECT_EQ(found, "save10.sav save2.sav save3.sav/ ");

  CNFileSearcher none("fsdata\\logo_na.png");
  EXPECT_EQ(none.FindFirst(), E_FAIL);
  EXPECT_EQ(none.GetFileName(), "");
  EXPECT_FALSE(none.FindNext());
}
