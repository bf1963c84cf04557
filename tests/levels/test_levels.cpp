// Every level from its start to its end, headless on the stepped clock, with the generated data
// set: the players are kept alive through the world's own state and the help pages count as read.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/NFileReader.h"
#include "game/battle/NShipRenderer.h"
#include "game/battle/SaveSlot.h"
#include "game/frontend/NDifficultyLevel.h"
#include "game/frontend/NGameInterface.h"
#include "game/frontend/NMainMenu.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/WaveTypes.h"
#include "game/world/WorldState.h"
#include "tools/harness/FrameCapture.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"
#include "tools/harness/LevelPlay.h"

namespace {

struct LevelRun {
  bool ended = false;
  int frames = 0;
  std::size_t windowsAtStart = 0;
  std::size_t windowsAtRestart = 0;
  float controlX = -1.0f;  // player 1's x in the first frame of control
  int levelAfter = -1;
  int livesAtEnd = -1;
  std::vector<std::string> finalOrUpgrade;
  std::string left;  // what was still in play when the run gave up
};

constexpr double kFrameSeconds = 1.0 / 20.0;
constexpr int kMostFrames = 20 * 400;  // no level may take longer than 400 s of game time

LevelRun PlayLevel(int level, int difficulty, bool twoPlayers) {
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  LevelRun run;
  int endFrame = -1;
  harness::RunOptions options;
  options.frames = kMostFrames;
  options.frameSeconds = kFrameSeconds;
  options.beforeFrame = [&](int frame) {
    if (frame == 0) harness::StartLevel({level, difficulty, twoPlayers});
    std::fill(std::begin(HelpShownCounts), std::end(HelpShownCounts), 1);
    for (CNShip* ship : {Player1Ship.get(), Player2Ship.get()}) {
      if (ship != nullptr) ship->life = ship->maxLife;
    }
    if (endFrame >= 0 && frame == endFrame + 1) {
      CurrentLevel = level;
      CommandManager.Post("change_game_mode", "in_game2", "1", 0);  // the same level again
    }
    if (endFrame >= 0 && frame == endFrame + 2) CommandManager.Post("exit", "", "", 0);
  };
  options.afterFrame = [&](const harness::FrameView& view) {
    if (!view.completed) return;
    CNShipRenderer* screen = CNShipRenderer::GetInstance();
    if (view.frame == 0) run.windowsAtStart = screen->GetWindows().size();
    if (run.controlX < 0.0f && (Player1ShipState == 4 || Player1ShipState == 6) && Player1Ship != nullptr) {
      run.controlX = Player1Ship->position.x;
    }
    if (endFrame < 0 && screen->GetScript().LevelEnded != 0) {
      endFrame = view.frame;
      run.ended = true;
      run.frames = view.frame;
      run.levelAfter = CurrentLevel;
      run.livesAtEnd = Player1Lives;
      if (const auto* entries = CommandManager.Get("change_interface")) {
        for (const Command& c : *entries) run.finalOrUpgrade.push_back(c.command);
      }
    }
    if (endFrame >= 0 && view.frame == endFrame + 1) run.windowsAtRestart = screen->GetWindows().size();
  };
  harness::RunGame(folder.Path(), options);
  // The wave table keeps its paths until the next level start; the process ends here instead.
  ClearWaveTypes();
  if (!run.ended) {
    const CNShipRenderer* screen = CNShipRenderer::GetInstance();
    run.left = "timer " + std::to_string(screen->GetScript().LevelTimer) + " of " + std::to_string(screen->GetScript().Level.length) +
               ", events " + std::to_string(screen->GetScript().Level.events.size()) + ", state " + std::to_string(Player1ShipState);
    for (const auto& ship : EnemyShips) {
      run.left += "; ship " + std::to_string(ship->type) + " at " + std::to_string(ship->position.x) + "," +
                  std::to_string(ship->position.y) + " life " + std::to_string(ship->life);
    }
  }
  if (run.ended && level < 10) {
    CNFileReader slot((folder.Path() / "Data" / "Saves" / ("save" + std::to_string(level + 2) + ".sav")).string(), true);
    EXPECT_EQ(slot.Load(), S_OK) << "no save slot after level " << level;
    EXPECT_EQ(slot.GetSize(), 32u);
    EXPECT_EQ(slot.ReadInt(), run.livesAtEnd);
  }
  return run;
}

class Levels : public ::testing::TestWithParam<int> {};

TEST_P(Levels, RunFromStartToEndAndSaveTheNextSlot) {
  const int level = GetParam();
  const LevelRun run = PlayLevel(level, level % 4, false);
  ASSERT_TRUE(run.ended) << "level " << level << " did not end: " << run.left;
  EXPECT_EQ(run.levelAfter, level + 1);
  EXPECT_EQ(run.controlX, 200.0f);
  EXPECT_EQ(run.finalOrUpgrade, std::vector<std::string>{level == 10 ? "final" : "upgrade"});
  // A new start of the level holds the templates only: every clone went with its sprite.
  EXPECT_EQ(run.windowsAtRestart, run.windowsAtStart);
}

#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(FirstAndLast, Levels, ::testing::Values(0, 10));
#else
INSTANTIATE_TEST_SUITE_P(All, Levels, ::testing::Range(0, 11));
#endif

TEST(LevelsTwoPlayers, ALevelEndsWithBothPlayersInPlay) {
  const LevelRun run = PlayLevel(1, 3, true);
  EXPECT_TRUE(run.ended);
}

// A level started directly, as tools do, shows the battle: the front end's opening pictures,
// video and menus stay away even when the player's keys would skip through them.
TEST(LevelsStartedDirectly, ShowTheBattleWhateverThePlayerPresses) {
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  harness::RunOptions options;
  options.frames = 200;
  options.frameSeconds = kFrameSeconds;
  std::string error;
  std::string script;
  for (int frame = 5; frame < 190; frame += 10) {
    script += std::to_string(frame) + " key down Left\n" + std::to_string(frame + 2) + " key up Left\n";
  }
  options.script = *harness::ParseInputScript(script, error);
  options.beforeFrame = [](int frame) {
    if (frame == 0) harness::StartLevel({1, 0, false});
    std::fill(std::begin(HelpShownCounts), std::end(HelpShownCounts), 1);
  };
  std::vector<double> litShares;
  bool menuShown = false;
  options.afterFrame = [&](const harness::FrameView& view) {
    if (!view.completed) return;
    menuShown = menuShown || CNGameInterface::Running()->MainMenu()->IsActive();
    if (view.frame != 60 && view.frame != 199) return;
    const harness::Frame frame = harness::CaptureFrame();
    const auto lit = std::count_if(frame.argb.begin(), frame.argb.end(), [](std::uint32_t pixel) {
      return ((pixel >> 16) & 0xFF) > 8 || ((pixel >> 8) & 0xFF) > 8 || (pixel & 0xFF) > 8;
    });
    litShares.push_back(frame.argb.empty() ? 0.0 : static_cast<double>(lit) / static_cast<double>(frame.argb.size()));
  };
  harness::RunGame(folder.Path(), options);
  ClearWaveTypes();
  EXPECT_FALSE(menuShown);
  ASSERT_EQ(litShares.size(), 2u);
  // The battle's sky fills the screen; a splash picture or the video would leave it nearly black.
  for (const double share : litShares) EXPECT_GT(share, 0.9);
}

// A level started directly plays the game a new run at its difficulty plays: the menu's limits and
// the difficulty's prices and life regeneration, whatever an earlier run left behind.
TEST(LevelsStartedDirectly, PlayTheRunOfANewGameAtTheirDifficulty) {
  struct Case {
    int difficulty;
    bool twoPlayers;
  };
  for (const Case c : {Case{0, false}, Case{3, true}}) {
    SCOPED_TRACE(c.difficulty);
    const DifficultyPreset& preset = kDifficultyPresets[c.difficulty];
    MaxHeldCorpses = 5;
    MaxLives = MaxDrones = 4;
    Player1Lives = Player2Lives = 9;
    Coins = Score = 77;
    LifeRegenRate = 9.0f;
    LivesPrice = DronesPrice = HeldCorpsesPrice = 1;
    harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
    harness::RunOptions options;
    options.frames = 2;
    options.frameSeconds = kFrameSeconds;
    options.beforeFrame = [&](int frame) {
      if (frame == 0) harness::StartLevel({3, c.difficulty, c.twoPlayers});
    };
    harness::RunGame(folder.Path(), options);
    ClearWaveTypes();
    EXPECT_EQ(Config.Difficulty, c.difficulty);
    EXPECT_EQ(LifeRegenRate, preset.lifeRegenRate);
    EXPECT_EQ(LivesPrice, preset.livesPrice);
    EXPECT_EQ(DronesPrice, preset.dronesPrice);
    EXPECT_EQ(HeldCorpsesPrice, preset.heldCorpsesPrice);
    EXPECT_EQ(MaxHeldCorpses, 1);
    EXPECT_EQ(MaxLives, 3);
    EXPECT_EQ(MaxDrones, 1);
    // Three lives, and the one every level start grants.
    EXPECT_EQ(Player1Lives, 4);
    EXPECT_EQ(Player2Lives, c.twoPlayers ? 4 : 0);
    EXPECT_EQ(Coins, 0);
  }
}

// A level started directly begins with an empty beam: the first press of fire once the ship is in
// control catches a wreck that lies against it (behind it, out of its guns' way).
TEST(LevelsStartedDirectly, BeginWithAnEmptyBeamThatCatchesAtItsFirstUse) {
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  harness::RunOptions options;
  options.frames = 200;
  options.frameSeconds = kFrameSeconds;
  // Player 1 steers with the mouse; its button works the beam, first when the ship has flown in.
  constexpr int kFirstPress = 120;
  constexpr int kPressFrames = 10;
  std::string error;
  std::string script;
  for (int frame = kFirstPress; frame < options.frames; frame += 2 * kPressFrames) {
    script += std::to_string(frame) + " mouse down left\n" + std::to_string(frame + kPressFrames) + " mouse up left\n";
  }
  options.script = *harness::ParseInputScript(script, error);
  int heldAtStart = -1;
  int controlFrame = -1;
  int caughtFrame = -1;
  int heldWhenCaught = -1;
  options.beforeFrame = [&](int frame) {
    if (frame == 0) harness::StartLevel({1, 0, false});
    std::fill(std::begin(HelpShownCounts), std::end(HelpShownCounts), 1);
    CNShip* ship = Player1Ship.get();
    if (ship == nullptr || (Player1ShipState != 4 && Player1ShipState != 6)) return;
    ship->life = ship->maxLife;
    if (controlFrame < 0) {
      controlFrame = frame;
      CNShipRenderer::GetInstance()->SpawnCorpse(1, ship->position);
    }
    for (Corpse& wreck : CNShipRenderer::GetInstance()->GetWrecks().GetPools()[1]) {
      if (wreck.state != kCorpseFlying) continue;
      wreck.x = ship->position.x - 10.0f;
      wreck.y = ship->position.y;
      wreck.velocity = Vector2{};
    }
  };
  options.afterFrame = [&](const harness::FrameView& view) {
    if (!view.completed) return;
    if (view.frame == 0) heldAtStart = Player1HeldCorpses;
    if (caughtFrame >= 0 || controlFrame < 0) return;
    for (const Corpse& wreck : CNShipRenderer::GetInstance()->GetWrecks().GetPools()[1]) {
      if (wreck.state == kCorpseHeldByOne) caughtFrame = view.frame;
    }
    if (caughtFrame >= 0) heldWhenCaught = Player1HeldCorpses;
  };
  harness::RunGame(folder.Path(), options);
  ClearWaveTypes();
  EXPECT_EQ(heldAtStart, 0);
  ASSERT_GE(controlFrame, 0) << "the ship never came under control";
  ASSERT_LT(controlFrame + 4, kFirstPress) << "the wreck must lie there for 0.2 s before the first press";
  EXPECT_GE(caughtFrame, kFirstPress) << "the beam caught nothing before its first use";
  EXPECT_LT(caughtFrame, kFirstPress + kPressFrames) << "caught while fire was first held";
  EXPECT_EQ(heldWhenCaught, 1);
}

}  // namespace
