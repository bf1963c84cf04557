/*
 * Checks mounting of game archives and reading files out of them, on archives built in memory and
 * written to a temporary folder. Mounting fills the global ArchiveList with one record per
 * archive, sorted by falling number, and CNFileReader then looks paths up in those records.
 * ArchiveList is cleared before each mount, as it outlives a test. Damaged archives are made by
 * writing raw directories or changing bytes after building, and are mounted beside a good one to
 * show that the good one stays usable.
 */
#include <gtest/gtest.h>

#include <cstdio>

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

// Everything is put below a top folder "data", so a file "a.txt" is found under the key
// "data\a.txt".
std::vector<unsigned char> Archive(const std::vector<ArchiveEntry>& entries) { return BuildArchive("data", entries); }

// An archive around a raw directory, for directories the builder would never write: `dataBytes`
// zeros of file data after it, and a directory size other than its own when one is claimed.
std::vector<unsigned char> RawArchive(std::vector<unsigned char> directory, std::size_t dataBytes,
                                      std::uint32_t claimedDirectorySize = 0) {
  std::vector<unsigned char> archive = WrapArchive(std::move(directory), std::vector<unsigned char>(dataBytes, 0));
  // The size field lies at byte 4 and is overwritten after wrapping, so only the header lies while
  // the directory bytes stay intact. Zero means no claim and keeps the real size.
  if (claimedDirectorySize) StoreU32(archive.data() + 4, claimedDirectorySize);
  return archive;
}

// A failed load becomes the text "<failed>", so that success and failure can be compared in one
// expression. The string is built with the reader's size and does not depend on a terminating
// zero.
std::string Loaded(const std::string& path) {
  CNFileReader reader(path, false);
  if (FAILED(reader.Load())) return "<failed>";
  return std::string(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());
}

// Joins "key=size" pairs, each followed by a space, which is why the expected text ends in a space
// too.
std::string Keys(const ArchiveRecord& record) {
  std::string keys;
  for (const auto& [key, file] : record.files) keys += key + "=" + std::to_string(file.size) + " ";
  return keys;
}

// Mounts "data/game1.dat" (a good one) and the case's "data/game2.dat"; what the mount reported.
std::string MountBesideAGoodArchive(const TempFolder& folder, const std::vector<unsigned char>& bytes) {
  // The helper is called repeatedly with one folder, so the archives of the previous case have to
  // go first.
  std::filesystem::remove_all(folder.Path() / "data");
  folder.Write("data/game1.dat", Archive({{"good.txt", Text("fine")}}));
  folder.Write("data/game2.dat", bytes);
  ArchiveList.clear();
  // Flushed before the capture begins, so that trace output from an earlier case does not end up
  // in the messages compared here.
  FlushTrace();
  testing::internal::CaptureStderr();
  // One damaged archive makes the whole mount report failure, although the good archive beside it
  // is mounted and usable.
  EXPECT_EQ(MountGameArchives(), E_FAIL);
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ArchiveList.size(), 2u);
  if (ArchiveList.size() == 2) {
    // The damaged archive keeps a record without files. It comes first because 2 sorts before 1,
    // so the load below has to get past it to reach game1.
    EXPECT_EQ(ArchiveList[0].number, 2);
    EXPECT_TRUE(ArchiveList[0].files.empty());
  }
  EXPECT_EQ(Loaded("Data\\good.txt"), "fine");
  return messages;
}

// A raw archive whose directory `build` writes, with `data` bytes of file data after it.
template <typename Build>
std::vector<unsigned char> Raw(Build build, std::size_t data = 0, std::uint32_t claimedDirectorySize = 0) {
  std::vector<unsigned char> directory;
  build(directory);
  return RawArchive(directory, data, claimedDirectorySize);
}

const std::string kDamaged = "Damaged game archive - Data\\game2.dat: ";

}  // namespace

TEST(Scrambling, RestartsTheKeyForEveryUnit) {
  std::vector<unsigned char> a(3000, 0), b(3000, 7);
  ScrambleBuffer(a);
  ScrambleBuffer(b);
  for (std::size_t i = 0; i < 3000; ++i) {
    // Scrambling adds the key byte at the position modulo the key size, so a buffer of zeros turns
    // into the repeated key. The second buffer shows the same sum starting from 7, wrapped to a
    // byte.
    ASSERT_EQ(a[i], DataFileKey[i % kDataFileKeySize]) << i;
    ASSERT_EQ(b[i], static_cast<unsigned char>(7 + DataFileKey[i % kDataFileKeySize])) << i;
  }
  DescrambleBuffer(a);
  EXPECT_EQ(a, std::vector<unsigned char>(3000, 0));
  DescrambleBytes(b.data() + 0, 3000);
  EXPECT_EQ(b, std::vector<unsigned char>(3000, 7));
  // A length of zero or below must leave the buffer untouched.
  DescrambleBytes(b.data(), 0);
  DescrambleBytes(b.data(), -5);
  EXPECT_EQ(b, std::vector<unsigned char>(3000, 7));
}

TEST(MountGameArchives, MountsOnlyGameNumberDatAndSortsByNumber) {
  TempFolder folder;
  const auto archive = Archive({{"a.txt", Text("a")}});
  // Five of these mount. A capital G, an upper-case extension or another stem keeps a file out.
  for (const char* name : {"game1.dat", "Game2.dat", "game3.DAT", "gamex.dat", "game10.dat", "game9.dat",
                           "game01.dat", "other.dat"}) {
    folder.Write(std::string("data/") + name, archive);
  }
  // A folder with a fitting name must not be taken for an archive.
  std::filesystem::create_directories(folder.Path() / "data/game4.dat");
  ArchiveList.clear();
  EXPECT_EQ(MountGameArchives(), S_OK);
  std::string order;
  for (const ArchiveRecord& r : ArchiveList) order += r.path + ":" + std::to_string(r.number) + " ";
  // Higher numbers come first, compared as numbers and not as text, so 10 precedes 9. "01" reads
  // as 1 and "x" as 0; of the two archives numbered 1, game01 comes before game1.
  EXPECT_EQ(order, "Data\\game10.dat:10 Data\\game9.dat:9 Data\\game01.dat:1 Data\\game1.dat:1 Data\\gamex.dat:0 ");
}

TEST(MountGameArchives, WithoutTheFolderMountsNothing) {
  TempFolder folder;
  ArchiveList.clear();
  // A missing data folder is no error.
  EXPECT_EQ(MountGameArchives(), S_OK);
  EXPECT_TRUE(ArchiveList.empty());
}

TEST(MountGameArchives, KeysAreLowerCasedPathsBelowTheTopFolder) {
  TempFolder folder;
  std::vector<unsigned char> directory;
  // Entries are written depth first, each folder followed by its children; the arguments after the
  // name are offset, size and child count, with -1 as a folder's offset. The 4 children here are
  // Tables, the two spellings of zevlin.str and Neg, while Ships.TXT and Empty belong to Tables.
  AppendDirectoryEntry(directory, "Data", -1, 0, 4);
  AppendDirectoryEntry(directory, "Tables", -1, 0, 2);
  AppendDirectoryEntry(directory, "Ships.TXT", 0, 2, 0);
  AppendDirectoryEntry(directory, "Empty", -1, 0, 0);
  AppendDirectoryEntry(directory, "zevlin.str", 2, 1, 0);
  AppendDirectoryEntry(directory, "ZEVLIN.str", 3, 2, 0);  // a repeated path keeps the later entry
  // A negative child count acts like an empty folder: it adds no key and does not fail the mount.
  AppendDirectoryEntry(directory, "Neg", -1, 0, -3);
  folder.Write("data/game1.dat", RawArchive(directory, 5));
  ArchiveList.clear();
  ASSERT_EQ(MountGameArchives(), S_OK);
  ASSERT_EQ(ArchiveList.size(), 1u);
  EXPECT_EQ(Keys(ArchiveList[0]), "data\\tables\\ships.txt=2 data\\zevlin.str=2 ");
  // Stored offsets count from the end of the directory. The record holds the position in the
  // archive: 8 bytes of header, the directory, then 3.
  EXPECT_EQ(ArchiveList[0].files.at("data\\zevlin.str").offset, 8 + directory.size() + 3);
}

TEST(MountGameArchives, SkipsDamagedArchivesAndMountsTheOthers) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    std::string message;
  };
  std::vector<Case> cases;
  cases.push_back({"wrong magic", Archive({{"good.txt", Text("fine")}}), "Cannot read game archive\n"});
  // One flipped bit in the first byte spoils an otherwise good archive.
  cases.back().bytes[0] ^= 1;
  cases.push_back({"too short", Text("\xC4\x27"), "Cannot read game archive\n"});
  // The header claims 1000 bytes of directory, while the file holds a single short entry and no
  // data.
  cases.push_back({"directory past the end", Raw([](auto& d) { AppendDirectoryEntry(d, "data", -1, 0, 0); }, 0, 1000),
                   kDamaged + "its directory runs past the end of the file\n"});
  // This size runs past the end of the file as well; the message shows that the 8 MiB limit is
  // tested before that.
  cases.push_back({"directory of 4 GiB",
                   Raw([](auto& d) { AppendDirectoryEntry(d, "data", -1, 0, 0); }, 0, 0xFFFFFFF0u),
                   kDamaged + "its directory is larger than 8 MiB\n"});
  cases.push_back({"name past the directory", Raw([](auto& d) {
                     AppendDirectoryEntry(d, std::string(3, 'x'), -1, 0, 0);
                     d.resize(9);
                   }),
                   kDamaged + "an entry runs past the directory\n"});
  // Losing a single byte at the end is enough to cut the last field of the second entry.
  cases.push_back({"fields past the directory", Raw([](auto& d) {
                     AppendDirectoryEntry(d, "data", -1, 0, 1);
                     AppendDirectoryEntry(d, "f", 0, 0, 0);
                     d.resize(d.size() - 1);
                   }),
                   kDamaged + "an entry runs past the directory\n"});
  // The file needs 100 bytes and the archive has 99, the smallest overrun there is.
  cases.push_back({"file past the archive", Raw([](auto& d) {
                     AppendDirectoryEntry(d, "data", -1, 0, 1);
                     AppendDirectoryEntry(d, "f", 0, 100, 0);
                   }, 99),
                   kDamaged + "a file lies past the end of the archive\n"});
  // Offset and size together exceed what 32 bits hold, so a sum taken in 32 bits would wrap round.
  cases.push_back({"offset past the archive", Raw([](auto& d) {
                     AppendDirectoryEntry(d, "data", -1, 0, 1);
                     AppendDirectoryEntry(d, "f", 0x7FFFFFFF, 0xFFFFFFFF, 0);
                   }, 10),
                   kDamaged + "a file lies past the end of the archive\n"});
  // The child count has to be checked against the bytes left before anything is sized or looped by
  // it.
  cases.push_back({"more children than bytes", Raw([](auto& d) { AppendDirectoryEntry(d, "data", -1, 0, 0x7FFFFFFF); }),
                   kDamaged + "a folder has more children than the directory holds\n"});
  cases.push_back({"folders nested too deep", Raw([](auto& d) {
                     for (int i = 0; i < 100; ++i) AppendDirectoryEntry(d, "d", -1, 0, 1);
                     AppendDirectoryEntry(d, "f", 0, 0, 0);
                   }),
                   kDamaged + "folders nest deeper than 32 levels\n"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole captured text is compared, so a second message would fail the case as well.
    EXPECT_EQ(MountBesideAGoodArchive(folder, c.bytes), c.message);
  }
}

// Each of these would once have cost far more than its size: a long folder name copied into every
// child's path took minutes and gigabytes. Each is refused, and so costs no more than a parse.
TEST(MountGameArchives, RefusesDirectoriesThatWouldCostMoreThanTheirSize) {
  TempFolder folder;
  // Builds "data" holding one folder of the given name, which holds empty files named by
  // childName. Each child is cheap in the directory, but its full path repeats the folder's name.
  auto folderWithChildren = [](std::string name, std::int32_t children, auto childName) {
    return Raw([=](auto& d) {
      AppendDirectoryEntry(d, "data", -1, 0, 1);
      AppendDirectoryEntry(d, name, -1, 0, children);
      for (std::int32_t i = 0; i < children; ++i) AppendDirectoryEntry(d, childName(i), 0, 0, 0);
    });
  };
  auto numbered = [](std::int32_t i) { return std::to_string(i); };
  auto unnamed = [](std::int32_t) { return std::string(); };
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    std::string fault;
  };
  const std::string longPath = "a path is longer than 4095 bytes\n";
  const std::string tooMany = "it has more than 65536 entries\n";
  const std::string longKeys = "its paths take more than 8 bytes per byte of its directory\n";
  std::vector<Case> cases;
  cases.push_back({"a 1 MB folder name with 1,500 children",
                   folderWithChildren(std::string(1'000'000, 'n'), 1500, numbered), longPath});
  // The children have no names so that the directory stays within 8 MiB: 262,000 entries of 16
  // bytes and the 4,000,000-byte name make about 8.19 million bytes, below 8,388,608. Otherwise
  // the size limit would answer first.
  cases.push_back({"a 4 MB folder name with 262,000 children in 8 MB",
                   folderWithChildren(std::string(4'000'000, 'n'), 262'000, unnamed), longPath});
  // The children alone reach the entry limit, and the two folders above them take the total past
  // it.
  cases.push_back({"one folder with more children than entries may be",
                   folderWithChildren("many", static_cast<std::int32_t>(kMaxArchiveEntries), numbered), tooMany});
  // Three folders of 30,000 files each stay below the limit on their own, but together there are
  // 90,004 entries.
  cases.push_back({"more entries than may be, in folders of a few", Raw([](auto& d) {
                     AppendDirectoryEntry(d, "data", -1, 0, 3);
                     for (const char* sub : {"a", "b", "c"}) {
                       AppendDirectoryEntry(d, sub, -1, 0, 30'000);
                       for (int i = 0; i < 30'000; ++i) AppendDirectoryEntry(d, std::to_string(i), 0, 0, 0);
                     }
                   }),
                   tooMany});
  // This stays within both the path limit and the entry limit. Yet 60,000 keys of about 4,010
  // bytes come to some 240 MB, from a directory of little more than 1 MB.
  cases.push_back({"a 4,000-byte folder path over 60,000 files",
                   folderWithChildren(std::string(4000, 'k'), 60'000, numbered), longKeys});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MountBesideAGoodArchive(folder, c.bytes), kDamaged + c.fault);
  }
}

TEST(MountGameArchives, AKeyMayBeAsLongAsAPath) {
  TempFolder folder;
  for (const std::size_t length : {kMaxArchivePathBytes - 1, kMaxArchivePathBytes}) {
    SCOPED_TRACE(length);
    // The 5 bytes of "data\" count towards the length, so the name is that much shorter than the
    // key.
    const std::string name(length - 5, 'p');  // below "data\"
    std::filesystem::remove_all(folder.Path() / "data");
    folder.Write("data/game1.dat", Archive({{name, Text("long")}}));
    ArchiveList.clear();
    ASSERT_EQ(MountGameArchives(), S_OK);
    ASSERT_EQ(ArchiveList.size(), 1u);
    ASSERT_EQ(ArchiveList[0].files.size(), 1u);
    EXPECT_EQ(ArchiveList[0].files.begin()->first.size(), length);
    EXPECT_EQ(Loaded("Data\\" + name), "long");
  }
  // One byte over the limit, counted with the prefix, is refused.
  const std::string tooLong(kMaxArchivePathBytes + 1 - 5, 'p');
  EXPECT_EQ(MountBesideAGoodArchive(folder, Archive({{tooLong, Text("long")}})),
            kDamaged + "a path is longer than 4095 bytes\n");
}

// Near the worst shape the bounds let through at any size: keys of 128 bytes, deep in folders,
// over entries of only 21 bytes each, and more of them than the allowance covers on its own.
TEST(MountGameArchives, ADeepArchiveWithLongKeysMounts) {
  TempFolder folder;
  std::string folders;
  for (int depth = 0; depth < 20; ++depth) folders += "d" + std::to_string(depth) + "\\";
  // Pads the key to 128 bytes: 5 for "data\", 70 for the twenty folders, 47 for this name, and 6
  // for its backslash and the five-digit file name.
  folders += std::string(128 - 5 - folders.size() - 6, 'x') + "\\";
  std::vector<ArchiveEntry> entries;
  for (int i = 0; i < 20'000; ++i) {
    char file[8];
    std::snprintf(file, sizeof file, "%05d", i);
    // Each file contains its own name, so a lookup that returned a neighbour's data would show.
    entries.push_back({folders + file, Text(file)});
  }
  folder.Write("data/game1.dat", Archive(entries));
  ArchiveList.clear();
  ASSERT_EQ(MountGameArchives(), S_OK);
  ASSERT_EQ(ArchiveList.size(), 1u);
  ASSERT_EQ(ArchiveList[0].files.size(), entries.size());
  for (const auto& [key, file] : ArchiveList[0].files) ASSERT_EQ(key.size(), 128u) << key;
  EXPECT_EQ(Loaded("Data\\" + entries[0].path), "00000");
  EXPECT_EQ(Loaded("Data\\" + entries.back().path), "19999");
}

TEST(CNFileReader, FindsArchivedFilesByTheirLowerCasedPath) {
  TempFolder folder;
  folder.Write("data/game1.dat", Archive({{"Tables\\Ships.txt", Text("one")}, {"shared.txt", Text("old")}}));
  folder.Write("data/game2.dat", Archive({{"shared.txt", Text("new")}}));
  // Written with a capital D, as in the requested path; on a case-sensitive file system this is
  // another folder than the one with the archives.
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
  // The scrambled flag must make no difference for a file from an archive.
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
  // The record of game2 stays in the list after its file is gone. The reader finds that out only
  // when it opens the archive, reports it, and goes on to the next lower number.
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
  // The record still promises 500 bytes from the time of mounting, but the archive now ends after
  // 100.
  std::filesystem::resize_file(folder.Path() / "data/game1.dat", 100);
  testing::internal::CaptureStderr();
  CNFileReader reader("Data\\f.txt", false);
  EXPECT_EQ(reader.Load(), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown error in file - data\\f.txt\n");
  // A failed load must not leave a size behind that suggests usable data.
  EXPECT_EQ(reader.GetSize(), 0u);
}
