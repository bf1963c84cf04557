/*
 * Each test writes a small level text, loads it with LoadLevel and steps it with UpdateLevel, then
 * checks the script's own state along with what the level end leaves behind: globals, posted
 * commands and save slot files. WriteLevel has to come before the LoadLevel of the same number,
 * because loading reads the written file. Loading only fills the script and leaves the layer sets
 * hidden; the timer, waves, set switches and level end all advance in UpdateLevel. Tests that need
 * the level to end also set Player1ShipState, since the end waits for player one as well as for
 * the time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/NFileReader.h"
#include "game/battle/SaveSlot.h"
#include "game/world/NEnemyWave.h"
#include "tests/battle/BattleFixture.h"

namespace {
using battletest::BattleTest;

// Two layer sets (the second at half the level), two bonus rows and three wave events, the
// second listed after a later one.
constexpr const char* kLevel =
    "length: 20\nwait: 0\n"
    "sets: 2\nset: 1\nswitch: 0\nset: 2\nswitch: 0.5\n"
    "chance: 0.95\ncap: 4\n"
    "bonuses: 2\ntype: 0\nweight: 0.3\ntype: 2\nweight: 0.3\n"
    "events: 3\n"
    "time: 1\nwave: 1\nships: 5\ninterval: 1.2\nship: 20\n"
    "time: 6\nwave: 1\nships: 2\ninterval: 1\nship: 20\n"
    "time: 3\nwave: 1\nships: 1\ninterval: 1\nship: 20\n";

// Counts how often a command stands in a channel's list. A channel without a list counts as 0, so
// a test can also expect that nothing was posted.
int Posts(const std::string& channel, const std::string& command) {
  const std::vector<Command>* entries = CommandManager.Get(channel);
  int n = 0;
  if (entries == nullptr) return 0;
  for (const Command& c : *entries) n += c.command == command ? 1 : 0;
  return n;
}

// Runs the script for this many seconds in steps of 0.1 s.
void RunScript(CNShipRenderer* screen, float seconds) {
  // The margin of 1e-4 absorbs the rounding of the repeated 0.1f additions; without it a sum just
  // under the target could add one more step. A part step is rounded up: 1.9 s gives 19 steps, but
  // 1.05 s gives 11, so the script then stands at 1.1 s.
  for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) screen->UpdateLevel(0.1f);
}

TEST_F(BattleTest, LoadingAdjustsTheOddsForTheDifficultyAndForTwoPlayers) {
  // The file's cap of 4 gains 5 for each step below difficulty 3: 4 + 15 = 19 at difficulty 0 and
  // 4 + 5 = 9 at 2. The chance at 2 would be 0.95 + 0.10 = 1.05 and is held at 1. With lives for
  // player two the cap doubles to 18 and the wave goes from 5 ships every 1.2 s to 10 every 0.6 s,
  // so twice the ships come in the same 6 s.
  struct Case {
    int difficulty;
    int lives2;
    float chance;
    float cap;
    int ships;
    float interval;
  };
  WriteLevel(3, kLevel);
  for (const Case& c : {Case{0, 0, 0.95f, 19.0f, 5, 1.2f}, Case{2, 0, 1.0f, 9.0f, 5, 1.2f},
                        Case{2, 1, 1.0f, 18.0f, 10, 0.6f}, Case{3, 0, 1.0f, 4.0f, 5, 1.2f}}) {
    SCOPED_TRACE(c.difficulty * 10 + c.lives2);
    Config.Difficulty = c.difficulty;
    Player1Lives = 3;
    Player2Lives = c.lives2;
    screen->LoadLevel(3);
    EXPECT_FLOAT_EQ(screen->GetScript().BonusChanceLevel, c.chance);
    EXPECT_FLOAT_EQ(screen->GetScript().BonusCap, c.cap);
    EXPECT_EQ(screen->GetScript().BonusesDropped, 0.0f);
    ASSERT_EQ(screen->GetScript().Level.events.size(), 3u);
    EXPECT_EQ(screen->GetScript().Level.events[0].shipCount, c.ships);
    EXPECT_FLOAT_EQ(screen->GetScript().Level.events[0].interval, c.interval);
    ASSERT_EQ(screen->GetScript().Level.layerSets.size(), 2u);
    EXPECT_FLOAT_EQ(screen->GetScript().Level.layerSets[1]->GetSwitchPoint(), 0.5f);
    // Even the set with switch point 0 is hidden after loading; the first UpdateLevel is what
    // shows it.
    EXPECT_FALSE(screen->GetScript().Level.layerSets[0]->IsVisible());
    ASSERT_EQ(screen->GetScript().Level.bonuses.size(), 2u);
    EXPECT_EQ(screen->GetScript().Level.bonuses[1].bonusType, 2);
  }
  // Below the cap of 1, each difficulty step adds 0.05 to the chance and takes 5 from the cap.
  WriteLevel(4, "length: 20\nwait: 0\nsets: 0\nchance: 0.5\ncap: 2\nbonuses: 0\nevents: 0\n");
  Config.Difficulty = 1;
  Player2Lives = 0;
  screen->LoadLevel(4);
  // At difficulty 1 the chance is 0.5 + 0.05 and the cap 2 + 2 * 5 = 12.
  EXPECT_FLOAT_EQ(screen->GetScript().BonusChanceLevel, 0.55f);
  EXPECT_FLOAT_EQ(screen->GetScript().BonusCap, 12.0f);
}

// A long frame of 0.5 s counts as 0.1 s, while the shorter 0.05 s passes unchanged, which gives
// 0.15 s in all. A stall therefore slows the script down instead of letting it jump over events.
TEST_F(BattleTest, TheScriptRunsAtMostATenthOfASecondAFrame) {
  WriteLevel(0, "length: 60\nwait: 0\n");
  screen->LoadLevel(0);
  screen->UpdateLevel(0.5f);
  EXPECT_FLOAT_EQ(screen->GetScript().LevelTimer, 0.1f);
  screen->UpdateLevel(0.05f);
  EXPECT_FLOAT_EQ(screen->GetScript().LevelTimer, 0.15f);
}

TEST_F(BattleTest, WavesStartAtTheirOwnTimeWhereverTheyStandInTheList) {
  WriteLevel(0, kLevel);
  screen->LoadLevel(0);
  RunScript(screen, 1.05f);
  ASSERT_EQ(screen->GetScript().RunningWaves.size(), 1u);
  EXPECT_EQ(screen->GetScript().RunningWaves[0].count, 5);
  EXPECT_EQ(screen->GetScript().RunningWaves[0].shipType, 20);
  // Twenty more steps bring the script to about 3.1 s, past the event at 3 s but short of the one
  // at 6 s. Code that looked only at the front of the list would be stuck behind that later event.
  RunScript(screen, 2.0f);
  ASSERT_EQ(screen->GetScript().RunningWaves.size(), 2u);
  EXPECT_EQ(screen->GetScript().RunningWaves[1].count, 1);  // listed third, started second
  // A started event leaves the list, so of three only the one at 6 s remains.
  EXPECT_EQ(screen->GetScript().Level.events.size(), 1u);
}

TEST_F(BattleTest, TheLevelEndsOnceWhenItsTimeIsUpAndPlayerOneIsInControl) {
  WriteLevel(0, "length: 2\nwait: 0\nsets: 0\nchance: 0\ncap: 0\nbonuses: 0\nevents: 0\n");
  screen->LoadLevel(0);
  Player1ShipState = 1;
  // Three seconds are well past the length of 2, so only the ship state of 1 can be holding the
  // end back.
  RunScript(screen, 3.0f);
  EXPECT_EQ(screen->GetScript().LevelEnded, 0);
  Player1ShipState = 4;
  TimeScale = 0.3f;  // a help page was closing
  screen->UpdateLevel(0.1f);
  EXPECT_EQ(screen->GetScript().LevelEnded, 1);
  EXPECT_FLOAT_EQ(TimeScale, 1.0f);
  EXPECT_EQ(CurrentLevel, 1);
  EXPECT_EQ(BestLevel, 1);
  EXPECT_EQ(Posts("change_game_mode", "game_on"), 1);
  EXPECT_EQ(Posts("change_game_mode", "in_game"), 1);
  EXPECT_EQ(Posts("change_interface", "upgrade"), 1);
  // LevelEnded works as a latch: a further update past the end must not raise CurrentLevel again
  // or post the upgrade screen twice.
  screen->UpdateLevel(0.1f);
  EXPECT_EQ(CurrentLevel, 1);
  EXPECT_EQ(Posts("change_interface", "upgrade"), 1);
}

TEST_F(BattleTest, TheLevelEndWritesTheNextLevelsSaveSlot) {
  WriteLevel(9, "length: 0\nwait: 0\n");
  CurrentLevel = 9;
  Player1Lives = 2;
  Coins = 77;
  Player1ShipForm = 9;
  Player2Lives = 3;  // a one-player game stores none
  Player2ShipForm = 46;
  MaxLives = 4;
  MaxDrones = 2;
  MaxHeldCorpses = 7;
  // State 6 lets the level end just as state 4 does in the other tests.
  Player1ShipState = 6;
  // With the folder gone, the save has to create it before it can write the slot.
  std::filesystem::remove_all(files.Path() / "Data" / "Saves");
  screen->LoadLevel(9);
  screen->UpdateLevel(0.1f);
  ASSERT_EQ(CurrentLevel, 10);
  EXPECT_EQ(Player2Lives, 0);
  // Slots are numbered one above CurrentLevel: level 9 ends, CurrentLevel becomes 10, and the file
  // is slot 11.
  CNFileReader slot(SaveSlotPath(11), true);
  ASSERT_EQ(slot.Load(), S_OK);
  // Eight 32-bit integers take 32 bytes, so a field added to the slot changes this size.
  ASSERT_EQ(slot.GetSize(), 32u);
  std::vector<std::int32_t> values;
  for (int i = 0; i < 8; ++i) values.push_back(slot.ReadInt());
  // The order in the file is player one's lives, coins and form, player two's lives and form, then
  // the limits for lives, drones and held corpses. Player two's lives are stored as 0 in a
  // one-player game, but the form 46 is kept.
  EXPECT_EQ(values, (std::vector<std::int32_t>{2, 77, 9, 0, 46, 4, 2, 7}));
}

// The level end takes each ship's type as its form only when it is one: a ship still flying in,
// arriving or transforming keeps the form it arrives as (an animation type would come back as the
// ship of the next level).
TEST_F(BattleTest, TheLevelEndSavesTheFormsTheShipsArriveAs) {
  // The forms are preset to 8 and 52, which no row uses as a ship type, so a saved 8 or 52 proves
  // that the old form was kept. In the last row type 5 is not taken over and 8 stays, while type
  // 46 replaces 52.
  struct Case {
    std::int32_t player1Type, player2Type;
    std::int32_t player1Saved, player2Saved;
  };
  const Case cases[] = {
      {9, 50, 9, 50},   // both in flight as what they are
      {9, 47, 9, 52},   // player 2 flies in
      {9, 48, 9, 52},   // player 2 arrives
      {6, 49, 6, 52},   // player 2 transforms
      {5, 46, 8, 46},   // player 1 transforms
  };
  WriteLevel(0, "length: 0\nwait: 0\n");
  Config.TwoPlayers = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.player1Type) + " " + std::to_string(c.player2Type));
    Player1ShipForm = 8;
    Player2ShipForm = 52;
    Player2Lives = 2;
    MakeShip(c.player1Type, 1, {100, 100});
    MakeShip(c.player2Type, 2, {100, 200});
    Player1ShipState = 4;
    // Each level end raises CurrentLevel, so it goes back to 0 for every row; otherwise the save
    // would land in a slot other than 2.
    CurrentLevel = 0;
    screen->LoadLevel(0);
    screen->UpdateLevel(0.1f);
    ASSERT_EQ(screen->GetScript().LevelEnded, 1);
    EXPECT_EQ(Player1ShipForm, c.player1Saved);
    EXPECT_EQ(Player2ShipForm, c.player2Saved);
    CNFileReader slot(SaveSlotPath(2), true);
    ASSERT_EQ(slot.Load(), S_OK);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 8; ++i) values.push_back(slot.ReadInt());
    EXPECT_EQ(values[2], c.player1Saved);
    EXPECT_EQ(values[4], c.player2Saved);
  }
}

TEST_F(BattleTest, TheLastLevelGoesToTheFinalScreenAndSavesNothing) {
  WriteLevel(10, "length: 0\nwait: 0\n");
  CurrentLevel = 10;
  Player1ShipState = 4;
  screen->LoadLevel(10);
  screen->UpdateLevel(0.1f);
  // CurrentLevel still rises past the last level, to 11. By the usual numbering its save would be
  // slot 12, which is why the test looks for that file.
  EXPECT_EQ(CurrentLevel, 11);
  EXPECT_EQ(Posts("change_interface", "final"), 1);
  EXPECT_EQ(Posts("change_interface", "upgrade"), 0);
  EXPECT_FALSE(std::filesystem::exists(files.Path() / "Data" / "Saves" / "save12.sav"));
}

TEST_F(BattleTest, ASaveSlotThatCannotBeWrittenIsReportedAndPlayGoesOn) {
  WriteLevel(0, "length: 0\nwait: 0\n");
  std::filesystem::remove_all(files.Path() / "Data" / "Saves");
  // A plain file under the folder's name makes it impossible to create the folder or a slot in it.
  // The real folder has to be removed first, or the name would be taken.
  files.Write("Data/Saves", "a file where the folder should be");
  Player1ShipState = 4;
  screen->LoadLevel(0);
  screen->UpdateLevel(0.1f);
  EXPECT_EQ(screen->GetScript().LevelEnded, 1);
  EXPECT_EQ(Posts("change_interface", "upgrade"), 1);
  // The direct call shows that writing really fails in this setup, so the checks above did run
  // through a failed save.
  EXPECT_EQ(WriteSaveSlot(2, SaveSlot{}), E_FAIL);
}

TEST_F(BattleTest, AWaitingLevelEndsThreeSecondsAfterItsLastEnemyIsGone) {
  // The length of 1 s runs out before the event at 2 s, so the level stays open only because it
  // waits. The wave has 0 ships and leaves no enemy to destroy once it has started.
  WriteLevel(0, "length: 1\nwait: 1\nsets: 0\nchance: 0\ncap: 0\nbonuses: 0\nevents: 1\n"
                "time: 2\nwave: 99\nships: 0\ninterval: 1\nship: 20\n");
  Player1ShipState = 4;
  screen->LoadLevel(0);
  RunScript(screen, 1.9f);
  EXPECT_EQ(screen->GetScript().LevelCleared, 0);  // an event has still to start
  // The event may start one step before or after 2.0 s because of rounding, and clearing may
  // follow a step later, so up to three steps are allowed. Stopping at the clearing step keeps
  // LevelTimer at the moment that set the new length.
  for (int step = 0; step < 3 && screen->GetScript().LevelCleared == 0; ++step) screen->UpdateLevel(0.1f);
  ASSERT_EQ(screen->GetScript().LevelCleared, 1);
  const float clearedAt = screen->GetScript().LevelTimer;
  EXPECT_FLOAT_EQ(screen->GetScript().Level.length, clearedAt + 3.0f);
  // This takes 29 steps, or 2.9 s, just short of the three seconds; the two steps below bring it
  // to 3.1 s.
  RunScript(screen, 2.85f);
  EXPECT_EQ(screen->GetScript().LevelEnded, 0);
  RunScript(screen, 0.2f);
  EXPECT_EQ(screen->GetScript().LevelEnded, 1);
}

TEST_F(BattleTest, AMissingLevelFileGivesAnEmptyLevelThatEndsAtOnce) {
  WriteLevel(1, kLevel);
  screen->LoadLevel(1);
  // Level 1 is loaded first so that events and layer sets exist which the failed load of level 7
  // has to clear away.
  screen->LoadLevel(7);
  EXPECT_EQ(screen->GetScript().Level.length, 0.0f);
  EXPECT_EQ(screen->GetScript().WaitForClear, 0);
  EXPECT_TRUE(screen->GetScript().Level.events.empty());
  EXPECT_TRUE(screen->GetScript().Level.layerSets.empty());
  // A cap of 0 still gets the difficulty bonus of 3 * 5 = 15, the same addition that turns 4 into
  // 19 at difficulty 0.
  EXPECT_EQ(screen->GetScript().BonusCap, 15.0f);
  Player1ShipState = 4;
  TimeScale = 0.3f;  // a help page was closing
  screen->UpdateLevel(0.1f);
  EXPECT_EQ(screen->GetScript().LevelEnded, 1);
  EXPECT_FLOAT_EQ(TimeScale, 1.0f);
}

TEST_F(BattleTest, HostileLevelFilesAreBounded) {
  struct Case {
    const char* what;
    const char* text;
  };
  // A count from the file must not size anything unchecked: a negative one converted to an
  // unsigned size becomes huge. A length of NaN compares false with every timer value, so a level
  // could not end by its time.
  for (const Case& c : {Case{"huge counts", "length: 5\nwait: 0\nsets: 2000000000\n"},
                        Case{"negative counts", "length: 5\nwait: 0\nsets: -3\nchance: 1\ncap: 1\nbonuses: -1\nevents: -9\n"},
                        Case{"not a number", "length: nan\nwait: 0\nsets: 1\nset: 1\nswitch: inf\n"},
                        Case{"short", "length: 30\n"},
                        Case{"empty", ""}}) {
    SCOPED_TRACE(c.what);
    WriteLevel(2, c.text);
    screen->LoadLevel(2);
    EXPECT_TRUE(std::isfinite(screen->GetScript().Level.length));
    EXPECT_LE(screen->GetScript().Level.layerSets.size(), 100u);
    Player1ShipState = 4;
    // The steps check that the update copes with the loaded values too; getting through them is
    // the test.
    RunScript(screen, 0.5f);
  }
}

TEST_F(BattleTest, TheWallLeadsTheNextSetInAndHidesTheOldOneOnceItHasPassed) {
  WriteLevel(0, "length: 10\nwait: 0\nsets: 2\nset: 1\nswitch: 0\nset: 2\nswitch: 0.495\n");
  screen->LoadLevel(0);
  // The level owns the sets, so these plain pointers are good only until the next LoadLevel.
  CNBackLayers* first = screen->GetScript().Level.layerSets[0].get();
  CNBackLayers* second = screen->GetScript().Level.layerSets[1].get();
  CNWindow* panel = screen->GetBackdrop().GetWallWindows()->FindWindow("back00");
  CNWindow* panel1 = screen->GetBackdrop().GetWallWindows()->FindWindow("back01");
  screen->UpdateLevel(0.1f);
  EXPECT_TRUE(first->IsVisible());
  EXPECT_EQ(screen->GetBackdrop().GetWallNewSet(), nullptr);  // the first set never starts the wall
  // The switch lies at 0.495 * 10 = 4.95 s. These 49 steps and the one before put the timer at
  // about 5.0 s with the set still hidden; it appears in the next step, one after the timer has
  // passed the point.
  RunScript(screen, 4.9f);
  EXPECT_FALSE(second->IsVisible());
  screen->UpdateLevel(0.1f);
  ASSERT_TRUE(second->IsVisible());
  EXPECT_EQ(screen->GetBackdrop().GetWallNewSet(), second);
  EXPECT_EQ(screen->GetBackdrop().GetWallOldSet(), first);
  EXPECT_TRUE(panel->IsVisible());
  // Placed at 1024 and 2048, the panels move in the same step at the new set's fastest speed.
  EXPECT_EQ(panel->GetX(), 1004);
  // At 200 px/s a step moves 20 px, which takes the first panel from 1024 to 1004. The second
  // reads 2027 rather than 2028, and from there both lose exactly 20 in the next step.
  EXPECT_EQ(panel1->GetX(), 2027);
  EXPECT_EQ(second->GetLayers()[0].offset, 2560.0f - 200.0f * 0.1f);
  screen->UpdateLevel(0.1f);
  EXPECT_EQ(panel->GetX(), 984);
  EXPECT_EQ(panel1->GetX(), 2007);
  // After this the wall has run for 1.8 s, and after the 14 s below for 15.8 s, just beyond its
  // crossing. That is past the level's length of 10 s, so the wall must go on moving after that
  // time.
  RunScript(screen, 1.6f);  // 3072 px at 200 px/s take 15.4 s in all
  EXPECT_TRUE(first->IsVisible());
  RunScript(screen, 14.0f);
  EXPECT_FALSE(first->IsVisible());
  EXPECT_EQ(screen->GetBackdrop().GetWallNewSet(), nullptr);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_TRUE(second->IsVisible());
}

TEST_F(BattleTest, ALevelClearedWhileItsWallRunsLeavesNoReferenceToItsSets) {
  WriteLevel(0, "length: 1\nwait: 0\nsets: 2\nset: 1\nswitch: 0\nset: 2\nswitch: 0.5\n");
  screen->LoadLevel(0);
  RunScript(screen, 0.7f);
  // The wall started at 0.5 s and needs many seconds to cross, so the next load destroys both sets
  // while the backdrop still points to them.
  ASSERT_NE(screen->GetBackdrop().GetWallOldSet(), nullptr);
  WriteLevel(1, "length: 5\nwait: 0\nsets: 1\nset: 3\nswitch: 0\n");
  screen->LoadLevel(1);
  EXPECT_EQ(screen->GetBackdrop().GetWallNewSet(), nullptr);
  EXPECT_EQ(screen->GetBackdrop().GetWallOldSet(), nullptr);
  RunScript(screen, 1.0f);  // under the sanitizers: no use of the deleted sets
  EXPECT_TRUE(screen->GetScript().Level.layerSets[0]->IsVisible());
}

TEST_F(BattleTest, ALevelOfLengthZeroSwitchesEverySetOnWithoutDividingByZero) {
  WriteLevel(0, "length: 0\nwait: 0\nsets: 2\nset: 1\nswitch: 0\nset: 2\nswitch: 0.9\n");
  screen->LoadLevel(0);
  // The elapsed share of a zero length would be 0 / 0 in the first step. That is NaN, which
  // compares false with every switch point, and both sets would stay hidden.
  screen->UpdateLevel(0.1f);
  EXPECT_TRUE(screen->GetScript().Level.layerSets[0]->IsVisible());
  EXPECT_TRUE(screen->GetScript().Level.layerSets[1]->IsVisible());
}

TEST_F(BattleTest, HelpPageOneOpensThreeSecondsIntoALevel) {
  WriteLevel(0, "length: 60\nwait: 0\n");
  screen->LoadLevel(0);
  // The 30 steps end at about 3.0 s, right at the mark; the two steps below go clearly past it,
  // and the page must have been counted just once.
  RunScript(screen, 2.95f);
  EXPECT_EQ(HelpShownCounts[1], 0);
  RunScript(screen, 0.2f);
  EXPECT_EQ(HelpShownCounts[1], 1);
}

}  // namespace
