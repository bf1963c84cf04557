/*
 * Runs the pack tool as a child process and judges it by its exit status, its output and the files
 * it leaves. Archives it builds are read back through the engine's own mounting and directory
 * code, and archives it could not be asked to build come from BuildArchive. The relative paths in
 * the commands and in the engine's reads resolve in the TempFolder, which is the working folder,
 * so each test makes one before its first run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <set>

#include "engine/core/ArchiveBuilder.h"
#include "engine/core/GameArchives.h"
#include "engine/core/NFileReader.h"
#include "tests/support/TempFolder.h"

namespace {

// The status is the tool's exit code, or -1 when the shell did not exit normally.
struct PackRun {
  int status;
  std::string output;  // stdout and stderr
};

PackRun Pack(const TempFolder& folder, const std::string& arguments) {
  // The order of the redirections matters: stdout goes to the file first, then stderr joins it.
  // Each run overwrites pack.out, so the output is that of the last run only.
  const std::string command = std::string(SKYVARRE_TOOLS_DIR) + "/pack " + arguments + " > pack.out 2>&1";
  const int status = std::system(command.c_str());
  return PackRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read("pack.out")};
}

std::string Loaded(const std::string& path) {
  CNFileReader reader(path, false);
  // The marker keeps a failed load apart from an empty file, which gives an empty string.
  if (FAILED(reader.Load())) return "<failed>";
  return std::string(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());
}

}  // namespace

TEST(Pack, BuildsAnArchiveTheGameMountsAndExtractsIt) {
  TempFolder folder;
  folder.Write("src/zevlin.str", "title^Skyvarre\n");
  // The length is given because the text begins with a zero byte, which would otherwise end it at
  // once.
  folder.Write("src/Splines/spline1.spl", std::string("\0\1\2", 3));
  folder.Write("src/Sounds/shot.wav", "RIFF");
  folder.Write("src/Saves/save2.sav", "player's own");
  folder.Write("src/records.dat", "player's own");
  folder.Write("src/.datagen/strings.stamp", "x");
  ASSERT_EQ(Pack(folder, "build src data/game1.dat").status, 0);

  const PackRun list = Pack(folder, "list data/game1.dat");
  EXPECT_EQ(list.status, 0);
  // Entries are listed under "data\", in lower case and sorted, with the size in ten columns:
  // "title^Skyvarre" and its newline make 15 bytes. The sound, the player's save and records, and
  // the stamp are absent.
  EXPECT_EQ(list.output, "         3  data\\splines\\spline1.spl\n        15  data\\zevlin.str\n");

  // The list is global to the process, so archives mounted earlier must go first. The sources lie
  // under src, not Data, so the loads below can be met only from the archive.
  ArchiveList.clear();
  ASSERT_EQ(MountGameArchives(), S_OK);
  EXPECT_EQ(Loaded("Data\\zevlin.str"), "title^Skyvarre\n");
  EXPECT_EQ(Loaded("Data\\Splines\\spline1.spl"), std::string("\0\1\2", 3));

  ASSERT_EQ(Pack(folder, "extract data/game1.dat out").status, 0);
  // Extraction drops the leading "data\" and keeps the archive's lower-case names, hence "splines"
  // where the source had "Splines".
  EXPECT_EQ(folder.Read("out/zevlin.str"), "title^Skyvarre\n");
  EXPECT_EQ(folder.Read("out/splines/spline1.spl"), std::string("\0\1\2", 3));
}

TEST(Pack, SplitsADataFolderIntoTheArchiveAndTheFilesTheGameReadsLoose) {
  TempFolder folder;
  struct Case {
    const char* file;
    const char* where;  // "archive", "loose" or "" (not shipped)
  };
  // Within Textures the extension decides, whatever its case: .jpg and .JPG are archived, while
  // .jpeg, .png and .tga stay loose. Sounds go loose by folder, as readme.txt shows.
  const Case cases[] = {
      {"zevlin.act", "archive"},
      {"Interface/Fonts/derby.fnt", "archive"},
      {"Interface/640x480/main.int", "archive"},
      {"Effects/window.fx", "archive"},
      {"Textures/back.jpg", "archive"},
      {"Textures/ships/Hull.JPG", "archive"},
      {"Textures/derby.tga", "loose"},
      {"Textures/logo.png", "loose"},
      {"Textures/sky.jpeg", "loose"},
      {"Sounds/shot.wav", "loose"},
      {"Sounds/readme.txt", "loose"},
      {"music/theme.mp3", "loose"},
      {"Video/intro.avi", "loose"},
      {"Saves/save1.sav", ""},
      {"Records.dat", ""},
      {".datagen/fonts.stamp", ""},
      {"Textures/.hud.tga.tmp", ""},
  };
  std::set<std::string> expectedKeys;
  for (const Case& c : cases) {
    // Each file holds its own path as content, so a copy that lands under another's name is
    // noticed.
    folder.Write(std::string("src/") + c.file, c.file);
    std::string key = std::string("data\\") + c.file;
    // Spells the path as an archive key: "Textures/ships/Hull.JPG" becomes
    // "data\textures\ships\hull.jpg".
    for (char& ch : key) ch = ch == '/' ? '\\' : static_cast<char>(std::tolower(ch));
    if (std::string(c.where) == "archive") expectedKeys.insert(key);
  }
  ASSERT_EQ(Pack(folder, "build src out/Data/game1.dat").status, 0);
  const PackRun loose = Pack(folder, "loose src out/Data");
  ASSERT_EQ(loose.status, 0) << loose.output;
  EXPECT_EQ(loose.output, "pack: 7 loose files into out/Data\n");

  ArchiveRecord record;
  record.path = "out/Data/game1.dat";
  ASSERT_EQ(ReadArchiveDirectory(record), S_OK);
  std::set<std::string> keys;
  for (const auto& [key, file] : record.files) keys.insert(key);
  EXPECT_EQ(keys, expectedKeys);
  for (const Case& c : cases) {
    const bool isLoose = std::string(c.where) == "loose";
    // Archived files and those not shipped must both be absent here, so nothing is delivered twice
    // and no player's file leaks out.
    EXPECT_EQ(std::filesystem::exists(folder.Path() / "out/Data" / c.file), isLoose) << c.file;
    if (isLoose) {
      EXPECT_EQ(folder.Read(std::string("out/Data/") + c.file), c.file);
    }
  }
}

TEST(Pack, RefusesBadArgumentsAndDamagedArchives) {
  TempFolder folder;
  folder.Write("src/a.txt", "a");
  folder.Write("broken/game1.dat", "not an archive at all");
  folder.Write("sounds/Sounds/s.wav", "RIFF");
  const std::string longFolder(100'000, 'n');
  // Both entries sit in a folder whose name has 100,000 characters, far past the 4095 bytes a path
  // may have. The archive is sound otherwise, so it is the length that gets it refused.
  folder.Write("hostile/game1.dat", BuildArchive("data", {{longFolder + "\\a", {'a'}}, {longFolder + "\\b", {'b'}}}));
  struct Case {
    const char* arguments;
    int status;
    const char* message;
  };
  // Status 2 means the command line was wrong and the usage is shown; status 1 means a well-formed
  // command failed. Two cases name an existing file where a folder is needed, and the message must
  // carry the full path that could not be written.
  const Case cases[] = {
      {"", 2, "usage: pack build"},
      {"build src", 2, "usage: pack build"},
      {"build src data/archive.dat", 1, "only archives named game<N>.dat"},
      {"build missing data/game1.dat", 1, "missing is not a folder"},
      {"loose src", 2, "usage: pack build"},
      {"loose missing out", 1, "missing is not a folder"},
      {"loose sounds sounds/Sounds/s.wav", 1, "cannot write sounds/Sounds/s.wav/Sounds/s.wav"},
      {"build src src/a.txt/game1.dat", 1, "cannot write src/a.txt/game1.dat"},
      {"list broken/game1.dat", 1, "broken/game1.dat is not a readable game archive"},
      {"list missing.dat", 1, "missing.dat is not a readable game archive"},
      {"extract broken/game1.dat out", 1, "is not a readable game archive"},
      {"list hostile/game1.dat", 1, "Damaged game archive - hostile/game1.dat: a path is longer than 4095 bytes"},
      {"extract hostile/game1.dat out", 1, "hostile/game1.dat is not a readable game archive"},
  };
  for (const Case& c : cases) {
    const PackRun run = Pack(folder, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << ": " << run.output;
  }
}

TEST(Pack, ExtractRefusesNamesThatLeaveTheFolder) {
  TempFolder folder;
  // Four names climb out or start at a root, with either separator; only fine.txt is harmless. It
  // must still be extracted, though the run as a whole reports failure.
  folder.Write("data/game1.dat", BuildArchive("data", {{"..\\escape.txt", {'e'}},
                                                       {"sub\\..\\..\\up.txt", {'u'}},
                                                       {"\\rooted.txt", {'r'}},
                                                       {"a/../../slash.txt", {'s'}},
                                                       {"fine.txt", {'f'}}}));
  // The target is two levels deep so that an escaping file would still land in the temporary
  // folder, where the count below sees it: "..\escape.txt" would become out/escape.txt.
  const PackRun run = Pack(folder, "extract data/game1.dat out/inner");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(folder.Read("out/inner/fine.txt"), "f");
  EXPECT_NE(run.output.find("refusing the entry data\\..\\escape.txt"), std::string::npos) << run.output;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    files += entry.is_regular_file() && entry.path().filename() != "pack.out";
  }
  EXPECT_EQ(files, 2u);  // the archive and fine.txt
}
