#include <gtest/gtest.h>

#include "engine/core/ArchiveBuilder.h"
#include "engine/core/DataFileKey.h"
#include "engine/core/GameArchives.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/NFileReader.h"
#include "engine/core/Scrambling.h"
#include "engine/core/Trace.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<unsigned char> Text(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<unsigned char> Archive(const std::vector<ArchiveEntry>& entries) { return BuildArchive("data", entries); }

// One raw directory entry, for directories the builder would never write.
void RawEntry(std::vector<unsigned char>& out, const std::string& name, std::int32_t offset, std::uint32_t size,
              std::int32_t children) {
  AppendU32(out, static_cast<std::uint32_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  AppendU32(out, static_cast<std::uint32_t>(offset));
  AppendU32(out, size);
  AppendU32(out, static_cast<std::uint32_t>(children));
}

std::vector<unsigned char> RawArchive(std::vector<unsigned char> directory, std::size_t dataBytes,
                                      std::uint32_t claimedDirectorySize = 0) {
  std::vector<unsigned char> archive;
  AppendU32(archive, kArchiveMagic);
  AppendU32(archive, claimedDirectorySize ? claimedDirectorySize : static_cast<std::uint32_t>(directory.size()));
  ScrambleBuffer(directory);
  archive.insert(archive.end(), directory.begin(), directory.end());
  archive.insert(archive.end(), dataBytes, 0);
  return archive;
}

std::string Loaded(const std::string& path) {
  CNFileReader reader(path, false);
  if (FAILED(reader.Load())) return "<failed>";
  return std::string(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());
}

std::string Keys(const ArchiveRecord& record) {
  std::string keys;
  for (const auto& [key, file] : record.files) keys += key + "=" + std::to_string(file.size) + " ";
  return keys;
}

}  // namespace

TEST(Scrambling, RestartsTheKeyForEveryUnit) {
  std::vector<unsigned char> a(3000, 0), b(3000, 7);
  ScrambleBuffer(a);
  ScrambleBuffer(b);
  for (std::size_t i = 0; i < 3000; ++i) {
    ASSERT_EQ(a[i], DataFileKey[i % kDataFileKeySize]) << i;
    ASSERT_EQ(b[i], static_cast<unsigned char>(7 + DataFileKey[i % kDataFileKeySize])) << i;
  }
  DescrambleBuffer(a);
  EXPECT_EQ(a, std::vector<unsigned char>(3000, 0));
  DescrambleBytes(b.data() + 0, 3000);
  EXPECT_EQ(b, std::vector<unsigned char>(3000, 7));
  DescrambleBytes(b.data(), 0);
  DescrambleBytes(b.data(), -5);
  EXPECT_EQ(b, std::vector<unsigned char>(3000, 7));
}

TEST(MountGameArchives, MountsOnlyGameNumberDatAndSortsByNumber) {
  TempFolder folder;
  const auto archive = Archive({{"a.txt", Text("a")}});
  for (const char* name : {"game1.dat", "Game2.dat", "game3.DAT", "gamex.dat", "game10.dat", "game9.dat",
                           "game01.dat", "other.dat"}) {
    folder.Write(std::string("data/") + name, archive);
  }
  std::filesystem::create_directories(folder.Path() / "data/game4.dat");
  ArchiveList.clear();
  EXPECT_EQ(MountGameArchives(), S_OK);
  std::string order;
  for (const ArchiveRecord& r : ArchiveList) order += r.path + ":" + std::to_string(r.number) + " ";
  EXPECT_EQ(order, "Data\\game10.dat:10 Data\\game9.dat:9 Data\\game01.dat:1 Data\\game1.dat:1 Data\\gamex.dat:0 ");
}

TEST(MountGameArchives, WithoutTheFolderMountsNothing) {
  TempFolder folder;
  ArchiveList.clear();
  EXPECT_EQ(MountGameArchives(), S_OK);
  EXPECT_TRUE(ArchiveList.empty());
}

TEST(MountGameArchives, KeysAreLowerCasedPathsBelowTheTopFolder) {
  TempFolder folder;
  std::vector<unsigned char> directory;
  RawEntry(directory, "Data", -1, 0, 4);
  RawEntry(directory, "Tables", -1, 0, 2);
  RawEntry(directory, "Ships.TXT", 0, 2, 0);
  RawEntry(directory, "Empty", -1, 0, 0);
  RawEntry(directory, "zevlin.str", 2, 1, 0);
  RawEntry(directory, "ZEVLIN.str", 3, 2, 0);  // a repeated path keeps the later entry
  RawEntry(directory, "Neg", -1, 0, -3);
  folder.Write("data/game1.dat", RawArchive(directory, 5));
  ArchiveList.clear();
  ASSERT_EQ(MountGameArchives(), S_OK);
  ASSERT_EQ(ArchiveList.size(), 1u);
  EXPECT_EQ(Keys(ArchiveList[0]), "data\\tables\\ships.txt=2 data\\zevlin.str=2 ");
  EXPECT_EQ(ArchiveList[0].files.at("data\\zevlin.str").offset, 8 + directory.size() + 3);
}

TEST(MountGameArchives, SkipsDamagedArchivesAndMountsTheOthers) {
  TempFolder folder;
  const auto good = Archive({{"good.txt", Text("fine")}});
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  auto raw = [](auto build, std::size_t data, std::uint32_t claimed = 0) {
    std::vector<unsigned char> directory;
    build(directory);
    return RawArchive(directory, data, claimed);
  };
  cases.push_back({"wrong magic", std::vector<unsigned char>(good.begin(), good.end())});
  cases.back().bytes[0] ^= 1;
  cases.push_back({"too short", Text("\xC4\x27")});
  cases.push_back({"directory past the end", raw([](auto& d) { RawEntry(d, "data", -1, 0, 0); }, 0, 1000)});
  cases.push_back({"directory of 4 GiB", raw([](auto& d) { RawEntry(d, "data", -1, 0, 0); }, 0, 0xFFFFFFF0u)});
  cases.push_back({"name past the directory", raw([](auto& d) { RawEntry(d, std::string(3, 'x'), -1, 0, 0); d.resize(9); }, 0)});
  cases.push_back({"file past the archive", raw([](auto& d) {
                     RawEntry(d, "data", -1, 0, 1);
                     RawEntry(d, "f", 0, 100, 0);
                   }, 99)});
  cases.push_back({"offset past the archive", raw([](auto& d) {
                     RawEntry(d, "data", -1, 0, 1);
                     RawEntry(d, "f", 0x7FFFFFFF, 0xFFFFFFFF, 0);
                   }, 10)});
  cases.push_back({"more children than bytes", raw([](auto& d) { RawEntry(d, "data", -1, 0, 0x7FFFFFFF); }, 0)});
  cases.push_back({"folders nested too deep", raw([](auto& d) {
                     for (int i = 0; i < 100; ++i) RawEntry(d, "d", -1, 0, 1);
                     RawEntry(d, "f", 0, 0, 0);
                   }, 0)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder.Path() / "data");
    folder.Write("data/game1.dat", good);
    folder.Write("data/game2.dat", c.bytes);
    ArchiveList.clear();
    FlushTrace();
    testing::internal::CaptureStderr();
    EXPECT_EQ(MountGameArchives(), E_FAIL);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(messages == "Cannot read game archive\n" || messages == "Damaged game archive - Data\\game2.dat\n")
        << messages;
    ASSERT_EQ(ArchiveList.size(), 2u);
    EXPECT_EQ(ArchiveList[0].number, 2);
    EXPECT_TRUE(ArchiveList[0].files.empty());
    EXPECT_EQ(Loaded("Data\\good.txt"), "fine");
  }
}

TEST(CNFileReader, FindsArchivedFilesByTheirLowerCasedPath) {
  TempFolder folder;
  folder.Write("data/game1.dat", Archive({{"Tables\\Ships.txt", Text("one")}, {"shared.txt", Text("old")}}));
  folder.Write("data/game2.dat", Archive({{"shared.txt", Text("new")}}));
  folder.Write("Data/loose.txt", "loose");
  folder.Write("data/game3.dat", Archive({{"loose.txt", Text("archived")}}));
  ArchiveList.clear();
  ASSERT_EQ(MountGameArchives(), S_OK);
  struct Case {
    const char* path;
    const char* content;
  };
  const Case cases[] = {
      {"Data\\TABLES\\ships.txt", "one"},
      {"data\\tables\\ships.txt", "one"},
      {"Data/Tables/Ships.txt", "<failed>"},  // archive keys use backslashes
      {"Data\\shared.txt", "new"},            // the higher number wins
      {"Data\\loose.txt", "loose"},           // a loose file hides every archive
      {"Data\\missing.txt", "<failed>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Loaded(c.path), c.content) << c.path;
}

TEST(CNFileReader, ArchivedFilesAreAlwaysDescrambled) {
  TempFolder folder;
  folder.Write("data/game1.dat", Archive({{"s.bin", Text("plain")}}));
  ArchiveList.clear();
  ASSERT_EQ(MountGameArchives(), S_OK);
  for (bool scrambled : {false, true}) {
    CNFileReader reader("Data\\s.bin", scrambled);
    ASSERT_EQ(reader.Load(), S_OK);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize()), "plain");
  }
}

TEST(CNFileReader, SkipsAnArchiveThatCannotBeOpenedAnyMore) {
  TempFolder folder;
  folder.Write("data/game1.dat", Archive({{"f.txt", Text("from one")}}));
  folder.Write("data/game2.dat", Archive({{"f.txt", Text("from two")}}));
  ArchiveList.clear();
  ASSERT_EQ(MountGameArchives(), S_OK);
  std::filesystem::remove(folder.Path() / "data/game2.dat");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Loaded("Data\\f.txt"), "from one");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "File - Data\\game2.dat not found\n");
}

TEST(CNFileReader, AnArchiveThatShrankAfterMountingFailsCleanly) {
  TempFolder folder;
  folder.Write("data/game1.dat", Archive({{"f.txt", Text(std::string(500, 'x'))}}));
  ArchiveList.clear();
  ASSERT_EQ(MountGameArchives(), S_OK);
  std::filesystem::resize_file(folder.Path() / "data/game1.dat", 100);
  testing::internal::CaptureStderr();
  CNFileReader reader("Data\\f.txt", false);
  EXPECT_EQ(reader.Load(), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown error in file - data\\f.txt\n");
  EXPECT_EQ(reader.GetSize(), 0u);
}
