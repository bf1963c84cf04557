// A module's stamp decides whether it runs again, and what its earlier runs left is cleared away.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tools/datagen/Stamp.h"

namespace fs = std::filesystem;

namespace {

// A round trip in a folder that starts empty, so WriteStamp has to make ".datagen" itself.
TEST(DatagenStamp, ReadsBackWhatWasWritten) {
  TempFolder folder;
  const datagen::Stamp stamp{"0123456789abcdef", {"Data/Effects/window.fx", "Data/Textures/black.tga"}};
  datagen::WriteStamp(folder.Path() / ".datagen/effects.stamp", stamp);
  const datagen::Stamp back = datagen::ReadStamp(folder.Path() / ".datagen/effects.stamp");
  EXPECT_EQ(back.fingerprint, stamp.fingerprint);
  EXPECT_EQ(back.files, stamp.files);
  // A stamp that is not there reads as an empty fingerprint, the same value as the "never ran"
  // case below.
  EXPECT_EQ(datagen::ReadStamp(folder.Path() / ".datagen/missing.stamp").fingerprint, "");
}

TEST(DatagenStamp, IsUpToDateOnlyWithItsFingerprintAndAllItsFiles) {
  TempFolder folder;
  folder.Write("Data/a.txt", "a");
  struct Case {
    const char* what;
    datagen::Stamp stamp;
    bool upToDate;
  };
  // Each case is checked against the current fingerprint "f1". The third has the right fingerprint
  // but lists b.txt, which was never written, so one missing file is enough to run the module
  // again.
  const Case cases[] = {
      {"same fingerprint, files there", {"f1", {"Data/a.txt"}}, true},
      {"another fingerprint", {"f0", {"Data/a.txt"}}, false},
      {"a file gone", {"f1", {"Data/a.txt", "Data/b.txt"}}, false},
      {"never ran", {"", {}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(datagen::UpToDate(folder.Path(), c.stamp, "f1"), c.upToDate) << c.what;
}

TEST(DatagenStamp, RemovesWhatNoStampHoldsAndNothingOutsideTheGameFolder) {
  TempFolder folder;
  const fs::path game = folder.Path() / "game";
  for (const char* file : {"game/Data/kept.fx", "game/Data/dropped.fx", "game/Data/moved.tga", "outside.txt",
                           "game/zevlin.cfg"}) {
    folder.Write(file, "x");
  }
  // A folder under a stale name: it must survive, as only files are cleared.
  fs::create_directories(game / "Data/folder.fx");
  // Three spellings lead to the same outside.txt: up from the game folder, absolute, and through
  // Data, where "Data/../../" ends one level above the game folder. The last name has no file and
  // must not stop the clearing. The test's zevlin.cfg is in no list, so it stays.
  const std::vector<std::string> earlier = {"Data/kept.fx", "Data/dropped.fx", "Data/moved.tga", "../outside.txt",
                                            folder.Path().string() + "/outside.txt", "Data/../../outside.txt",
                                            "Data/folder.fx", "Data/never-there.fx"};
  // "moved.tga" is now another module's.
  datagen::RemoveStale(game, earlier, {"Data/kept.fx", "Data/moved.tga"});
  EXPECT_TRUE(fs::exists(game / "Data/kept.fx"));
  EXPECT_FALSE(fs::exists(game / "Data/dropped.fx"));
  EXPECT_TRUE(fs::exists(game / "Data/moved.tga"));
  EXPECT_TRUE(fs::exists(folder.Path() / "outside.txt"));
  EXPECT_TRUE(fs::is_directory(game / "Data/folder.fx"));
  EXPECT_TRUE(fs::exists(game / "zevlin.cfg"));
}

}  // namespace
