// Enemy waves: their schedule, where their ships appear, the bounded spawn draw, mode 16's aim and
// the boss help page; the enemy group entity.
#include <gtest/gtest.h>

#include "game/world/NEnemyGroup.h"
#include "game/world/NEnemyWave.h"
#include "tests/world/WorldFixture.h"

namespace {

class WaveTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The last argument is the radius. Two radii of 20 make the 40 pixels behind the limits 680,
    // -40 and 520 used below.
    DefineShip(1, 10, 0, 20);
  }
  // Registers the type under its id before building the wave, because the constructor already
  // looks for it and reports a missing one. An earlier type with the same id is replaced.
  static CNEnemyWave MakeWave(const WaveType& type, int count, float interval, int shipType = 1) {
    WaveTypes[type.id] = type;
    CNEnemyWave wave(type.id);
    wave.count = count;
    wave.interval = interval;
    wave.shipType = shipType;
    return wave;
  }
};

TEST_F(WaveTest, AWaveMakesOneShipPerIntervalAfterTheFirstInterval) {
  WaveType type;
  type.fixedPosition = 1;
  type.min = {700, 100};
  type.movementMode = 4;
  type.acceleration = 12.0f;
  type.screenFraction = 0.5f;
  CNEnemyWave wave = MakeWave(type, 3, 0.5f);
  std::vector<int> spawnUpdates;
  // 25 updates are 2.5 s, while three ships need about 1.5 s. The remaining second would reveal a
  // fourth ship.
  for (int update = 1; update <= 25; ++update) {
    const std::size_t before = EnemyShips.size();
    wave.Update(0.1f);
    if (EnemyShips.size() > before) spawnUpdates.push_back(update);
  }
  // Float sums of 0.1 reach 0.5 in five or six steps.
  ASSERT_EQ(spawnUpdates.size(), 3u);
  EXPECT_GE(spawnUpdates[0], 5);
  EXPECT_LE(spawnUpdates[0], 6);
  EXPECT_EQ(wave.spawned, 3);
  const CNShip* ship = EnemyShips.front().get();
  EXPECT_EQ(ship->position.x, 700.0f);
  EXPECT_EQ(ship->position.y, 100.0f);
  EXPECT_EQ(ship->movementMode, 4);
  EXPECT_EQ(ship->acceleration, 12.0f);
  EXPECT_EQ(ship->screenFraction, 0.5f);
  EXPECT_EQ(ship->direction.x, -1.0f);
}

TEST_F(WaveTest, RandomSpawnPointsLieOffTheScreenByTwoRadii) {
  WaveType type;
  // The rectangle reaches into the forbidden margin on purpose. (670, 100) is only 30 pixels past
  // the right edge and must not come out, while (670, -45) may, since one axis far enough out is
  // sufficient.
  type.min = {660, -50};
  type.max = {760, 530};
  CNEnemyWave wave = MakeWave(type, 200, 0.0f);
  // With an interval of 0 each update makes one ship, however long the step is, so 200 updates
  // make 200 ships.
  for (int i = 0; i < 200; ++i) wave.Update(0.1f);
  ASSERT_EQ(EnemyShips.size(), 200u);
  for (const auto& ship : EnemyShips) {
    const Vector2 p = ship->position;
    EXPECT_TRUE(p.x >= 680.0f || p.y <= -40.0f || p.y >= 520.0f) << p.x << "," << p.y;
    EXPECT_GE(p.x, 660.0f);
    EXPECT_LE(p.x, 760.0f);
  }
}

TEST_F(WaveTest, ARectangleOnTheScreenEndsAtItsNearestEdgeWithAMessage) {
  WaveType type;
  type.id = 5;
  // No point of this rectangle is off the screen, so drawing again can never succeed and the draw
  // must give up. The top edge is 200 to 220 pixels away, the bottom at least 260 and the sides at
  // least 300, hence y = -40.
  type.min = {300, 200};
  type.max = {340, 220};
  CNEnemyWave wave = MakeWave(type, 1, 0.0f);
  testing::internal::CaptureStderr();
  wave.Update(0.1f);
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("waves.txt: wave 5 spawns ships on the screen"), std::string::npos) << messages;
  ASSERT_EQ(EnemyShips.size(), 1u);
  EXPECT_EQ(EnemyShips[0]->position.y, -40.0f) << "the top edge is nearest";
}

TEST_F(WaveTest, AnUnknownWaveTypeRunsItsCourseWithoutShips) {
  // The capture has to start before the constructor runs, as that is where the message is written.
  testing::internal::CaptureStderr();
  CNEnemyWave wave(31);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("waves.txt defines no wave 31"), std::string::npos);
  wave.count = 2;
  wave.interval = 0.1f;
  wave.shipType = 1;
  for (int i = 0; i < 5; ++i) wave.Update(0.1f);
  // The wave still counts its spawns up to count, so it comes to an end although no ship was made.
  EXPECT_EQ(wave.spawned, 2);
  EXPECT_TRUE(EnemyShips.empty());
}

TEST_F(WaveTest, Mode16AimsIntoTheLeftPartOfTheScreen) {
  WaveType type;
  type.movementMode = 16;
  type.screenFraction = 0.5f;
  type.min = {400, -100};
  type.max = {600, -60};
  CNEnemyWave wave = MakeWave(type, 50, 0.0f);
  for (int i = 0; i < 50; ++i) wave.Update(0.1f);
  for (const auto& ship : EnemyShips) {
    // An ASSERT, because xAt divides by this value. It must be positive as the ships start above
    // the screen and aim into it.
    ASSERT_GT(ship->direction.y, 0.0f);
    // The heading passes through the aim point, which lies in [0, 320] x [0, 480]: between where
    // it crosses the top and the bottom edge.
    const auto xAt = [&ship](float y) {
      // For a ship at (500, -100) heading equally left and down, xAt(0) is 400 and xAt(480) is
      // -80.
      return ship->position.x + (y - ship->position.y) / ship->direction.y * ship->direction.x;
    };
    EXPECT_LT(ship->direction.x, 0.0f);
    // The path runs left as it goes down, so at the bottom edge it is at or left of the aim point,
    // which is at most 0.5 * 640 = 320. At the top edge it is at or right of it, so at least 0.
    // The 1e-3 allows for float rounding.
    EXPECT_LE(xAt(480.0f), 320.0f + 1e-3f);
    EXPECT_GE(xAt(0.0f), -1e-3f);
  }
}

TEST_F(WaveTest, ABossOpensItsHelpPageOnlyTheFirstTime) {
  DefineShip(19, 500, 0, 40);
  WaveType type;
  type.fixedPosition = 1;
  type.min = {900, 240};
  CNEnemyWave wave = MakeWave(type, 2, 0.0f, 19);
  wave.Update(0.1f);
  wave.Update(0.1f);
  EXPECT_EQ(battle.helpPages, std::vector<int>{17});
  Config.Helpers = 0;
  // Resetting the count leaves Helpers = 0 as the only reason for the page to stay closed. The
  // list still holds the page from the first wave, so its size stays 1.
  HelpShownCounts[17] = 0;
  CNEnemyWave quiet = MakeWave(type, 1, 0.0f, 19);
  quiet.Update(0.1f);
  EXPECT_EQ(battle.helpPages.size(), 1u);
}

TEST_F(WaveTest, OnlyTheBossesOpenTheBossPage) {
  WaveType type;
  type.fixedPosition = 1;
  type.min = {900, 240};
  // The range runs past the bosses at both ends and includes 20 and 21, the gap between 19 and 22.
  for (int ship = 17; ship <= 34; ++ship) {
    SCOPED_TRACE(ship);
    DefineShip(ship, 500, 0, 40);
    battle.helpPages.clear();
    // The page opens only while its count is 0, so without the reset only the first boss in the
    // loop would open it.
    HelpShownCounts[17] = 0;
    CNEnemyWave wave = MakeWave(type, 1, 0.0f, ship);
    wave.Update(0.1f);
    const bool boss = ship == 19 || (ship >= 22 && ship <= 32);
    EXPECT_EQ(battle.helpPages, boss ? std::vector<int>{17} : std::vector<int>{});
  }
}

TEST(EnemyGroup, UpdatesAndIsDeletedAsAnEntity) {
  std::vector<std::unique_ptr<CNGameEntity>> entities;
  entities.push_back(std::make_unique<CNEnemyGroup>());
  CNGameEntity& group = *entities.front();
  EXPECT_EQ(group.Init(), S_OK);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(group.Update(0.02f), S_OK);
  // Leaves the map non-empty, with a null sound in it, when the group is destroyed.
  group.NamedSounds["boom"] = nullptr;
  entities.clear();  // through the entity's virtual destructor
}

}  // namespace
