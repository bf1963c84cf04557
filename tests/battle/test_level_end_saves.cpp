// A level end whose save slot cannot be written (a full disk, an I/O error at the sync, a refused
// rename) costs the run nothing: the failure is reported once with the file and its cause, the
// old file stays, the shop goes on with what the level ended with, and the next level end saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/battle/SaveSlot.h"
#include "game/frontend/NUpgrade.h"
#include "game/frontend/RunValues.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/FailingWrites.h"

namespace {
using battletest::BattleTest;

// The lines of the messages that speak of save slots.
std::vector<std::string> SaveMessages(const std::string& messages) {
  std::vector<std::string> lines;
  std::istringstream in(messages);
  for (std::string line; std::getline(in, line);) {
    if (line.find("Saves") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The run as a level leaves it, far from the start values and from the older slot below.
void PlayToTheLevelEnd(CNShipRenderer* screen, int level) {
  Player1Lives = 4;
  Coins = 2500;
  Player1ShipForm = 9;
  MaxLives = 4;
  MaxDrones = 2;
  MaxHeldCorpses = 3;
  Player1ShipState = 4;
  CurrentLevel = level;
  screen->LoadLevel(level);
  screen->UpdateLevel(0.1f);
  ASSERT_EQ(screen->GetScript().LevelEnded, 1);
}

// The shop as the level end leads to it, after the world ran on for a moment.
void OpenTheShop() {
  Coins = 7;
  Player1Lives = 1;
  CNUpgrade shop;
  testing::internal::CaptureStderr();
  shop.SetActive(true);
  testing::internal::GetCapturedStderr();
}
}  // namespace

TEST_F(BattleTest, ASaveThatCannotBeWrittenKeepsTheRun) {
  struct Case {
    WriteFault fault;
    const char* cause;
  };
  const Case cases[] = {
      {WriteFault::NoSpaceOnWrite, "No space left on device"},
      {WriteFault::IoErrorOnSync, "Input/output error"},
      {WriteFault::RenameRefused, "Read-only file system"},
  };
  WriteLevel(0, "length: 0\nwait: 0\n");
  WriteLevel(1, "length: 0\nwait: 0\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    const SaveSlot older{3, 100, 0, 0, 46, 3, 1, 1};
    ASSERT_EQ(WriteSaveSlot(2, older), S_OK);
    const std::string olderBytes = files.Read("Data/Saves/save2.sav");
    std::filesystem::remove(files.Path() / "Data/Saves/save3.sav");

    std::string messages;
    {
      FailingWrites failing(c.fault, "save2.sav");
      testing::internal::CaptureStderr();
      PlayToTheLevelEnd(screen, 0);
      messages = testing::internal::GetCapturedStderr();
      EXPECT_EQ(failing.Failures(), 1);
    }
    EXPECT_EQ(SaveMessages(messages),
              std::vector<std::string>{std::string("File - Data\\Saves\\save2.sav could not be written: ") + c.cause});
    EXPECT_EQ(files.Read("Data/Saves/save2.sav"), olderBytes);
    EXPECT_EQ(std::count_if(std::filesystem::directory_iterator(files.Path() / "Data/Saves"),
                            std::filesystem::directory_iterator(), [](const auto&) { return true; }),
              1);  // no temporary left behind

    OpenTheShop();
    EXPECT_EQ(Coins, 2500);
    EXPECT_EQ(Player1Lives, 4);
    EXPECT_EQ(Player1ShipForm, 9);
    EXPECT_EQ(MaxLives, 4);
    EXPECT_EQ(MaxDrones, 2);
    EXPECT_EQ(MaxHeldCorpses, 3);

    // The next level end saves as ever, and the shop after it reads what it saved.
    PlayToTheLevelEnd(screen, 1);
    SaveSlot saved;
    ASSERT_TRUE(ReadSaveSlot(3, saved));
    EXPECT_EQ(saved.coins, 2500);
    EXPECT_EQ(UnsavedSlot(2), nullptr);
    OpenTheShop();
    EXPECT_EQ(Coins, 2500);
  }
}

// The unsaved values belong to their run: a new or loaded run reads the slot on disk again.
TEST_F(BattleTest, ANewRunForgetsTheUnsavedSlot) {
  WriteLevel(0, "length: 0\nwait: 0\n");
  ASSERT_EQ(WriteSaveSlot(2, SaveSlot{3, 100, 0, 0, 46, 3, 1, 1}), S_OK);
  {
    FailingWrites failing(WriteFault::NoSpaceOnWrite, "save2.sav");
    testing::internal::CaptureStderr();
    PlayToTheLevelEnd(screen, 0);
    testing::internal::GetCapturedStderr();
  }
  ASSERT_NE(UnsavedSlot(2), nullptr);
  ResetRunLimits();
  CurrentLevel = 1;
  OpenTheShop();
  EXPECT_EQ(Coins, 100);
}
