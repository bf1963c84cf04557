/*
 * Checks how paths written for Windows are turned into paths that exist on a case-sensitive file
 * system. NormalisePath works on the text alone, ResolvePath compares each component with what is
 * on disk, and ResolvePathForWriting does so for the folders only. The disk tests build their
 * files in a TempFolder and pass paths relative to it. They need a file system that can hold names
 * differing only by case.
 */
#include <gtest/gtest.h>

#include "platform/files/Path.h"
#include "tests/support/TempFolder.h"

// A \"..\" removes the component before it. In a\\..\\..\\x the first one removes a and the second
// finds nothing left, so it stays and gives ../x. At the root there is nothing above, so it is
// dropped, and a path that ends up empty becomes a dot.
TEST(NormalisePath, ResolvesSeparatorsAndDotsLexically) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"Data\\Textures\\ship.jpg", "Data/Textures/ship.jpg"},
      {"Data\\Textures\\..\\..\\fsdata\\splash2.jpg", "fsdata/splash2.jpg"},
      {".\\fscommand\\.\\lorqex.exe", "fscommand/lorqex.exe"},
      {"a//b/", "a/b"},
      {"..\\x", "../x"},
      {"a\\..\\..\\x", "../x"},
      {"/..\\etc", "/etc"},
      {"", "."},
      {"a\\..", "."},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::NormalisePath(c.path), c.expected) << c.path;
}

TEST(ResolvePath, MatchesExistingComponentsWithoutRegardToCase) {
  TempFolder folder;
  folder.Write("Data/Textures/Ship.jpg", "x");
  // Two names that differ only by case, so a request for a.TXT matches both. A.txt wins because
  // upper case letters sort before lower case ones in byte order.
  folder.Write("data2/A.txt", "upper");
  folder.Write("data2/a.txt", "lower");
  folder.Write("data2/b.TXT", "b");
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"data\\textures\\ship.JPG", "Data/Textures/Ship.jpg"},
      {"DATA/TEXTURES/SHIP.JPG", "Data/Textures/Ship.jpg"},
      {"data2/a.txt", "data2/a.txt"},          // the exact name wins
      {"data2/A.txt", "data2/A.txt"},
      {"data2/a.TXT", "data2/A.txt"},          // else the first in byte order
      {"DATA2\\B.txt", "data2/b.TXT"},
      {"data/missing/File.TXT", "Data/missing/File.TXT"},  // kept from the first missing part
      {"data/textures/../textures/ship.jpg", "Data/Textures/Ship.jpg"},
      {"Data", "Data"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ResolvePath(c.path), c.expected) << c.path;
}

TEST(ResolvePath, TreatsFoldersThatDifferByCaseAsOne) {
  TempFolder folder;
  folder.Write("Data/zevlin.str", "");
  folder.Write("data/game1.dat", "");
  folder.Write("data/Both.txt", "lower folder");
  folder.Write("Data/both.txt", "upper folder");
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"data\\zevlin.str", "Data/zevlin.str"},
      {"Data\\game1.dat", "data/game1.dat"},
      {"data\\both.txt", "data/Both.txt"},  // the exact folder first
      {"Data\\both.txt", "Data/both.txt"},
      {"data\\none.txt", "data/none.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ResolvePath(c.path), c.expected) << c.path;
}

TEST(ResolvePath, FindsAFileCreatedAfterAnEarlierMiss) {
  TempFolder folder;
  folder.Write("Data/old.txt", "");
  // On a miss the existing folder still gets its real spelling, while the file name stays as it
  // was asked for.
  EXPECT_EQ(platform::ResolvePath("data/NEW.txt"), "Data/NEW.txt");
  folder.Write("Data/New.txt", "");
  EXPECT_EQ(platform::ResolvePath("data/NEW.txt"), "Data/New.txt");
  // A name found earlier must not be remembered either: the same request has to follow the file to
  // its new spelling.
  std::filesystem::remove(folder.Path() / "Data/New.txt");
  folder.Write("Data/new.TXT", "");
  EXPECT_EQ(platform::ResolvePath("data/NEW.txt"), "Data/new.TXT");
}

TEST(ResolvePathForWriting, ResolvesFoldersAndKeepsTheFileName) {
  TempFolder folder;
  folder.Write("Data/Saves/save1.sav", "");
  // save1.sav exists, but the requested Save1.sav is kept, so writing does not take over the
  // spelling of the old file.
  EXPECT_EQ(platform::ResolvePathForWriting("data\\saves\\Save1.sav"), "Data/Saves/Save1.sav");
  EXPECT_EQ(platform::ResolvePathForWriting("zevlin.cfg"), "zevlin.cfg");
  EXPECT_EQ(platform::ResolvePathForWriting("DATA\\new\\x.bin"), "Data/new/x.bin");
}
