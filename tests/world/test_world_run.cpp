// A seeded run of the world over the generated data set, through the battle screen's seam: the
// tables load cleanly, waves bring their enemies in, the player's ship flies in and takes control,
// both sides fire, and enemies die and score.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>

#include "game/world/Game.h"
#include "game/world/NEnemyWave.h"
#include "game/world/NWeapon.h"
#include "game/world/ShipTypes.h"
#include "tests/support/TempFolder.h"
#include "tests/world/WorldFixture.h"

namespace {

// Runs the world from its own temporary copy of the data set. The waves belong to the fixture, so
// they last through all the frames of a test and are dropped in TearDown.
class WorldRunTest : public WorldTest {
 protected:
  // The base fixture is set up first. A missing data set stops the test here with its message,
  // because a fatal failure in SetUp keeps the test body from running.
  void SetUp() override {
    WorldTest::SetUp();
    const std::filesystem::path data = std::filesystem::path(SKYVARRE_GAME_DATA_DIR) / "Data";
    ASSERT_TRUE(std::filesystem::exists(data / "ships.txt")) << "the data set is generated before the tests";
    std::filesystem::create_directories(folder_.Path() / "Data");
    for (const char* file : {"ships.txt", "weapons.txt", "waves.txt"}) {
      std::filesystem::copy_file(data / file, folder_.Path() / "Data" / file);
    }
    // Without the recursive option this copies the files directly inside Splines and leaves out
    // any subfolders.
    std::filesystem::copy(data / "Splines", folder_.Path() / "Data" / "Splines");
  }
  void TearDown() override {
    // Fixture members are destroyed only after TearDown has returned, so the waves are dropped by
    // hand while the base fixture's world is still up.
    waves_.clear();
    WorldTest::TearDown();
  }
  // What the battle screen does for the ships it draws: their flames and flashes run.
  static void AnimateShip(CNShip* ship, float dt) {
    // The frame loop passes Player1Ship.get() unchecked, so an empty pointer has to be harmless
    // here.
    if (ship == nullptr) return;
    for (EffectSprite& engine : ship->engines) engine.sprite.Update(dt);
    for (WeaponMount& mount : ship->weapons) mount.weapon->muzzle.sprite.Update(dt);
  }
  // Only stores the wave; it does nothing until the frame loop calls its Update.
  void StartWave(int type, int count, float interval, int shipType) {
    auto wave = std::make_unique<CNEnemyWave>(type);
    wave->count = count;
    wave->interval = interval;
    wave->shipType = shipType;
    waves_.push_back(std::move(wave));
  }

  TempFolder folder_;
  Game game_;
  std::vector<std::unique_ptr<CNEnemyWave>> waves_;
};

TEST_F(WorldRunTest, ASeededLevelSpawnsFiresHitsAndKills) {
  Config.UseMouse = 0;
  Config.ScreenWidth = 800;
  Config.ScreenHeight = 600;
  testing::internal::CaptureStderr();
  LoadWeaponTypes("weapons.txt");
  LoadShipDefinitions("ships.txt");
  LoadWaveTypes("waves.txt");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the generated tables load without a message";
  ASSERT_FALSE(WaveTypes.empty());
  // Seeded after the tables are loaded and before the first frame, so the counts checked at the
  // end come from a repeatable run.
  platform::SeedRand(2024);
  Player1Lives = 4;

  // Waves of the first level's kind: fighters along straight lines and paths, then heavier ships.
  for (const auto& [id, type] : WaveTypes) StartWave(id, 4, 1.5f, id % 3 == 0 ? 2 : 1);
  const float dt = 1.0f / 60.0f;
  float arrivedAt = -1.0f;
  std::size_t playerShots = 0;
  std::size_t enemyShots = 0;
  std::size_t mostEnemies = 0;
  // 2400 frames of 1/60 s make 40 s of game time, whatever the machine's speed.
  for (int frame = 0; frame < 60 * 40; ++frame) {
    const float time = static_cast<float>(frame) * dt;
    CommandManager.Update();
    // The held direction changes every two seconds: time / 2 truncates to 0 up to 2 s and posts
    // "up", then to 1 up to 4 s and posts "down".
    CommandManager.Post("keyboard", static_cast<int>(time / 2.0f) % 2 == 0 ? "up" : "down", "down", 0);
    game_.UpdateShipStatePlayer1(dt);
    if (arrivedAt < 0.0f && Player1ShipState == 4) {
      arrivedAt = time;
      EXPECT_EQ(Player1Ship->position.x, 200.0f);
      EXPECT_EQ(Player1Ship->type, Player1ShipForm);
    }
    // The sizes are taken right before UpdateShips and compared before UpdateBullets runs, so the
    // growth is what the ships added. From 5 to 8 bullets counts 3 shots; a list that shrank
    // counts 0, as the unsigned difference would wrap round.
    const std::size_t playerBefore = PlayerBullets.size();
    const std::size_t enemyBefore = EnemyBullets.size();
    UpdateShips(dt);
    playerShots += PlayerBullets.size() > playerBefore ? PlayerBullets.size() - playerBefore : 0;
    enemyShots += EnemyBullets.size() > enemyBefore ? EnemyBullets.size() - enemyBefore : 0;
    UpdateBullets(dt);
    if (time > 3.0f) {
      for (const auto& wave : waves_) wave->Update(dt);
    }
    AnimateShip(Player1Ship.get(), dt);
    for (const auto& enemy : EnemyShips) AnimateShip(enemy.get(), dt);
    if (Player1ShipState == 0) Player1ShipState = 1;  // the frame's end
    mostEnemies = std::max(mostEnemies, EnemyShips.size());
    for (const auto& enemy : EnemyShips) {
      ASSERT_TRUE(std::isfinite(enemy->position.x) && std::isfinite(enemy->position.y)) << enemy->type;
    }
  }
  // If state 4 never came, arrivedAt is still -1 and fails here.
  EXPECT_GT(arrivedAt, 2.0f) << "the first ship comes 2 s in";
  EXPECT_LT(arrivedAt, 5.0f);
  EXPECT_GE(mostEnemies, 5u);
  EXPECT_GT(playerShots, 100u);
  EXPECT_GT(enemyShots, 0u);
  EXPECT_GT(Score, 0) << "enemies were shot down";
  EXPECT_GE(battle.booms.size(), 10u);
  EXPECT_FALSE(battle.corpses.empty());
}

// The levels' straight wave flies over the whole height of the screen at every size, as it does at
// 640x480: its spawn heights are the same pixels everywhere, so only its aim can reach the lower
// part of a taller screen. Every quarter of the height sees a fair share of its ships.
TEST_F(WorldRunTest, TheStraightWaveCoversTheWholeHeightAtEverySize) {
  constexpr int kStraightWave = 1;
  constexpr int kQuarters = 4;
  LoadShipDefinitions("ships.txt");
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Config.ScreenWidth = width;
    Config.ScreenHeight = height;
    LoadWaveTypes("waves.txt");
    ASSERT_EQ(WaveTypes.count(kStraightWave), 1u);
    platform::SeedRand(7);
    waves_.clear();
    StartWave(kStraightWave, 200, 0.1f, ship_type::kScout);
    std::array<long, kQuarters> sightings{};
    long total = 0;
    const float dt = 1.0f / 20.0f;
    for (int frame = 0; frame < 20 * 60; ++frame) {
      waves_.front()->Update(dt);
      UpdateShips(dt);
      for (const auto& ship : EnemyShips) {
        const Vector2 p = ship->position;
        if (p.x < 0.0f || p.x >= static_cast<float>(width) || p.y < 0.0f || p.y >= static_cast<float>(height)) continue;
        sightings[static_cast<int>(p.y * kQuarters / static_cast<float>(height))] += 1;
        total += 1;
      }
    }
    ASSERT_GT(total, 0);
    for (int quarter = 0; quarter < kQuarters; ++quarter) {
      EXPECT_GT(static_cast<double>(sightings[quarter]) / static_cast<double>(total), 0.05) << "quarter " << quarter;
    }
    ClearWaveTypes();
  }
}

}  // namespace
