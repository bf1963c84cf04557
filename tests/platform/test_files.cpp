/*
 * Checks how files are read whole, mapped, read at an offset and replaced, on real files in a
 * temporary folder. Paths are given as the game writes them, with backslashes and letter case that
 * may differ from the disk's, and must still find the file. Reading whole and mapping run over the
 * same cases and must agree on status and bytes. The write tests look at what is left on disk
 * afterwards: contents, permissions and temporaries.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/files/AtomicWrite.h"
#include "platform/files/InputFile.h"
#include "platform/files/MappedFile.h"
#include "tests/support/ResidentPages.h"
#include "tests/support/TempFolder.h"

namespace {
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
}  // namespace

TEST(ReadWholeFile, ReadsRegularFilesOnly) {
  TempFolder folder;
  folder.Write("Data/table.txt", "abc");
  folder.Write("Data/empty.txt", "");
  std::filesystem::create_directories(folder.Path() / "Data/folder.txt");
  ASSERT_EQ(::mkfifo((folder.Path() / "Data/pipe.txt").c_str(), 0644), 0);
  struct Case {
    const char* path;
    platform::OpenStatus status;
    std::size_t size;
  };
  const Case cases[] = {
      {"data\\TABLE.txt", platform::OpenStatus::Ok, 3},
      {"Data/empty.txt", platform::OpenStatus::Ok, 0},
      {"Data/missing.txt", platform::OpenStatus::Missing, 0},
      {"Data/table.txt/inside", platform::OpenStatus::Missing, 0},
      {"Data/folder.txt", platform::OpenStatus::Refused, 0},
      {"Data/pipe.txt", platform::OpenStatus::Refused, 0},  // must not wait for a writer
  };
  platform::MappedFile mapped;  // one object for every case: opening anew drops the last mapping
  for (const Case& c : cases) {
    // Starts with two bytes in it, so a refused or missing file passes only if the read empties
    // the vector; stale contents would show as size 2.
    std::vector<std::uint8_t> data{1, 2};
    EXPECT_EQ(platform::ReadWholeFile(c.path, data), c.status) << c.path;
    EXPECT_EQ(data.size(), c.size) << c.path;
    EXPECT_EQ(mapped.Open(c.path), c.status) << c.path;
    EXPECT_EQ(std::vector<std::uint8_t>(mapped.Bytes().begin(), mapped.Bytes().end()), data) << c.path;
  }
}

TEST(ReadWholeFile, RefusesFilesAboveTheCap) {
  TempFolder folder;
  folder.Write("big.bin", std::string(100, 'x'));
  std::vector<std::uint8_t> data;
  // The cap is inclusive: 100 bytes are refused under a cap of 99 and read under a cap of 100.
  EXPECT_EQ(platform::ReadWholeFile("big.bin", data, 99), platform::OpenStatus::TooLarge);
  EXPECT_TRUE(data.empty());
  EXPECT_EQ(platform::ReadWholeFile("big.bin", data, 100), platform::OpenStatus::Ok);
  platform::MappedFile mapped;
  EXPECT_EQ(mapped.Open("big.bin", 99), platform::OpenStatus::TooLarge);
  EXPECT_TRUE(mapped.Bytes().empty());
  EXPECT_EQ(mapped.Open("big.bin", 100), platform::OpenStatus::Ok);
  EXPECT_EQ(mapped.Bytes().size(), 100u);
}

// Released pages of a mapped file leave the process, whole pages around the bytes named, and read
// again they hold the file's bytes; memory outside the file is never touched.
TEST(MappedFile, ReleasedPagesLeaveTheProcessAndComeBackAsTheFile) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  constexpr std::size_t kPages = 5;
  // Four full pages and 100 bytes of a fifth: with 4096-byte pages, 16484 bytes. The fifth page
  // lets the test release a page that the file fills just in part.
  std::string text(page * (kPages - 1) + 100, ' ');
  // The pattern repeats every 23 bytes, which does not divide a page size, so neighbouring pages
  // differ: with 4096-byte pages the first starts with 'a' and the second with 'c'. A page that
  // came back from the wrong offset would be noticed.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 23);
  TempFolder folder;
  folder.Write("big.bin", text);
  platform::MappedFile mapped;
  ASSERT_EQ(mapped.Open("big.bin"), platform::OpenStatus::Ok);
  const std::span<const std::uint8_t> bytes = mapped.Bytes();
  struct Case {
    const char* what;
    std::size_t from, size;
    bool resident[kPages];
  };
  // Each row gives the range to release and which pages stay. Two bytes from 2 * page - 1 are the
  // last of page 1 and the first of page 2, so both pages go.
  const Case cases[] = {
      {"nothing", page, 0, {true, true, true, true, true}},
      {"one byte", page + 1, 1, {true, false, true, true, true}},
      {"across a page boundary", 2 * page - 1, 2, {true, false, false, true, true}},
      {"the last page, partly the file's", text.size() - 1, 1, {true, true, true, true, false}},
      {"everything", 0, text.size(), {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(std::string(bytes.begin(), bytes.end()), text);  // every page back in
    mapped.Release(bytes.subspan(c.from, c.size));
    // Residency has to be looked at before the comparison below, since reading the bytes brings
    // the pages back.
    for (std::size_t p = 0; p < kPages; ++p) EXPECT_EQ(PageResident(bytes.data() + p * page), c.resident[p]) << p;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
  }
  // This vector is ordinary memory outside the mapping. If Release dropped its pages, Linux would
  // hand them back filled with zeros and the sevens would be gone.
  const std::vector<std::uint8_t> other(4 * page, 7);
  mapped.Release(other);
  EXPECT_EQ(std::count(other.begin(), other.end(), 7), static_cast<std::ptrdiff_t>(other.size()));
}

TEST(InputFile, ReadAtRefusesRangesOutsideTheFile) {
  TempFolder folder;
  folder.Write("f.bin", "0123456789");
  platform::InputFile file;
  ASSERT_EQ(file.Open("f.bin"), platform::OpenStatus::Ok);
  char buffer[16] = {};
  EXPECT_TRUE(file.ReadAt(8, buffer, 2));
  EXPECT_EQ(std::string(buffer, 2), "89");
  // Offset 8 plus 3 bytes ends at 11, one past the 10 bytes there are. An offset of 11 is refused
  // even for 0 bytes, and UINT64_MAX plus 1 wraps to 0, so a plain sum would let it through.
  EXPECT_FALSE(file.ReadAt(8, buffer, 3));
  EXPECT_FALSE(file.ReadAt(11, buffer, 0));
  EXPECT_FALSE(file.ReadAt(UINT64_MAX, buffer, 1));
}

TEST(WriteFileAtomically, ReplacesTheFileAndLeavesNoTemporary) {
  TempFolder folder;
  folder.Write("Data/Saves/save1.sav", "old contents");
  folder.Write("Data/Saves/.save1.sav.tmp", "stale leftover");
  // This mask would cut a new file's 0644 down to 0600; the mode checked at the end shows that the
  // written file does not depend on it. The mask belongs to the whole process, so it is put back
  // straight after the write.
  const mode_t previousMask = ::umask(077);
  EXPECT_EQ(platform::WriteFileAtomically("data\\saves\\save1.sav", Bytes("new")), platform::WriteStatus::Ok);
  ::umask(previousMask);
  EXPECT_EQ(folder.Read("Data/Saves/save1.sav"), "new");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Data/Saves/.save1.sav.tmp"));
  // The lower-case path must lead to the existing folder and not create a second one beside it.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data"));
  struct stat info {};
  ASSERT_EQ(::stat((folder.Path() / "Data/Saves/save1.sav").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(WriteFileAtomically, KeepsTheGivenFileNameAndFailsWithoutAFolder) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Data");
  // The folder is matched whatever its case, while a file that does not exist yet gets its name
  // exactly as given.
  EXPECT_EQ(platform::WriteFileAtomically("DATA\\Records.dat", Bytes("r")), platform::WriteStatus::Ok);
  EXPECT_EQ(folder.Read("Data/Records.dat"), "r");
  EXPECT_EQ(platform::WriteFileAtomically("zevlin.cfg", Bytes("")), platform::WriteStatus::Ok);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "zevlin.cfg"));
  EXPECT_EQ(platform::WriteFileAtomically("Nowhere\\x.bin", Bytes("x")), platform::WriteStatus::CannotCreate);
  std::filesystem::create_directories(folder.Path() / "Data/taken");
  // A folder already has the target's name, so the failure comes later than with a missing parent
  // folder and has a status of its own. The temporary must not stay behind.
  EXPECT_EQ(platform::WriteFileAtomically("Data\\taken", Bytes("x")), platform::WriteStatus::WriteFailed);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Data/.taken.tmp"));
}
