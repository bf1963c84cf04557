// The game as `cmake --install` lays it out: the program, "Data/game1.dat" and only the files the
// game reads loose beside it. Each test installs afresh into a temporary prefix through the
// build's own install rule and runs the real program there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameArchives.h"
#include "engine/core/NFileReader.h"
#include "engine/core/NLoader.h"
#include "engine/core/StringTable.h"
#include "engine/render/NEffectManager.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NFont.h"
#include "platform/files/InputFile.h"
#include "tests/support/FileBytes.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"

namespace fs = std::filesystem;

namespace {

// The parent of this path is the game data folder, which also holds "fsdata" and is where archive
// keys, which begin with "data\", are resolved.
const fs::path kSourceData = fs::path(SKYVARRE_GAME_DATA_DIR) / "Data";

// The file the archive key "data\effects\font.fx" was packed from; folders match without
// regard to case, as the game's own paths do.
std::string SourceBytes(const std::string& key) {
  std::vector<unsigned char> bytes;
  platform::ReadWholeFile((kSourceData.parent_path() / key).string(), bytes);
  return std::string(bytes.begin(), bytes.end());
}

std::string Loaded(const std::string& path) {
  CNFileReader reader(path, false);
  // A marker is returned instead of an empty string, so a failed load cannot be taken for an empty
  // file. The size is passed on explicitly because the data may contain zero bytes.
  if (FAILED(reader.Load())) return "<failed>";
  return std::string(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());
}

std::set<std::string> ArchiveKeys(const fs::path& archive) {
  ArchiveRecord record;
  record.path = archive.string();
  // An ASSERT cannot be used in a function that returns a value, so after a failure here the test
  // goes on with whatever keys were read.
  EXPECT_EQ(ReadArchiveDirectory(record), S_OK);
  std::set<std::string> keys;
  for (const auto& [key, file] : record.files) keys.insert(key);
  return keys;
}

// The archive key a loose file below the data folder would have.
std::string KeyOf(const fs::path& relative) {
  // "Effects/Font.fx" becomes "data\effects\font.fx". The cast to unsigned char is needed because
  // tolower is undefined for negative values, which letters outside ASCII can have.
  std::string key = "data\\" + relative.generic_string();
  for (char& c : key) c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// What the game opens only as a loose file, by the archive key it would have: sounds, music,
// videos, and textures the cache does not look for under a name ending in "jpg".
bool ReadOnlyLoose(const std::string& key) {
  // Keys must already be in the lower-case form of KeyOf, since the comparison is exact. A texture
  // ending in ".tga" gives true, one ending in "jpg" false.
  for (const char* folder : {"data\\sounds\\", "data\\music\\", "data\\video\\"}) {
    if (key.starts_with(folder)) return true;
  }
  return key.starts_with("data\\textures\\") && !key.ends_with("jpg");
}

// Runs a command line with its output in a log file; "" on success, else the log.
std::string Failure(const std::string& command, const fs::path& log) {
  // The log is overwritten by each command and takes both output streams. The caller must quote
  // the paths inside the command, as it goes through the shell.
  const int status = std::system((command + " > '" + log.string() + "' 2>&1").c_str());
  // The exit code has a meaning only if the process ended by itself, so death by a signal counts
  // as a failure too.
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ok ? "" : "failed: " + command + "\n" + ReadFileText(log);
}

// Every test owns a temporary root with the installed game in "game" below it. Logs and saved
// frames go beside that folder, so they never show up among the installed files.
class InstalledGame : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skyvarre-install-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so the pattern must be a writable
    // buffer, and it holds the real path only after the call succeeds.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    const fs::path build = fs::path(SKYVARRE_TOOLS_DIR).parent_path();
    ASSERT_EQ(Failure("cmake --install '" + build.string() + "' --prefix '" + Prefix().string() + "'",
                      root_ / "install.log"),
              "");
  }
  void TearDown() override {
    // The error code keeps remove_all from throwing during clean-up, so a file that cannot be
    // deleted does not fail the test.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path Prefix() const { return root_ / "game"; }
  fs::path Data() const { return Prefix() / "Data"; }

  // Runs the program in the installed folder; stderr is kept in messages_.
  harness::RunResult Run(harness::RunOptions options) {
    // The harness runs the game inside this process, so its messages can be captured here. Each
    // run replaces the messages of the one before.
    testing::internal::CaptureStderr();
    const harness::RunResult result = harness::RunGame(Prefix(), options);
    messages_ = testing::internal::GetCapturedStderr();
    return result;
  }

  fs::path root_;
  std::string messages_;
};

}  // namespace

TEST_F(InstalledGame, HoldsTheProgramTheArchiveAndBesideItOnlyWhatTheGameReadsLoose) {
  std::set<std::string> top;
  for (const auto& entry : fs::directory_iterator(Prefix())) top.insert(entry.path().filename().string());
  // The comparison is exact: a fourth entry beside the program fails just as a missing one does.
  EXPECT_EQ(top, (std::set<std::string>{"Data", "fsdata", "skyvarre"}));
  for (const char* picture : {"splash1.jpg", "splash2.jpg", "logo_a.png", "logo_na.png"}) {
    EXPECT_EQ(ReadFileText(Prefix() / "fsdata" / picture), ReadFileText(kSourceData.parent_path() / "fsdata" / picture))
        << picture;
  }
  EXPECT_EQ(access((Prefix() / "skyvarre").c_str(), X_OK), 0);
  // This must be an ASSERT, because is_empty throws when the folder does not exist.
  ASSERT_TRUE(fs::is_directory(Data() / "Saves"));
  EXPECT_TRUE(fs::is_empty(Data() / "Saves"));
  EXPECT_FALSE(fs::exists(Data() / "records.dat"));

  const std::set<std::string> archived = ArchiveKeys(Data() / "game1.dat");
  EXPECT_TRUE(archived.count("data\\zevlin.str") && archived.count("data\\zevlin.act"));
  // The archive and the loose files are checked against the same rule from both sides: nothing
  // archived may need to be loose, and nothing loose may be readable from the archive.
  for (const std::string& key : archived) {
    EXPECT_FALSE(ReadOnlyLoose(key)) << key << " cannot be read from the archive";
  }
  std::set<std::string> loose;
  for (const auto& entry : fs::recursive_directory_iterator(Data())) {
    const fs::path relative = fs::relative(entry.path(), Data());
    if (!entry.is_regular_file() || relative == "game1.dat") continue;
    EXPECT_TRUE(ReadOnlyLoose(KeyOf(relative))) << relative << " could have come from the archive";
    EXPECT_EQ(archived.count(KeyOf(relative)), 0u) << relative << " is also archived";
    EXPECT_EQ(ReadFileText(entry.path()), ReadFileText(kSourceData / relative)) << relative;
    loose.insert(KeyOf(relative));
  }
  // The reverse walk catches source files that were installed nowhere. Saves, records and names
  // starting with a dot are left out, as they are not part of the installed data.
  for (const auto& entry : fs::recursive_directory_iterator(kSourceData)) {
    const fs::path relative = fs::relative(entry.path(), kSourceData);
    // The first part of the relative path is the top folder, so "Saves/a.sav" is skipped along
    // with everything else in there.
    const std::string folder = relative.begin()->string();
    const bool hidden = relative.filename().string().starts_with(".");
    if (!entry.is_regular_file() || hidden || folder == "Saves" || relative == "records.dat") continue;
    EXPECT_TRUE(archived.count(KeyOf(relative)) || loose.count(KeyOf(relative))) << relative << " is missing";
  }
}

TEST_F(InstalledGame, RunsWithItsTextsBindingsEffectsAndFontsFromTheArchive) {
  const std::set<std::string> archived = ArchiveKeys(Data() / "game1.dat");
  harness::RunOptions options;
  options.frames = 30;
  std::size_t mounted = 0, fonts = 0, effects = 0;
  options.afterFrame = [&](const harness::FrameView& view) {
    // The checks need the graphics device and the mounted archive, which exist only while the game
    // runs. Once is enough, so the later frames are left alone.
    if (view.frame != 0) return;
    // Anything but exactly one mounted archive is recorded as 0 files, which then fails the
    // comparison with the archive's own directory.
    mounted = ArchiveList.size() == 1 ? ArchiveList.front().files.size() : 0;
    // A cache of its own makes each effect load anew instead of being handed out from what the
    // game has already loaded.
    CNEffectManager effectCache(Graphics.GetDevice());
    for (const std::string& key : archived) {
      EXPECT_EQ(Loaded(key), SourceBytes(key)) << key;
      const std::string name = key.substr(key.rfind('\\') + 1);
      if (key.starts_with("data\\effects\\")) {
        EXPECT_NE(effectCache.GetEffect(name), nullptr) << key;
        ++effects;
      }
      if (key.starts_with("data\\interface\\fonts\\")) {
        // A font is paired with the texture of the same name, with its extension replaced by
        // ".tga", so both must be found.
        const std::string texture = fs::path(name).replace_extension(".tga").string();
        std::unique_ptr<CNFont> font(CNLoader().LoadFont(name, texture, "font.fx", 0));
        EXPECT_NE(font, nullptr) << key;
        EXPECT_NE(Graphics.GetTextureManager()->GetTexture(texture), nullptr) << texture;
        ++fonts;
      }
    }
  };
  const harness::RunResult result = Run(options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.frames, 30);
  // The run has to stop because its 30 frames are used up, not because the game gave up.
  EXPECT_FALSE(result.endedByGame);
  EXPECT_EQ(mounted, archived.size());
  // Without these counts the test would also pass if no key matched the folder names and nothing
  // had been tried.
  EXPECT_GT(effects, 0u);
  EXPECT_GT(fonts, 0u);
  for (const char* failure : {"Can't load", "can't load", "can't open", "game archive"}) {
    EXPECT_EQ(messages_.find(failure), std::string::npos) << messages_;
  }
  // The configuration is not among the installed files, so its presence shows that the run wrote
  // it.
  EXPECT_TRUE(fs::is_regular_file(Prefix() / "zevlin.cfg"));
}

TEST_F(InstalledGame, ALooseFileHidesItsArchivedCopy) {
  // The loose copy holds all the original texts plus one line that the archive lacks. The unnamed
  // stream closes at the end of the statement, so the file is complete before the game starts.
  std::ofstream(Data() / "zevlin.str", std::ios::binary)
      << ReadFileText(kSourceData / "zevlin.str") << "install_check^from the loose file\n";
  harness::RunOptions options;
  options.frames = 2;
  std::string seen;
  options.afterFrame = [&seen](const harness::FrameView&) { seen = StringTable["install_check"]; };
  EXPECT_EQ(Run(options).frames, 2);
  EXPECT_EQ(seen, "from the loose file");
}

TEST_F(InstalledGame, ShowsTheSameFramesAsTheLooseDataSet) {
  harness::GameFolder loose(SKYVARRE_GAME_DATA_DIR);
  const std::vector<std::pair<fs::path, fs::path>> runs = {{Prefix(), root_ / "installed-frames"},
                                                           {loose.Path(), root_ / "loose-frames"}};
  for (const auto& [folder, frames] : runs) {
    // Frames are counted from 0, so 181 of them are needed to reach frame 180. Each data set
    // writes to its own folder, or the second run would replace the pictures of the first.
    ASSERT_EQ(Failure(std::string(SKYVARRE_TOOLS_DIR) + "/autoplay --frames 181 --save-frames 60,180 --out '" +
                          frames.string() + "' '" + folder.string() + "'",
                      root_ / "autoplay.log"),
              "");
  }
  for (const char* frame : {"frame0060.png", "frame0180.png"}) {
    const std::string installed = ReadFileText(runs[0].second / frame);
    // Two empty results would compare equal, so the installed picture must first be shown to have
    // content.
    EXPECT_FALSE(installed.empty()) << frame;
    // The bytes are compared inside EXPECT_TRUE, since EXPECT_EQ would print both pictures into
    // the log on a difference.
    EXPECT_TRUE(installed == ReadFileText(runs[1].second / frame)) << frame << " differs";
  }
}

struct MissingArchiveCase {
  const char* name;
  const char* restoredLoose;  // a file put back beside the removed archive, or ""
  const char* message;
};
// GoogleTest finds this by the argument's type and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const MissingArchiveCase& c, std::ostream* out) { *out << c.name; }

class InstalledGameWithoutItsArchive : public InstalledGame,
                                       public testing::WithParamInterface<MissingArchiveCase> {};

TEST_P(InstalledGameWithoutItsArchive, StopsAtStartUp) {
  // remove returns false when there was no such file, so this also proves that the archive had
  // been installed.
  ASSERT_TRUE(fs::remove(Data() / "game1.dat"));
  const std::string restored = GetParam().restoredLoose;
  if (!restored.empty()) fs::copy_file(kSourceData / restored, Data() / restored);
  const harness::RunResult result = Run(harness::RunOptions{});
  EXPECT_NE(messages_.find(GetParam().message), std::string::npos) << messages_;
  // The game must give up before its first frame and by its own decision, not through a frame
  // limit of the harness.
  EXPECT_EQ(result.frames, 0);
  EXPECT_TRUE(result.endedByGame);
}

// The bindings are loaded before the texts. With nothing put back the start stops at the actions;
// with "zevlin.act" restored it gets past them and stops at the strings, so each message is
// reached once.
INSTANTIATE_TEST_SUITE_P(Files, InstalledGameWithoutItsArchive,
                         testing::Values(MissingArchiveCase{"Alone", "", "Can't load actions\n"},
                                         MissingArchiveCase{"BesideLooseBindings", "zevlin.act",
                                                            "Can't load strings\n"}),
                         [](const testing::TestParamInfo<MissingArchiveCase>& param) { return param.param.name; });
