// The automated pilot for balance: short runs of real levels, and the table's child processes.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Config.h"
#include "game/world/Bullets.h"
#include "game/world/NShip.h"
#include "game/world/PlayerShipStates.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"
#include "tests/balance/SteeredRun.h"
#include "tools/balance/Hands.h"
#include "tools/balance/LevelRun.h"
#include "tools/balance/Pilot.h"
#include "tools/balance/Table.h"
#include "tools/harness/LevelPlay.h"

namespace {
// Level 0 opens help pages that hold the world: the pilot closes them, then shoots what comes
// without losing its ship. Its first scouts come in at a slant: the first falls some 10 s in.
TEST(BalancePilot, ClosesTheHelpPagesAndScoresInLevelZero) {
  balance::RunLimits limits;
  limits.maxSeconds = 12.0;
  const balance::RunRow row = balance::PlayLevel(SKYVARRE_GAME_DATA_DIR, {0, 0, false}, limits);
  EXPECT_EQ(row.outcome, balance::Outcome::TimeUp);
  EXPECT_NEAR(row.seconds, 12.0, 0.05);
  EXPECT_GT(row.score, 0);
  EXPECT_EQ(balance::TotalDeaths(row), 0);
}

// Two players at superman: both pilots fly, the mouse one and the keyboard one. The seed keeps the
// run the same whatever ran before it in this process; level 3's first kills come some 10 s in.
TEST(BalancePilot, TwoPilotsPlayASupermanLevel) {
  balance::RunLimits limits;
  limits.maxSeconds = 12.0;
  limits.seed = 1;
  const balance::RunRow row = balance::PlayLevel(SKYVARRE_GAME_DATA_DIR, {3, 3, true}, limits);
  EXPECT_EQ(row.outcome, balance::Outcome::TimeUp);
  EXPECT_GT(row.score, 0);
  EXPECT_LE(balance::TotalDeaths(row), 1);
  EXPECT_NE(balance::FormatRow(row).find(" superman "), std::string::npos);
}

// The pilot chooses its point from the first frame on, while its ship flies in and shows its
// arrival. The game reads the mouse only once the ship is under control, so a move made before
// is lost: the ship must still reach the point.
TEST(BalancePilot, TheMouseShipReachesAPointChosenWhileItFliesIn) {
  const Vector2 point{120.0f, 90.0f};
  harness::EventInjector injector;
  balance::MouseHand mouse(injector);
  int controlledFrames = 0;
  Vector2 end{};
  balance_test::RunSteered({1, 0, false}, "Helpers 0\n", [&] {
    if (Player1Ship == nullptr) return true;
    if (Player1ShipState == kControl && ++controlledFrames > 120) {
      end = Player1Ship->position;
      return false;
    }
    mouse.Act({point, false}, Player1Ship->position, Player1ShipState, balance_test::kDt);
    return true;
  });
  ASSERT_GT(controlledFrames, 120);
  // Within a step of the arrows' full speed, by which the mouse hand moves the ship too.
  EXPECT_LT(Vec2Length(end - point), 5.0f) << "the ship stayed at " << end.x << "," << end.y;
}

// The pilot's ship, once under control in a real level, heads far to the right at its full speed;
// a fast bullet flies up across that way. Between two looks of the pilot the ship goes a reach
// and more, the bullet more still: it must see the bullet where they cross, not only where each
// is at a look.
TEST(BalancePilot, ABulletThatCrossesTheWayBetweenTwoLooksIsADanger) {
  constexpr float kBulletSpeed = 900.0f;
  constexpr float kCrossingX = 14.0f;  // from the ship, where the bullet crosses its way
  struct Case {
    const char* name;
    float lateBy;  // seconds the bullet crosses after the ship is there
    bool danger;
  };
  const Case cases[] = {{"crossing as the ship gets there", 0.0f, true},
                        {"crossing well after the ship has passed", 0.15f, false}};
  std::vector<std::pair<const Case*, float>> dangers;
  balance_test::RunSteered({1, 0, false}, "Helpers 0\n", [&] {
    if (Player1Ship == nullptr || Player1ShipState != kControl) return true;
    const CNShip& ship = *Player1Ship;
    std::vector<Bullet> bullets;
    bullets.swap(EnemyBullets);
    ShipList enemies;
    enemies.swap(EnemyShips);
    for (const Case& c : cases) {
      const float crossingTime = kCrossingX / ship.speed + c.lateBy;
      Bullet bullet;
      bullet.position = ship.position + Vector2{kCrossingX, kBulletSpeed * crossingTime};
      bullet.direction = {0.0f, -1.0f};
      bullet.speed = kBulletSpeed;
      EXPECT_LT(bullet.position.y, static_cast<float>(Config.ScreenHeight)) << c.name << ": the pilot sees only the screen";
      EnemyBullets = {bullet};
      dangers.emplace_back(&c, balance::WayDanger(ship, ship.position + Vector2{112.0f, 0.0f}));
    }
    EnemyBullets.swap(bullets);
    EnemyShips.swap(enemies);
    return false;
  });
  ASSERT_EQ(dangers.size(), std::size(cases));
  for (const auto& [c, danger] : dangers) EXPECT_EQ(danger > 0.0f, c->danger) << c->name << ": " << danger;
}

// Two pilots on one screen play as partners: of two enemies ahead each faces the one on its side,
// even when both ships are nearer the other one; a rocket that bullets fly through is not one to
// share. The ships and two of the level's first enemies are put in place for one look and put
// back; the other enemies wait off the screen, and nothing fires (no hand holds a button).
TEST(BalancePilot, PartnersFaceDifferentEnemies) {
  struct Case {
    const char* name;
    Vector2 ship1, ship2;
    Vector2 enemy1, enemy2;
    bool secondIsRocket;
    bool ship1Rises, ship2Rises;  // whether each pilot heads up (else down)
  };
  const Case cases[] = {
      {"on one spot, enemies above and below", {128, 240}, {128, 240}, {450, 140}, {450, 340}, false, true, false},
      {"apart, both nearer the lower enemy", {128, 200}, {128, 300}, {380, 330}, {600, 110}, false, true, false},
      {"apart, the upper one a rocket", {128, 200}, {128, 300}, {380, 330}, {600, 110}, true, false, false},
  };
  const Vector2 offScreen{-1000.0f, -1000.0f};
  std::vector<std::pair<const Case*, std::pair<float, float>>> rises;  // how far each pilot heads up
  balance_test::RunSteered({1, 0, true}, "Helpers 0\n", [&] {
    if (Player1Ship == nullptr || Player2Ship == nullptr || !IsUnderControl(Player1ShipState) ||
        !IsUnderControl(Player2ShipState) || EnemyShips.size() < 2) {
      return true;
    }
    std::vector<std::tuple<Vector2, float, bool>> kept;
    for (const auto& enemy : EnemyShips) kept.emplace_back(enemy->position, enemy->speed, enemy->launched);
    const Vector2 ship1 = Player1Ship->position, ship2 = Player2Ship->position;
    std::vector<Bullet> bullets;
    bullets.swap(EnemyBullets);
    for (const Case& c : cases) {
      for (const auto& enemy : EnemyShips) {
        enemy->position = offScreen;
        enemy->speed = 0.0f;
      }
      EnemyShips[0]->position = c.enemy1;
      EnemyShips[1]->position = c.enemy2;
      EnemyShips[1]->launched = c.secondIsRocket;
      Player1Ship->position = c.ship1;
      Player2Ship->position = c.ship2;
      const auto choice1 = balance::ChoosePilotMove(*Player1Ship, 0, {Player2Ship.get(), true});
      const auto choice2 = balance::ChoosePilotMove(*Player2Ship, 0, {Player1Ship.get(), false});
      rises.push_back({&c, {c.ship1.y - choice1.target.y, c.ship2.y - choice2.target.y}});
    }
    EnemyBullets.swap(bullets);
    for (std::size_t i = 0; i < kept.size(); ++i) {
      std::tie(EnemyShips[i]->position, EnemyShips[i]->speed, EnemyShips[i]->launched) = kept[i];
    }
    Player1Ship->position = ship1;
    Player2Ship->position = ship2;
    return false;
  });
  ASSERT_EQ(rises.size(), std::size(cases));
  for (const auto& [c, rise] : rises) {
    EXPECT_EQ(rise.first > 0.0f, c->ship1Rises) << c->name << ": player 1's pilot heads " << rise.first << " up";
    EXPECT_EQ(rise.second > 0.0f, c->ship2Rises) << c->name << ": player 2's pilot heads " << rise.second << " up";
  }
}

TEST(BalanceTable, EveryLevelAtNoviceAndSupermanWithOneAndTwoPlayers) {
  const std::vector<harness::LevelStart> runs = balance::TableRuns();
  ASSERT_EQ(runs.size(), 44u);
  EXPECT_EQ(runs.front().level, 0);
  EXPECT_EQ(runs.back().level, 10);
  EXPECT_EQ(runs.back().difficulty, 3);
  EXPECT_TRUE(runs.back().twoPlayers);
}

// Children run several at a time; their rows come back in the order of the starts, a failed one
// marked.
TEST(BalanceTable, ChildRowsComeBackInOrderAndFailuresSaySo) {
  const std::vector<std::vector<std::string>> starts{balance::StartArguments({4, 0, false}),
                                                     balance::StartArguments({7, 3, true}),
                                                     balance::StartArguments({9, 0, false})};
  const auto echoed = balance::RunInChildren("/bin/echo", {"row"}, starts, 2);
  ASSERT_EQ(echoed.size(), 3u);
  EXPECT_EQ(echoed[0], "row --level 4 --difficulty 0");
  EXPECT_EQ(echoed[1], "row --level 7 --difficulty 3 --two-players");
  EXPECT_EQ(echoed[2], "row --level 9 --difficulty 0");
  const auto failed = balance::RunInChildren("/bin/false", {}, {balance::StartArguments({1, 0, false})}, 1);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("failed"), std::string::npos);
  const auto missing = balance::RunInChildren("/nonexistent/balance", {}, {{"--level", "1"}}, 1);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("cannot start"), std::string::npos);
}
}  // namespace
