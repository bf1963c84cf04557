/*
 * Runs the complete program in a game folder set up for each test and checks how its loop starts,
 * steps and ends, and what it leaves on disk. A test prepares files and options first, then calls
 * RunGame; callbacks before and after a frame look into the running game through its globals. A
 * run ends through the game itself or at the frame limit, and endedByGame tells which. The last
 * two tests concern programs started from the folder's files, which run on their own time and have
 * to be waited for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/NCommandManager.h"
#include "tests/support/FileBytes.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"

namespace fs = std::filesystem;

namespace {
// A script that cannot be parsed is recorded as a test failure and replaced by an empty one, so
// there is still something to return.
harness::InputScript Script(const std::string& text) {
  std::string error;
  auto script = harness::ParseInputScript(text, error);
  EXPECT_TRUE(script.has_value()) << error;
  return script.value_or(harness::InputScript{});
}

// The typed character codes on "interface" in each frame's callback.
std::vector<std::string> KeysNow() {
  std::vector<std::string> keys;
  if (const std::vector<Command>* entries = CommandManager.Get("interface")) {
    for (const Command& c : *entries) keys.push_back(c.parameter);
  }
  return keys;
}

void Write(const fs::path& path, const std::string& text, bool executable = false) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  if (executable) fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

std::string WaitForFile(const fs::path& path) {
  // Looks for up to 300 * 10 ms = 3 s. A shell creates the target file before it writes into it,
  // hence the short extra wait before reading.
  for (int i = 0; i < 300 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return ReadFileText(path);
}

class ProgramTest : public testing::Test {
 protected:
  harness::GameFolder folder_{SKYVARRE_GAME_DATA_DIR};
};
}  // namespace

TEST_F(ProgramTest, ClosingTheWindowEndsTheLoopAndTheSettingsAreWritten) {
  harness::RunOptions options;
  options.frames = 50;
  options.script = Script("3 window close\n");
  const harness::RunResult result = harness::RunGame(folder_.Path(), options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.endedByGame);
  EXPECT_EQ(result.frames, 5);  // WM_DESTROY in frame 3, WM_QUIT in frame 4
  EXPECT_TRUE(fs::is_regular_file(folder_.Path() / "zevlin.cfg"));
}

TEST_F(ProgramTest, EveryFrameRunsWithTheFixedStepUntilTheHarnessStopsIt) {
  harness::RunOptions options;
  options.frames = 10;
  options.frameSeconds = 0.025;
  std::vector<int> completed;
  options.afterFrame = [&completed](const harness::FrameView& view) {
    EXPECT_FLOAT_EQ(DeltaTime, 0.025f);
    if (view.completed) completed.push_back(view.frame);
  };
  const harness::RunResult result = harness::RunGame(folder_.Path(), options);
  EXPECT_FALSE(result.endedByGame);
  EXPECT_EQ(result.frames, 10);
  EXPECT_EQ(completed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(fs::is_regular_file(folder_.Path() / "zevlin.cfg"));
}

TEST_F(ProgramTest, ATerminationSignalEndsTheLoopLikeClosingTheWindow) {
  harness::RunOptions options;
  options.frames = 50;
  // A signal before frame 2 gives 4 frames, with the same lag as the window closed in frame 3 that
  // gives 5: the loop still runs one more frame after the one that takes the request.
  options.beforeFrame = [](int frame) {
    if (frame == 2) raise(SIGTERM);
  };
  const harness::RunResult result = harness::RunGame(folder_.Path(), options);
  EXPECT_TRUE(result.endedByGame);
  EXPECT_EQ(result.frames, 4);
  EXPECT_TRUE(fs::is_regular_file(folder_.Path() / "zevlin.cfg"));
}

TEST_F(ProgramTest, AMissingStringTableStopsStartUpBeforeTheFirstFrame) {
  fs::remove(folder_.Path() / "Data" / "zevlin.str");
  testing::internal::CaptureStderr();
  const harness::RunResult result = harness::RunGame(folder_.Path(), harness::RunOptions{});
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("Can't load strings\n"), std::string::npos) << messages;
  // No frame runs, yet the end counts as the game's own and the settings file is still written.
  EXPECT_EQ(result.frames, 0);
  EXPECT_TRUE(result.endedByGame);
  EXPECT_TRUE(fs::is_regular_file(folder_.Path() / "zevlin.cfg"));
}

TEST_F(ProgramTest, TypedTextArrivesOneCharacterPerFrame) {
  harness::RunOptions options;
  options.frames = 5;
  options.script = Script("1 text ab\n");
  std::vector<std::vector<std::string>> seen;
  options.afterFrame = [&seen](const harness::FrameView&) { seen.push_back(KeysNow()); };
  harness::RunGame(folder_.Path(), options);
  // The codes 97 and 98 are a and b: one shows up in frame 1, the other in frame 2, and each is
  // gone a frame later.
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{}, {"97"}, {"98"}, {}, {}}));
}

TEST_F(ProgramTest, CharactersTypedWhileInactiveWaitForTheActivationFrame) {
  harness::RunOptions options;
  options.frames = 8;
  options.script = Script("1 window focus-lost\n2 text ab\n6 window focus-gained\n");
  std::vector<bool> completed;
  std::vector<std::string> atActivation;
  float deltaAtActivation = -1.0f;
  options.afterFrame = [&](const harness::FrameView& view) {
    completed.push_back(view.completed);
    if (view.frame == 6) {
      atActivation = KeysNow();
      deltaAtActivation = DeltaTime;
    }
  };
  harness::RunGame(folder_.Path(), options);
  // Frames 1 to 5 are not completed and their entries do not age, so both codes are still on the
  // channel in frame 6. DeltaTime is 0 there, so the time away does not count as elapsed.
  EXPECT_EQ(completed, (std::vector<bool>{true, false, false, false, false, false, true, true}));
  EXPECT_EQ(atActivation, (std::vector<std::string>{"97", "98"}));
  EXPECT_EQ(deltaAtActivation, 0.0f);
}

TEST_F(ProgramTest, AfterTheLoopTheShortcutOpensAndTheCompanionStartsWithoutAShell) {
  const fs::path marks = folder_.Path() / "marks";
  // This script writes down the address it is given. Its folder goes to the front of PATH so that
  // it is found before an installed xdg-open, and that has to happen before the run.
  Write(folder_.Path() / "bin" / "xdg-open", "#!/bin/sh\necho \"$1\" > \"" + (marks / "opened").string() + "\"\n",
        true);
  const std::string path = (folder_.Path() / "bin").string() + ":" + std::getenv("PATH");
  setenv("PATH", path.c_str(), 1);
  fs::create_directories(marks);
  Write(folder_.Path() / "play.url", "[InternetShortcut]\r\nURL=https://example.org/skyvarre\r\n");
  // The companion is a script too and records its working directory, whose last part must be
  // FSCommand. The newline in the expected name comes from pwd.
  Write(folder_.Path() / "FSCommand" / "lorqex.exe", "#!/bin/sh\npwd > \"" + (marks / "started").string() + "\"\n",
        true);
  harness::RunOptions options;
  options.frames = 20;
  options.script = Script("2 window close\n");
  EXPECT_TRUE(harness::RunGame(folder_.Path(), options).endedByGame);
  EXPECT_EQ(WaitForFile(marks / "opened"), "https://example.org/skyvarre\n");
  EXPECT_EQ(fs::path(WaitForFile(marks / "started")).filename().string(), "FSCommand\n");
}

TEST_F(ProgramTest, ALocalAddressInTheShortcutIsNotOpened) {
  const fs::path opened = folder_.Path() / "opened";
  Write(folder_.Path() / "bin" / "xdg-open", "#!/bin/sh\ntouch \"" + opened.string() + "\"\n", true);
  const std::string path = (folder_.Path() / "bin").string() + ":" + std::getenv("PATH");
  setenv("PATH", path.c_str(), 1);
  Write(folder_.Path() / "play.url", "URL=file:///etc/passwd\n");
  harness::RunOptions options;
  options.frames = 2;
  harness::RunGame(folder_.Path(), options);
  // Nothing announces that a program was not started, so one gets 200 ms to leave its mark before
  // the test checks that there is none.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(opened));
}
