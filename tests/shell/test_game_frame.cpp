/*
 * Runs whole game frames in a temporary game folder under a stepped clock and checks what each one
 * leaves in the process-wide state, such as the pause flag, screen shake, ship states and command
 * channels. The fixture starts the game, notes what startup did to the globals, then sets them to
 * a neutral state. A test changes globals or posts commands, steps the clock and the game
 * together, and reads the result. Because that state outlives a test, whatever a test adds to it
 * has to be cleared again.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/ui/NWindow.h"
#include "game/world/Game.h"
#include "game/world/LevelStart.h"
#include "game/world/NShip.h"
#include "game/world/NSprite2D.h"
#include "game/world/ShipDefinitions.h"
#include "game/world/ShipLists.h"
#include "game/world/WaveTypes.h"
#include "game/world/WeaponTypes.h"
#include "game/world/WorldState.h"
#include "tests/support/FakeBattle.h"
#include "platform/random/Random.h"
#include "tests/shell/ShellFixture.h"

namespace {
class GameFrameTest : public GameFolderTest {
 protected:
  void SetUp() override {
    // Both values differ from what startup should leave, so the startup test sees a real change
    // and not a leftover.
    Config.MotionBlur = 0.5f;
    WorldPaused = 0;
    testing::internal::CaptureStderr();
    const HRESULT hr = game_.Init(nullptr, "Skyvarre");
    const std::string messages = testing::internal::GetCapturedStderr();
    // A fatal failure here makes the test framework skip the test body, so no test runs on a
    // half-started game.
    ASSERT_EQ(hr, S_OK) << messages;
    // Saved before the lines below overwrite them.
    pausedAfterStartup_ = WorldPaused;
    motionBlurAfterStartup_ = Config.MotionBlur;
    WorldPaused = 0;
    ScreenShake = 0.0f;
    TimeScale = 1.0f;
    Player1ShipState = 0;
    Player2ShipState = 0;
    EnemyShips.clear();
  }
  // A test may leave a null placeholder in the list; it is dropped before the fixture's game is
  // destroyed.
  void TearDown() override { EnemyShips.clear(); }
  HRESULT StepFrame(double seconds = 0.02) {
    // The clock moves first, so the frame sees these seconds as its elapsed time.
    environment_.Clock().Advance(seconds);
    return game_.Frame();
  }
  static std::vector<int> Sequence(std::uint32_t seed, int n) {
    // This reseeds the shared generator and leaves it n draws on, so a caller must seed again
    // before the frame it measures.
    platform::SeedRand(seed);
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(platform::Rand());
    return values;
  }
  // The first seed whose second value has the given parity.
  static std::uint32_t SeedWithSecondDraw(bool odd) {
    std::uint32_t seed = 1;
    while ((Sequence(seed, 2)[1] % 2 != 0) != odd) ++seed;
    return seed;
  }
  // Being a member of the derived fixture, the game is destroyed before the folder and environment
  // it runs in.
  Game game_;
  std::uint8_t pausedAfterStartup_ = 0;
  float motionBlurAfterStartup_ = -1.0f;
};

// Gives a fixed result from its update, so that a test can make a frame fail in the middle.
class ScriptedEntity : public CNGameEntity {
 public:
  explicit ScriptedEntity(HRESULT result) : result_(result) {}
  HRESULT Update(float) override { return result_; }

 private:
  HRESULT result_;
};
}  // namespace

TEST_F(GameFrameTest, StartupPausesTheWorldAndTurnsMotionBlurOff) {
  EXPECT_EQ(pausedAfterStartup_, 1);
  EXPECT_EQ(motionBlurAfterStartup_, 0.0f);
}

TEST_F(GameFrameTest, FramesWithoutEnemiesDrawThreeOrFourRandomValues) {
  struct Case {
    const char* name;
    bool secondOdd;
    bool enemies;
    // The number of values the frame consumes, and so the index of the next value in the expected
    // sequence.
    std::size_t draws;
  };
  const Case cases[] = {
      {"even second draw", false, false, 3},
      {"odd second draw", true, false, 4},
      {"enemies in play", true, true, 0},
  };
  for (const Case& c : cases) {
    const std::uint32_t seed = SeedWithSecondDraw(c.secondOdd);
    const std::vector<int> values = Sequence(seed, 6);
    EnemyShips.clear();
    if (c.enemies) EnemyShips.push_back(nullptr);
    WorldPaused = c.enemies ? 1 : 0;  // the placeholder enemy is never updated
    platform::SeedRand(seed);
    ASSERT_EQ(StepFrame(), S_OK);
    // The next draw shows how many the frame took: after an even second value it used entries 0 to
    // 2 and entry 3 follows, after an odd one entry 4 follows.
    EXPECT_EQ(platform::Rand(), values[c.draws]) << c.name;
  }
}

TEST_F(GameFrameTest, TheScreenShakeDecaysWithTheWorldsTime) {
  // Elapsed time pi/120 s puts the shake's sine at its peak.
  const double quarterTurn = std::acos(-1.0) / 120.0;
  ScreenShake = 0.5f;
  StepFrame(quarterTurn);
  EXPECT_NEAR(ScreenShake, 0.5 - quarterTurn, 1e-6);
  // The offset uses the shake after this frame's decay: 0.5 - 0.0262 is about 0.4738, which gives
  // about 4.738.
  EXPECT_NEAR(ScreenShakeOffset, 10.0 * (0.5 - quarterTurn), 1e-4);

  // With world time stopped, a tenth of a second of real time must not wear the shake down.
  TimeScale = 0.0f;
  const float held = ScreenShake;
  StepFrame(0.1);
  EXPECT_EQ(ScreenShake, held);

  TimeScale = 1.0f;
  // One second is more than the 0.474 left, so this checks that the shake stops at zero instead of
  // turning negative.
  StepFrame(1.0);
  EXPECT_EQ(ScreenShake, 0.0f);
  EXPECT_EQ(ScreenShakeOffset, 0.0f);
}

TEST_F(GameFrameTest, SetCoordsSteersTheMousePlayer) {
  struct Case {
    const char* name;
    int useMouse;
    std::vector<std::string> parameters;
    float p1x, p1y, p2x, p2y;
  };
  const Case cases[] = {
      {"mouse player 1", 1, {"10,20"}, 10, 20, 0, 0},
      {"mouse player 2", 0, {"10,20"}, 0, 0, 10, 20},
      {"one piece is ignored", 1, {"10"}, 0, 0, 0, 0},
      {"pieces are trimmed, extra pieces unused", 1, {" -5 , 7 ,9"}, -5, 7, 0, 0},
      {"the last entry wins", 1, {"1,2", "3,4"}, 3, 4, 0, 0},
  };
  for (const Case& c : cases) {
    Config.UseMouse = c.useMouse;
    // The controls start at zero so that a write to the wrong player shows up.
    game_.Player1ControlX = game_.Player1ControlY = game_.Player2ControlX = game_.Player2ControlY = 0.0f;
    for (const std::string& p : c.parameters) CommandManager.Post("input", "set_coords", p, 1);
    // Posted last and on the same channel, this would put 100 into the controls if the frame
    // looked only at the parameters and not at the command.
    CommandManager.Post("input", "save_coords", "100,100", 1);
    StepFrame();
    EXPECT_EQ(game_.Player1ControlX, c.p1x) << c.name;
    EXPECT_EQ(game_.Player1ControlY, c.p1y) << c.name;
    EXPECT_EQ(game_.Player2ControlX, c.p2x) << c.name;
    EXPECT_EQ(game_.Player2ControlY, c.p2y) << c.name;
    StepFrame();  // the entries live through this frame too, then age out
    EXPECT_TRUE(CommandManager.Get("input")->empty()) << c.name;
  }
}

TEST_F(GameFrameTest, GameModeZeroPausesTheWorld) {
  struct Case {
    const char* command;
    const char* parameter;
    std::uint8_t paused;
  };
  // Only in_game with 0 pauses; the same parameter under another command leaves the world running.
  const Case cases[] = {{"in_game", "0", 1}, {"in_game", "1", 0}, {"game_on", "0", 0}, {"exit_game", "", 0}};
  for (const Case& c : cases) {
    WorldPaused = 0;
    CommandManager.Post("change_game_mode", c.command, c.parameter, 0);
    StepFrame();
    EXPECT_EQ(WorldPaused, c.paused) << c.command << " " << c.parameter;
  }
}

TEST_F(GameFrameTest, InGame2StartsTheLevelAndPostsGameLoadedOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> entries;
    std::uint8_t paused;
    std::size_t starts;
  };
  const Case cases[] = {
      {"one start", {{"in_game2", "1"}}, 0, 1},
      {"two starts", {{"in_game2", "1"}, {"in_game2", "1"}}, 0, 2},
      {"pause", {{"in_game", "0"}}, 1, 0},
      {"the menus' own entry", {{"in_game", "1"}}, 1, 0},
      {"in_game2 0", {{"in_game2", "0"}}, 1, 0},
  };
  FakeBattle battle;
  for (const Case& c : cases) {
    // Starting paused makes a level start visible as the flag dropping to 0, while the other
    // entries must leave it at 1.
    WorldPaused = 1;
    battle.levelSteps.clear();
    for (const auto& [command, parameter] : c.entries) CommandManager.Post("change_game_mode", command, parameter, 0);
    StepFrame();
    EXPECT_EQ(WorldPaused, c.paused) << c.name;
    std::size_t starts = 0;
    // Each level start logs one "init" step, so counting those counts the starts.
    for (const std::string& step : battle.levelSteps) starts += step == "init" ? 1 : 0;
    EXPECT_EQ(starts, c.starts) << c.name;
    std::size_t loaded = 0;
    for (const Command& entry : *CommandManager.Get("change_game_mode")) loaded += entry.command == "game_loaded" ? 1 : 0;
    // Two starts in one frame still leave a single game_loaded entry.
    EXPECT_EQ(loaded, c.starts > 0 ? 1u : 0u) << c.name;
    // One more frame lets this case's entries age out, so the next case does not count an old
    // game_loaded.
    StepFrame();
  }
  ReleaseLevelWorld();
}

TEST_F(GameFrameTest, ALevelStartGrantsALifeAndReloadsTheWorldInItsOrder) {
  FakeBattle battle;
  // With one player the second player's lives stay at 3. Level 0 also clears the help counts and
  // turns the helpers on, while level 1 leaves both alone.
  const struct {
    int level, twoPlayers, lives2After;
    bool helpReset;
  } cases[] = {{0, 0, 3, true}, {1, 1, 4, false}};
  for (const auto& c : cases) {
    Config.TwoPlayers = c.twoPlayers;
    Config.Helpers = 0;
    Player1Lives = Player2Lives = 3;
    HelpShownCounts[5] = 2;
    CurrentLevel = c.level;
    // Kept only to compare addresses; the level start replaces the sprite, so this pointer must
    // not be followed afterwards.
    CNSprite2D* oldBeam = Player1BeamSprite.get();
    battle.levelSteps.clear();
    // Leftovers of an earlier level, which the start has to clear.
    Player1RespawnTimer = Player2RespawnTimer = 1.5f;
    Player1ShipState = Player2ShipState = 4;
    game_.StartLevel(c.level);
    EXPECT_EQ(Player1Lives, 4);
    EXPECT_EQ(Player2Lives, c.lives2After);
    // Comparing the whole list checks the order and also that no further step was logged.
    EXPECT_EQ(battle.levelSteps,
              (std::vector<std::string>{"bonus.txt", "layers.txt", "init", "level " + std::to_string(c.level)}));
    EXPECT_FALSE(ShipDefinitions.empty()) << "ships.txt was read";
    EXPECT_FALSE(WeaponTypes.empty()) << "weapons.txt was read";
    EXPECT_FALSE(WaveTypes.empty()) << "waves.txt was read";
    EXPECT_EQ(HelpShownCounts[5], c.helpReset ? 0 : 2);
    EXPECT_EQ(Config.Helpers, c.helpReset ? 1 : 0);
    EXPECT_NE(Player1BeamSprite, nullptr);
    EXPECT_NE(Player1BeamSprite.get(), oldBeam);
    // Both ships fly in afresh: no respawn countdown or state of the last level is left.
    EXPECT_EQ(std::vector<float>({Player1RespawnTimer, Player2RespawnTimer}), std::vector<float>({0.0f, 0.0f}));
    EXPECT_EQ(std::vector<int>({Player1ShipState, Player2ShipState}), std::vector<int>({0, 0}));
  }
  const struct {
    int level;
    const char* track;
  } tracks[] = {{0, "dromelka.mp3"}, {4, "dromelka.mp3"}, {5, "qiv.mp3"}, {10, "ry2.mp3"}, {11, "oq.mp3"}};
  for (const auto& t : tracks) EXPECT_STREQ(LevelTrack(t.level), t.track) << t.level;
  // Numbers outside the level range give null, so a caller must check before using the name.
  EXPECT_EQ(LevelTrack(12), nullptr);
  EXPECT_EQ(LevelTrack(-1), nullptr);
  ReleaseLevelWorld();
  EXPECT_EQ(Player1BeamSprite, nullptr);
  EXPECT_TRUE(WaveSplines.empty());
}

TEST_F(GameFrameTest, ASpawnedShipStartsFlyingInAtTheFrameEnd) {
  struct Case {
    int twoPlayers;
    std::int32_t p1, p2;
    std::int32_t p1After, p2After;
  };
  // State 0 becomes 1 only for a player who takes part, so the second ship stays at 0 in a
  // one-player game. Any other state is left as it was.
  const Case cases[] = {{0, 0, 0, 1, 0}, {1, 0, 0, 1, 1}, {1, 4, 3, 4, 3}, {0, 2, 0, 2, 0}};
  for (const Case& c : cases) {
    Config.TwoPlayers = c.twoPlayers;
    Player1ShipState = c.p1;
    Player2ShipState = c.p2;
    StepFrame();
    EXPECT_EQ(Player1ShipState, c.p1After) << c.twoPlayers << c.p1 << c.p2;
    EXPECT_EQ(Player2ShipState, c.p2After) << c.twoPlayers << c.p1 << c.p2;
  }
}

TEST_F(GameFrameTest, AnInactiveFrameChangesOnlyTheTimer) {
  const std::vector<int> values = Sequence(7, 1);
  ScreenShake = 0.5f;
  CommandManager.Post("sound_casher", "boom", "", 0);
  Window("focus-lost");
  platform::SeedRand(7);
  EXPECT_EQ(StepFrame(0.25), S_OK);
  EXPECT_EQ(AppActive, 0);
  EXPECT_FLOAT_EQ(DeltaTime, 0.25f);
  EXPECT_EQ(ScreenShake, 0.5f);
  // An active frame would have moved this to 1, so the work at the frame's end was skipped as
  // well.
  EXPECT_EQ(Player1ShipState, 0);
  EXPECT_EQ(CommandManager.Get("sound_casher")->size(), 1u);
  // Getting the first value of the seed shows that the frame drew no random numbers.
  EXPECT_EQ(platform::Rand(), values[0]);
}

TEST_F(GameFrameTest, AFailingEntityEndsTheFrameWithItsResultBeforeTheAgeing) {
  // The particular error code lets the test tell the entity's own result from a general failure.
  game_.Entities.push_back(std::make_unique<ScriptedEntity>(E_INVALIDARG));
  CommandManager.Post("sound_casher", "boom", "", 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(StepFrame(), E_INVALIDARG);
  const std::string report = testing::internal::GetCapturedStderr();
  // The error is reported on its way up by both the application's frame and the game's.
  EXPECT_NE(report.find("DXError if NAPP on line"), std::string::npos) << report;
  EXPECT_NE(report.find("DXError if GAME on line"), std::string::npos) << report;
  // The entry is still there because the frame returned before ageing the channels.
  EXPECT_EQ(CommandManager.Get("sound_casher")->size(), 1u);
  EXPECT_EQ(Player1ShipState, 0);
}

// Does not use the fixture, whose setup demands a successful startup. The file has to be gone
// before Init runs.
TEST(GameStartup, AFailedApplicationStartupStopsTheGamesStartup) {
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  std::filesystem::remove(folder.Path() / "Data" / "zevlin.str");
  harness::RunEnvironment environment(folder.Path());
  WorldPaused = 0;
  Game game;
  testing::internal::CaptureStderr();
  EXPECT_EQ(game.Init(nullptr, "Skyvarre"), E_FAIL);
  const std::string messages = testing::internal::GetCapturedStderr();
  // The inner cause comes first and the game's own message after it; earlier output is allowed.
  EXPECT_TRUE(messages.ends_with("Can't load strings\nCan't init application\n")) << messages;
  // A completed startup would have left 1 here, so the game stopped before pausing the world.
  EXPECT_EQ(WorldPaused, 0);
}
