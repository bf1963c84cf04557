// The ship world of one frame: deaths with their score and drops, multi-stage ships, respawns,
// game over, the step back of a lost player's form and ship-type changes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/NCommandManager.h"
#include "game/world/PlayerShips.h"
#include "tests/world/WorldFixture.h"

namespace {

using ShipListTest = WorldTest;

// The score is 4 × 12.5 = 50 even for the ship shot down to -2. A bonus needs more than an
// explosion: the ship at x 1100 and the launched one explode and score but drop nothing, and the
// one at x -250 goes without explosion, wreck, score or bonus.
TEST_F(ShipListTest, ADeadEnemyExplodesScoresAndMayDropABonus) {
  const struct {
    const char* name;
    float x;
    bool launched;
    float life;  // at its death; the score is 4 times the maximum whatever it is
    int booms, scoreGain, drops;
  } cases[] = {
      {"on screen", 500, false, 12.5f, 1, 50, 1},
      {"shot down", 500, false, -2.0f, 1, 50, 1},
      {"beyond x 1024", 1100, false, 0.0f, 1, 50, 0},
      {"launched", 500, true, 12.5f, 1, 50, 0},
      {"left the screen", -250, false, 12.5f, 0, 0, 0},
  };
  ShipDefinition& definition = DefineShip(1, 12.5f, 0, 10);
  definition.explosionType = 4;
  definition.corpseType = 6;
  for (const auto& c : cases) {
    // These lists keep growing across updates, so every case empties them first. battle.helpPages
    // is not emptied, which is what lets the check after the loop see that five deaths opened page
    // 0 a single time.
    battle.booms.clear();
    battle.corpses.clear();
    battle.bonusDrops.clear();
    // A start of 100 instead of 0 shows that a death adds to the score and does not overwrite it.
    Score = 100;
    CNShip* ship = Enemy(1, {c.x, 200});
    ship->launched = c.launched;
    ship->life = c.life;
    // Setting dead by hand skips the ship's own damage code, and a step of zero time leaves it in
    // place, so just the clean-up is tested. The pointer must not be used after UpdateShips, which
    // takes the ship out of EnemyShips.
    ship->dead = true;
    UpdateShips(0.0f);
    EXPECT_TRUE(EnemyShips.empty()) << c.name;
    EXPECT_EQ(battle.booms.size(), static_cast<std::size_t>(c.booms)) << c.name;
    EXPECT_EQ(battle.corpses.size(), static_cast<std::size_t>(c.booms)) << c.name;
    EXPECT_EQ(Score - 100, c.scoreGain) << c.name;
    EXPECT_EQ(battle.bonusDrops.size(), static_cast<std::size_t>(c.drops)) << c.name;
    if (c.booms == 1) {
      EXPECT_EQ(battle.booms[0].type, 4) << c.name;
      EXPECT_EQ(battle.corpses[0].type, 6) << c.name;
    }
  }
  EXPECT_EQ(battle.helpPages, std::vector<int>{0}) << "help page 0 opens once";
}

// Leaving the screen takes three updates. The first moves the ship by 100 × 0.1 = 10, from -195 to
// -205, and sets its life to -100; the second turns the spent life into the dead flag; the third
// removes it, with no explosion because it is off the screen.
TEST_F(ShipListTest, AShipPastTheLeftEdgeDiesInItsNextUpdate) {
  DefineShip(1, 10, 100, 10);
  CNShip* ship = Enemy(1, {-195, 200});
  UpdateShips(0.1f);
  EXPECT_EQ(ship->life, -100.0f);
  EXPECT_FALSE(ship->dead);
  UpdateShips(0.1f);
  EXPECT_TRUE(ship->dead);
  UpdateShips(0.1f);
  EXPECT_TRUE(EnemyShips.empty());
  EXPECT_TRUE(battle.booms.empty());
}

// The next stage takes the old ship's slot in EnemyShips, so the order of the list holds. It keeps
// the place, direction, movement mode and screen fraction of the old ship but starts with the full
// life of its own type.
TEST_F(ShipListTest, AMultiStageShipIsReplacedInPlaceByItsNextStage) {
  for (int type : {22, 23, 24}) DefineShip(type, 40, 30, 20);
  DefineShip(1);
  // The neighbours on either side prove the replacement happens at index 1: an erase followed by a
  // push to the end would move the third ship to index 1.
  CNShip* before = Enemy(1, {900, 100});
  CNShip* boss = Enemy(22, {600, 240});
  CNShip* after = Enemy(1, {900, 300});
  boss->direction = {0, 1};
  boss->movementMode = 8;
  boss->screenFraction = 0.6f;
  boss->dead = true;
  UpdateShips(0.0f);
  ASSERT_EQ(EnemyShips.size(), 3u);
  EXPECT_EQ(EnemyShips[0].get(), before);
  EXPECT_EQ(EnemyShips[2].get(), after);
  // The stage has to be fetched from the list again, because boss points to a ship that has been
  // replaced.
  CNShip* stage = EnemyShips[1].get();
  EXPECT_EQ(stage->type, 23);
  EXPECT_EQ(stage->life, 40.0f);
  EXPECT_EQ(stage->position.x, 600.0f);
  EXPECT_EQ(stage->direction.y, 1.0f);
  EXPECT_EQ(stage->movementMode, 8);
  EXPECT_EQ(stage->screenFraction, 0.6f);
  EXPECT_EQ(battle.booms.size(), 1u);
  // A stage that left the screen is replaced all the same, without an explosion; the last one ends.
  stage->position.x = -300.0f;
  stage->dead = true;
  UpdateShips(0.0f);
  EXPECT_EQ(EnemyShips[1]->type, 24);
  // Type 24 has no next stage, so its slot is removed and two ships remain. It took over x -300
  // from the stage before it, which is why its end adds no explosion either and the count stays at
  // 1.
  EnemyShips[1]->dead = true;
  UpdateShips(0.0f);
  EXPECT_EQ(EnemyShips.size(), 2u);
  EXPECT_EQ(battle.booms.size(), 1u);
}

// Forms step back along a tree, not by subtracting one: 13 falls to 10, then 8, 7 and 0, while 12
// goes by 9 and 7, and 11 by 6. Player 2's types 50 to 57 mirror 6 to 13 with base form 46 in
// place of 0. Types 3 to 5 and 47 to 49 fall to the base form, and 20 and 60 come back unchanged.
TEST_F(ShipListTest, ALostShipStepsItsFormBackOneUpgrade) {
  const struct {
    int type, form;
  } player1[] = {{6, 0}, {7, 0}, {8, 7}, {9, 7}, {10, 8}, {11, 6}, {12, 9}, {13, 10}, {0, 0}, {20, 20},
                 {3, 0}, {4, 0}, {5, 0}},
    player2[] = {{50, 46}, {51, 46}, {52, 51}, {53, 51}, {54, 52}, {55, 50}, {56, 53}, {57, 54}, {46, 46},
                 {47, 46}, {48, 46}, {49, 46}, {60, 60}};
  for (const auto& c : player1) EXPECT_EQ(Player1FormAfterDeath(c.type), c.form) << c.type;
  for (const auto& c : player2) EXPECT_EQ(Player2FormAfterDeath(c.type), c.form) << c.type;
}

// The loss and the return are separate steps. The form steps back at once (12 to 9) and the drones
// go with the ship, but the life is spent when the new ship appears, so Player1Lives goes from 2
// to 1 at the end of the wait.
TEST_F(ShipListTest, ALostPlayerShipTakesItsDronesAndComesBackAfterTwoSeconds) {
  DefineShip(12, 100, 0, 15).explosionType = 9;
  DefineShip(3, 100, 300, 15);
  DefineShip(14, 10, 2, 5).explosionType = 2;
  CNShip* ship = CreateShip(12, 1, false, false);
  ship->position = {300, 200};
  CreateShip(14, 1, true, false);
  CreateShip(14, 1, true, false);
  Player1Lives = 2;
  // A loss adds 0.3 to the shake, as the next test shows with 0.2 becoming 0.5. Here 0.9 + 0.3
  // would be 1.2, so the expected 1.0 is the upper limit.
  ScreenShake = 0.9f;
  ship->dead = true;
  UpdateShips(0.0f);
  EXPECT_EQ(Player1Ship, nullptr);
  EXPECT_TRUE(Player1Drones.empty());
  EXPECT_EQ(Player1ShipForm, 9);
  EXPECT_EQ(ScreenShake, 1.0f);
  ASSERT_EQ(battle.booms.size(), 3u);
  // The ship's own explosion, type 9, comes before the two of its drones, which have type 2.
  EXPECT_EQ(battle.booms[0].type, 9);
  EXPECT_EQ(battle.corpses.size(), 1u) << "the drones leave no wrecks";
  EXPECT_EQ(Score, 0);

  // The loss was handled in a step of zero time, so the wait starts at 0 here. Nineteen steps make
  // 1.9 s, still short of the two seconds; the twentieth brings the ship.
  for (int i = 0; i < 19; ++i) UpdateShips(0.1f);
  EXPECT_EQ(Player1Ship, nullptr);
  UpdateShips(0.1f);
  ASSERT_NE(Player1Ship, nullptr);
  EXPECT_EQ(Player1Ship->type, 3);
  // The new ship is not moved in the update that creates it: at speed 300 a step of 0.1 s would
  // have put it at -170. Its shield and blink times are still the full 2 seconds for the same
  // reason.
  EXPECT_EQ(Player1Ship->position.x, -200.0f);
  EXPECT_EQ(Player1Ship->position.y, 160.0f);
  EXPECT_EQ(Player1Ship->direction.x, 1.0f);
  EXPECT_EQ(Player1Ship->shieldKind, 2);
  EXPECT_EQ(Player1Ship->shieldTime, 2.0f);
  EXPECT_EQ(Player1Ship->blinkTime, 2.0f);
  EXPECT_EQ(Player1Lives, 1);
  EXPECT_EQ(battle.livesSet, std::vector<int>{1});
  EXPECT_EQ(battle.bonusResets, 1);
  EXPECT_EQ(Player1ShipState, 0);
}

TEST_F(ShipListTest, ALossShakesTheScreenAndTheNewShipStartsWithTheBeamOff) {
  DefineShip(0, 100, 0, 15);
  DefineShip(3, 100, 300, 15);
  CreateShip(0, 1, false, false)->dead = true;
  ScreenShake = 0.2f;
  UpdateShips(0.0f);
  EXPECT_FLOAT_EQ(ScreenShake, 0.5f);
  Player1Lives = 1;
  Player1FireHeld = 1;
  // 1.95 + 0.1 passes the two seconds in one step. A life must be there to spend and type 3 must
  // be defined, or no ship could come back.
  Player1RespawnTimer = 1.95f;
  UpdateShips(0.1f);
  ASSERT_NE(Player1Ship, nullptr);
  EXPECT_EQ(Player1FireHeld, 0);
}

// The player's ship has to exist, since drones are updated only along with it. The drone's death
// shares the explosion with an enemy's death but neither the score nor help page 0.
TEST_F(ShipListTest, ADroneShotDownOpensNoHelpPageAndScoresNothing) {
  DefineShip(0, 100, 0, 15);
  DefineShip(14, 10, 2, 5);
  CreateShip(0, 1, false, false);
  CreateShip(14, 1, true, false)->dead = true;
  UpdateShips(0.0f);
  EXPECT_TRUE(Player1Drones.empty());
  EXPECT_EQ(battle.booms.size(), 1u);
  EXPECT_TRUE(battle.helpPages.empty());
  EXPECT_EQ(Score, 0);
}

// The last stage of a chain is missing from the map, so 24, 27, 30, 32, 42 and 60 expect -1 like
// every ordinary type. Running over 0 to 70 also catches a type that gains a next stage by
// mistake.
TEST_F(ShipListTest, EveryMultiStageShipHasItsChainOfStages) {
  const std::map<int, int> next = {{22, 23}, {23, 24}, {25, 26}, {26, 27}, {28, 29}, {29, 30},
                                   {31, 32}, {40, 41}, {41, 42}, {58, 59}, {59, 60}};
  for (int type = 0; type <= 70; ++type) {
    DefineShip(type);
    const CNShip ship(type, false);
    const auto found = next.find(type);
    EXPECT_EQ(GetNextStageShipType(ship), found == next.end() ? -1 : found->second) << type;
  }
}

// Counts the end_game commands waiting under change_game_mode. Get gives null when there is no
// such list, which counts as no post.
int GameOverPosts() {
  const std::vector<Command>* commands = CommandManager.Get("change_game_mode");
  if (commands == nullptr) return 0;
  int count = 0;
  for (const Command& c : *commands) count += c.command == "end_game" ? 1 : 0;
  return count;
}

TEST_F(ShipListTest, TheGameEndsWhenNoPlayerCanGoOn) {
  DefineShip(46, 100, 0, 15);
  const struct {
    const char* name;
    bool twoPlayers;
    bool player2Ship;
    int player2Lives;
    int posts;
  } cases[] = {
      {"one player out of lives", false, false, 0, 1},
      {"player 2 still flying", true, true, 0, 0},
      {"player 2 still has lives", true, false, 2, 0},
      {"both out", true, false, 0, 2},
  };
  for (const auto& c : cases) {
    // Commands posted by the case before must be gone, or they would be counted again: the second
    // case expects 0 right after one that posted.
    CommandManager.Update();
    CommandManager.Update();
    Config.TwoPlayers = c.twoPlayers ? 1 : 0;
    Player1Lives = 0;
    Player2Lives = c.player2Lives;
    // Both timers stand just short of two seconds, so the single step of 0.1 s below reaches the
    // decision between a respawn and the end of the game.
    Player1RespawnTimer = Player2RespawnTimer = 1.95f;
    DeleteAllShips();
    if (c.player2Ship) CreateShip(46, 2, false, false)->position = {300, 300};
    // Player 2's respawn would spend a life: only its waiting counts here.
    if (c.player2Lives > 0) Player2RespawnTimer = 0.0f;
    UpdateShips(0.1f);
    EXPECT_EQ(GameOverPosts(), c.posts) << c.name;
    if (c.posts > 0) {
      EXPECT_EQ(Player1RespawnTimer, 0.0f) << c.name;
      // The front end ends the game and shows the menus again from these three.
      std::vector<std::string> posted;
      for (const Command& command : *CommandManager.Get("change_game_mode")) {
        posted.push_back(command.command + " " + command.parameter + " " + std::to_string(command.ttl));
      }
      // With both players out the commands are posted once for each player, so the list is longer
      // than three; the first set is enough to check the order.
      posted.resize(3);
      EXPECT_EQ(posted, (std::vector<std::string>{"end_game  0", "game_on 1 0", "in_game 1 0"})) << c.name;
    }
  }
}

// A launched ship waits in PendingShips while EnemyShips is walked, because adding to a vector
// during the walk could invalidate it. It joins behind the ships already there, and its first
// move, 100 × 0.1 = 10, comes one update later.
TEST_F(ShipListTest, ShipsLaunchedDuringTheEnemyUpdateJoinAfterIt) {
  DefineShip(1, 10, 0, 10);
  DefineShip(21, 10, 100, 5);
  CNShip* launcher = Enemy(1, {600, 200});
  CNShip* rocket = CreateShip(21, 0, false, true);
  rocket->position = {500, 200};
  rocket->movementMode = 0;
  UpdateShips(0.1f);
  ASSERT_EQ(EnemyShips.size(), 2u);
  EXPECT_EQ(EnemyShips[0].get(), launcher);
  EXPECT_EQ(EnemyShips[1].get(), rocket);
  EXPECT_TRUE(PendingShips.empty());
  EXPECT_EQ(rocket->position.x, 500.0f) << "first moved in the next frame";
  UpdateShips(0.1f);
  EXPECT_EQ(rocket->position.x, 490.0f);
}

// A player-side shield runs through its six pictures at ten a second while it is up; an enemy's
// shield and a lowered one stand still.
TEST_F(ShipListTest, AShieldAnimatesTenPicturesASecondOnlyOnAShieldedPlayerSideShip) {
  enum class Who { kPlayer, kDrone, kEnemy };
  const struct {
    const char* name;
    Who who;
    bool shielded;
    int pictures;  // advanced in 3 s
  } cases[] = {
      {"player 1's ship", Who::kPlayer, true, 30},
      {"player 1's ship without a shield", Who::kPlayer, false, 0},
      {"a drone", Who::kDrone, true, 30},
      {"an enemy", Who::kEnemy, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DefineShip(0, 100, 0, 10);
    DefineShip(1, 100, 0, 10);
    DefineShip(14, 100, 0, 10);
    // Player 1's ship is made in every case, because a drone without it would not be updated and
    // its shield would stand still.
    CNShip* player = CreateShip(0, 1, false, false);
    player->position = {300, 200};
    CNShip* ship = c.who == Who::kPlayer ? player
                   : c.who == Who::kDrone ? CreateShip(14, 1, true, false)
                                          : Enemy(1, {600, 200});
    // 100 seconds outlast the 3 seconds measured, so the shield cannot run out during the count.
    if (c.shielded) ship->SetShield(0, 100.0f);
    const CNSprite2D& shield = ship->shieldSprite;
    // Steps of 1/64 s add up exactly; a picture that advances shows from the update after.
    constexpr int kSteps = 3 * 64;
    int pictures = 0;
    for (int i = 0; i < kSteps; ++i) {
      const int before = shield.frame;
      UpdateShips(1.0f / 64.0f);
      // Adding 6 before the remainder handles the wrap: from picture 5 to 0 gives (0 - 5 + 6) % 6
      // = 1. A step is much shorter than the tenth of a second a picture lasts, so no step can
      // skip a whole round.
      pictures += (shield.frame - before + 6) % 6;
    }
    EXPECT_NEAR(pictures, c.pictures, 1);
    ResetWorld();
  }
}

// The change puts a new ship in Player1Ship and copies selected values over. Life stays at 3 while
// maxLife becomes the 120 of type 9, and the direction is not copied: it is back at the -1 of a
// new ship. The old pointer is of no use afterwards.
TEST_F(ShipListTest, AShipTypeChangeKeepsPlaceLifeShieldAndBlink) {
  DefineShip(0, 100, 250, 15);
  DefineShip(9, 120, 250, 16);
  CNShip* ship = CreateShip(0, 1, false, false);
  ship->position = {210, 130};
  ship->life = 3.0f;
  ship->SetShield(0, 4.2f);
  ship->blinkTime = 0.1f;
  ship->direction = {1, 0};
  ChangePlayer1ShipType(9);
  ASSERT_NE(Player1Ship, nullptr);
  EXPECT_EQ(Player1Ship->type, 9);
  EXPECT_EQ(Player1Ship->position.x, 210.0f);
  EXPECT_EQ(Player1Ship->life, 3.0f);
  EXPECT_EQ(Player1Ship->maxLife, 120.0f);
  EXPECT_EQ(Player1Ship->shieldKind, 0);
  EXPECT_EQ(Player1Ship->shieldTime, 4.2f);
  EXPECT_EQ(Player1Ship->blinkTime, 0.1f);
  EXPECT_TRUE(Player1Ship->blinkOn);
  EXPECT_EQ(Player1Ship->direction.x, -1.0f);
  // A type the table lacks changes nothing.
  testing::internal::CaptureStderr();
  ChangePlayer1ShipType(77);
  // Ends the capture begun above; the text itself is not checked, only kept out of the test's
  // output.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Player1Ship->type, 9);
}

// Without a ship of player 1 the drone's angle stays at 0. With one, its speed acts as a turning
// rate: 2.0 × 0.1 s = 0.2.
TEST_F(ShipListTest, DronesAreUpdatedOnlyWithTheirPlayersShip) {
  DefineShip(0, 100, 0, 15);
  DefineShip(14, 10, 2.0f, 5);
  CNShip* drone = CreateShip(14, 1, true, false);
  drone->SetOrbit(true, 27.0f, 0.0f);
  UpdateShips(0.1f);
  EXPECT_EQ(drone->orbitAngle, 0.0f);
  CreateShip(0, 1, false, false);
  UpdateShips(0.1f);
  EXPECT_FLOAT_EQ(drone->orbitAngle, 0.2f);
}

}  // namespace
