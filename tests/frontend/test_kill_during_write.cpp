// A process killed while it writes a save slot, the high-score file or the settings leaves the
// previous file whole: a child rewrites the file in a loop with two alternating contents and is
// killed at fixed and at seeded random moments; the file then holds one of the two, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/NLoader.h"
#include "game/frontend/RecordsFile.h"
#include "game/frontend/SaveSlotReader.h"
#include "tests/support/TempFolder.h"

namespace {
struct Target {
  const char* name;
  const char* path;
  std::function<void(int)> write;  // writes content 0 or 1
};

RecordsData Records(int which) {
  RecordsData data = DefaultRecords(which == 0 ? "first" : "second one");
  data.bestLevel = which + 2;
  return data;
}

SaveSlot Slot(int which) { return which == 0 ? SaveSlot{3, 100, 0, 0, 46, 3, 1, 1} : SaveSlot{5, 99999, 13, 2, 47, 5, 10, 40}; }

void WriteSettings(int which) {
  Config = ConfigRecord{};
  Config.ScreenWidth = which == 0 ? 800 : 1024;
  Config.SoundVolume = which == 0 ? 0.25f : 0.75f;
  CNLoader().SaveConfig("zevlin.cfg");
}

std::vector<Target> Targets() {
  return {
      {"save slot", "Data/Saves/save4.sav", [](int which) { (void)WriteSaveSlot(4, Slot(which)); }},
      {"high scores", "Data/records.dat", [](int which) { WriteRecordsFile(Records(which)); }},
      {"settings", "zevlin.cfg", WriteSettings},
  };
}

// Kills a child that rewrites the target without pause after waiting the given time.
void KillWhileWriting(const Target& target, std::chrono::microseconds wait) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0;; ++i) target.write(i % 2);
  }
  std::this_thread::sleep_for(wait);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
}
}  // namespace

TEST(KillDuringWrite, LeavesThePreviousFileWhole) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Data" / "Saves");
  std::vector<std::chrono::microseconds> moments;
  for (int us : {0, 20, 50, 100, 200, 400, 800, 1500, 3000}) moments.emplace_back(us);
  std::mt19937 random(20261219);
  for (int i = 0; i < 16; ++i) moments.emplace_back(std::uniform_int_distribution<int>(0, 4000)(random));
  for (const Target& target : Targets()) {
    SCOPED_TRACE(target.name);
    std::string contents[2];
    for (int which : {1, 0}) {
      target.write(which);
      contents[which] = folder.Read(target.path);
      ASSERT_FALSE(contents[which].empty());
    }
    ASSERT_NE(contents[0], contents[1]);
    for (const auto moment : moments) {
      SCOPED_TRACE(std::to_string(moment.count()) + " us");
      KillWhileWriting(target, moment);
      const std::string now = folder.Read(target.path);
      EXPECT_TRUE(now == contents[0] || now == contents[1]) << now.size() << " bytes";
    }
  }
  Config = ConfigRecord{};
}
