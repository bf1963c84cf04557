// What a level start makes follows the level's data: the ships its waves send and what follows
// them, their windows, the shots of their guns, and the windows of the pools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/LevelBudget.h"
#include "game/world/WeaponTypes.h"
#include "tests/battle/BattleFixture.h"

namespace {
using battletest::BattleTest;

constexpr std::int32_t kGun = 1;        // 512 px/s every 0.5 s: 1024.5 px of flight on 640x480, 6 shots
constexpr std::int32_t kLauncher = 2;   // a rocket every second: 2.26 s to cross, 4 rockets
constexpr std::int32_t kFighter = 20;   // one gun, an engine of two frames
constexpr std::int32_t kCarrier = 61;   // launches rockets
constexpr std::int32_t kRocket = 21;
constexpr std::int32_t kCruiser = 40;   // stages 40, 41, 42

void DefineShip(std::int32_t type, std::vector<std::int32_t> weapons, int engineFrames) {
  ShipDefinition& definition = ShipDefinitions[type];
  definition.type = type;
  definition.life = 10.0f;
  for (std::int32_t weapon : weapons) definition.weapons.push_back({weapon, Vector2{}, Vector2{-1.0f, 0.0f}});
  if (engineFrames > 0) definition.engines.push_back({1, Vector2{}, 0.1f, engineFrames});
}

class LevelBudgetTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    LoadBonusTypes("bonus.txt");
    WeaponType gun;
    gun.bulletSpeed = 512.0f;
    gun.firePeriod = 0.5f;
    gun.muzzleType = 3;
    gun.muzzleFrameCount = 1;
    WeaponTypes[kGun] = gun;
    WeaponType launcher;
    launcher.firePeriod = 1.0f;
    launcher.launchedShipType = kRocket;
    WeaponTypes[kLauncher] = launcher;
    DefineShip(ship_type::kPlayer1Base, {kGun}, 0);
    DefineShip(kFighter, {kGun}, 2);
    DefineShip(kCarrier, {kLauncher}, 0);
    DefineShip(kRocket, {}, 2);
    for (std::int32_t stage = kCruiser; stage <= kCruiser + 2; ++stage) DefineShip(stage, {}, 0);
  }

  LevelBudget Count(const std::vector<WaveEvent>& events, float bonusCap) {
    return CountLevelBudget(events, bonusCap, screen->GetExplosions(), screen->GetWrecks());
  }
};

WaveEvent Wave(std::int32_t shipType, std::int32_t ships) { return WaveEvent{0.0f, 1, ships, 1.0f, shipType}; }

TEST_F(LevelBudgetTest, CountsTheShipsOfTheWavesTheirStagesAndTheirRockets) {
  const LevelBudget budget = Count({Wave(kFighter, 5), Wave(kFighter, 2), Wave(kCarrier, 2), Wave(kCruiser, 1),
                                    Wave(99, 4)},  // a type ships.txt lacks makes none
                                   0.0f);
  const std::map<std::int32_t, std::size_t> enemies{
      {kFighter, 7}, {kCarrier, 2}, {kRocket, 2 * 4}, {kCruiser, 1}, {kCruiser + 1, 1}, {kCruiser + 2, 1}};
  EXPECT_EQ(budget.enemies, enemies);
  EXPECT_EQ(budget.playerShips, (std::map<std::int32_t, std::size_t>{{ship_type::kPlayer1Base, 1}}));
  EXPECT_EQ(budget.enemyBullets, 7u * 6u);
  // The player's form fires, and the shots of the form before it fly on.
  EXPECT_EQ(budget.playerBullets, 2u * 6u);
}

TEST_F(LevelBudgetTest, CountsTheWindowsOfTheShipsAndOfThePools) {
  const LevelBudget budget = Count({Wave(kFighter, 3), Wave(kCarrier, 1)}, 2.0f);
  const auto windows = [&](const std::string& name) {
    const auto found = budget.windows.find(name);
    return found == budget.windows.end() ? 0u : found->second;
  };
  EXPECT_EQ(windows("ship20"), 3u);
  EXPECT_EQ(windows("ship21"), 4u);
  // The fighters' and the rockets' engines, each frame; the muzzles of every gun, the player's too.
  EXPECT_EQ(windows("engine1_0"), 3u + 4u);
  EXPECT_EQ(windows("engine1_1"), 3u + 4u);
  EXPECT_EQ(windows("engine1_2"), 0u);
  EXPECT_EQ(windows("engine3_0"), 3u + 1u);
  EXPECT_EQ(windows("bullet1"), 3u * 6u + 2u * 6u);
  // A shield of each kind on the player's ship and its one drone, every frame.
  EXPECT_EQ(windows("shield2_5"), 2u);
  // Every entry of a pool, every frame.
  EXPECT_EQ(windows("boom1_2"), 2u);
  EXPECT_EQ(windows("corpse5_1"), 8u);
  // Bonuses up to the cap, each kind.
  EXPECT_EQ(windows("bonus4_1"), 2u);
  EXPECT_EQ(windows("grav"), 1u);
  EXPECT_EQ(windows("grav_2"), 0u);
}

}  // namespace
