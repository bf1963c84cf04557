/*
 * Checks how a shortcut or a program is opened from a game folder, using real files and real child
 * processes. ShellTest makes a temporary folder the current directory, Write puts scripts and
 * shortcuts there, and ShellOpen is judged by its result and by the files the started scripts
 * leave behind. Because those scripts run on their own, their output is read through WaitForFile.
 * The address parser and the web address filter are also tested directly with tables.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/system/Shell.h"
#include "platform/system/Shortcut.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {
class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("skyvarre_shell_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Leaves the folder before deleting it, so the process is not left with a current directory
    // that no longer exists.
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  static void Write(const fs::path& path, const std::string& text, bool executable = false) {
    // A bare file name has an empty parent path, which create_directories can't take as a folder,
    // so "." stands in for it.
    fs::create_directories(path.parent_path().empty() ? "." : path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    if (executable) fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
  }
  // The started process runs detached: wait a little for what it leaves behind.
  static std::string WaitForFile(const fs::path& path) {
    // Waits at most 200 x 10 ms, about two seconds. The file exists as soon as the script opens
    // it, before its text is complete, hence the short extra sleep before reading.
    for (int i = 0; i < 200 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return ReadFileText(path);
  }
  fs::path dir_;
  fs::path previous_;
};
}  // namespace

TEST_F(ShellTest, ShortcutAddressComesFromTheUrlLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string address;
  };
  const Case cases[] = {
      {"windows shortcut", "[InternetShortcut]\r\nURL=https://example.org/play\r\nIconIndex=0\r\n",
       "https://example.org/play"},
      {"key in any case, last line without end", "[x]\nurl=http://a.b//c", "http://a.b//c"},
      {"first of two", "URL=http://one/\nURL=http://two/\n", "http://one/"},
      {"no url line", "[InternetShortcut]\nIconFile=x\n", ""},
      {"empty file", "", ""},
  };
  for (const Case& c : cases) {
    Write("s.url", c.text);
    EXPECT_EQ(platform::ReadShortcutAddress("s.url"), c.address) << c.name;
  }
  EXPECT_EQ(platform::ReadShortcutAddress("missing.url"), "");
}

TEST(ShortcutAddress, OnlyWebAddressesOpen) {
  struct Case {
    const char* address;
    bool web;
  };
  const Case cases[] = {
      {"http://example.org", true},  {"HTTPS://example.org/a?b=c", true}, {"https://", false},
      {"https:///etc/passwd", false}, {"file:///etc/passwd", false},     {"javascript:alert(1)", false},
      {"ftp://example.org", false},   {"http://a b", false},             {"http://a\tb", false},
      {"", false},                    {"/usr/bin/xterm", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsWebAddress(c.address), c.web) << c.address;
}

TEST_F(ShellTest, StartsAnExecutableInItsFolderWithItsArgument) {
  // The script records its working directory, then its argument count and first argument. "1:two
  // words" shows that the space did not split the argument in two.
  Write("fscommand/run.exe", "#!/bin/sh\npwd > started\necho \"$#:$1\" >> started\n", true);
  EXPECT_TRUE(platform::ShellOpen(".\\fscommand", "run.exe", "two words"));
  const std::string out = WaitForFile("fscommand/started");
  EXPECT_NE(out.find("fscommand\n"), std::string::npos) << out;
  EXPECT_NE(out.find("1:two words"), std::string::npos) << out;
}

TEST_F(ShellTest, RefusesWhatIsNotARegularExecutableOrWebShortcut) {
  // Written without the execute bit; if it were run all the same, it would leave the file "ran".
  Write("plain.exe", "#!/bin/sh\ntouch ran\n");
  fs::create_directories("folder.exe");
  Write("local.url", "URL=file:///etc/passwd\n");
  struct Case {
    const char* folder;
    const char* file;
  };
  const Case cases[] = {{"", "missing.exe"}, {"", "plain.exe"}, {"", "folder.exe"},
                        {"", "local.url"},  {".", ""},          {"", "nothing.url"}};
  for (const Case& c : cases) EXPECT_FALSE(platform::ShellOpen(c.folder, c.file, "")) << c.file;
  EXPECT_FALSE(fs::exists("ran"));
}

TEST_F(ShellTest, WebShortcutOpensThroughTheDesktopOpenerWithoutAShell) {
  // A stand-in opener on PATH records what it was given.
  Write("bin/xdg-open", "#!/bin/sh\necho \"$#:$1\" > \"" + (dir_ / "opened").string() + "\"\n", true);
  const std::string path = (dir_ / "bin").string() + ":" + std::getenv("PATH");
  setenv("PATH", path.c_str(), 1);
  // A shell would end the command at ";" and expand $IFS, so the unchanged address in the output
  // shows that none read it.
  Write("play.url", "[InternetShortcut]\r\nURL=https://example.org/a;touch$IFS/tmp/x\r\n");
  EXPECT_TRUE(platform::ShellOpen("", "play.url", ""));
  EXPECT_EQ(WaitForFile("opened"), "1:https://example.org/a;touch$IFS/tmp/x\n");
}
