// The shortcuts of the ship update (the bullet grid, the array of ram targets) give the hits of a
// walk over every bullet and every player ship, in the same order.
#include <gtest/gtest.h>

#include "game/world/BulletIndex.h"
#include "game/world/RamTargets.h"
#include "tests/world/WorldFixture.h"

namespace {

using ShortcutTest = WorldTest;

// Scales one platform::Rand() draw: 0 gives `low`, kRandMax gives `high`.
float Uniform(float low, float high) {
  return low + (high - low) * static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax);
}

// What one collision query leaves behind. The flags are in list order and the booms in the order
// they were spawned, so comparing two outcomes also compares the order of the hits.
struct Outcome {
  float damage;
  std::vector<bool> dead;
  std::vector<float> boomX;
};

TEST_F(ShortcutTest, TheBulletGridFindsTheHitsOfAWalkInItsOrder) {
  for (int bullet = 0; bullet < 2000; ++bullet) {
    Bullet& b = AddBullet(PlayerBullets, {Uniform(-300, 1000), Uniform(-300, 800)}, Uniform(0.5f, 3.0f));
    // Most paths are short; some cross many cells, a few lie far off the grid.
    const float length = bullet % 50 == 0 ? Uniform(200, 900) : Uniform(0, 80);
    // The start of the path lies `length` to the left of the bullet and up to 10 above or below
    // it: a bullet at x 500 with length 80 came from x 420.
    b.previousPosition = b.position - Vector2{length, Uniform(-10, 10)};
    // Bullets 0, 17, 34 and so on are dead from the start, so both ways have to treat dead bullets
    // alike.
    b.dead = bullet % 17 == 0;
  }
  const std::vector<Bullet> original = PlayerBullets;
  const std::vector<CollisionCircle> circles{{{0, -15}, 6}, {{4, 12}, 9}};
  // Runs one query from a fresh copy of the bullets and an empty boom list. The two ways differ
  // only in whether the index is built, so a difference in the outcome comes from the index.
  const auto collide = [&](bool indexed, const Vector2& centre, float radius, bool withCircles) {
    PlayerBullets = original;
    battle.booms.clear();
    // Built after the list has been restored, since it has to describe the bullets about to be
    // tested; it is cleared again below so that the next walk runs without it.
    if (indexed) IndexOfBulletList(PlayerBullets)->Build(PlayerBullets);
    Outcome outcome;
    outcome.damage = withCircles ? CollideBulletListWithCircles(PlayerBullets, circles, centre) : 0.0f;
    // Runs after the circle pass on the same list, so it meets the bullets as that pass left them.
    outcome.damage += CollideBulletList(PlayerBullets, centre, radius, withCircles ? &circles : nullptr, centre);
    ClearBulletIndexes();
    for (const Bullet& b : PlayerBullets) outcome.dead.push_back(b.dead);
    for (const FakeBattle::Spawn& boom : battle.booms) outcome.boomX.push_back(boom.position.x);
    return outcome;
  };
  int hits = 0;
  for (int query = 0; query < 300; ++query) {
    const Vector2 centre{Uniform(-250, 950), Uniform(-250, 750)};
    const float radius = query % 30 == 0 ? Uniform(100, 400) : Uniform(2, 40);
    const bool withCircles = query % 3 == 0;
    const Outcome walk = collide(false, centre, radius, withCircles);
    const Outcome grid = collide(true, centre, radius, withCircles);
    // Exact equality is meant: float sums depend on the order of adding, so the grid has to add
    // the same hits in the same order.
    EXPECT_EQ(grid.damage, walk.damage) << query;
    EXPECT_EQ(grid.dead, walk.dead) << query;
    EXPECT_EQ(grid.boomX, walk.boomX) << query;
    hits += static_cast<int>(walk.boomX.size());
  }
  EXPECT_GT(hits, 300) << "the queries must hit something to compare";
}

TEST_F(ShortcutTest, RamTargetsTouchTheShipsAWalkWould) {
  Config.TwoPlayers = 1;
  DefineShip(0, 1e6f, 0, 15, 3);
  DefineShip(14, 1e6f, 0, 8, 2);
  DefineShip(1, 1e6f, 0, 14, 5);
  DefineShip(22, 1e6f, 0, 30, 9);
  CreateShip(0, 1, false, false)->position = {200, 200};
  CreateShip(0, 2, false, false)->position = {210, 400};
  for (int i = 0; i < 40; ++i) {
    // Drones go to players 1 and 2 in turn, 20 each, and every fifth one has a blink time running.
    CNShip* drone = CreateShip(14, 1 + i % 2, true, false);
    drone->position = {Uniform(100, 400), Uniform(100, 500)};
    drone->blinkTime = i % 5 == 0 ? 1.0f : 0.0f;
  }
  // The order is player 1's drones, player 2's drones, then the two ships; `lives` and `walked`
  // follow it, and so does the second number in a failure message.
  std::vector<CNShip*> players;
  for (const ShipList* drones : {&Player1Drones, &Player2Drones}) {
    for (const auto& drone : *drones) players.push_back(drone.get());
  }
  players.push_back(Player1Ship.get());
  players.push_back(Player2Ship.get());
  for (int enemy = 0; enemy < 200; ++enemy) {
    CNShip walk(enemy % 10 == 0 ? 22 : 1, false);
    walk.position = {Uniform(80, 420), Uniform(80, 520)};
    // A twin of the same type at the same place, so both updates start alike.
    CNShip shortcut(walk.type, false);
    shortcut.position = walk.position;
    std::vector<float> lives;
    for (const CNShip* p : players) lives.push_back(p->life);
    EXPECT_EQ(walk.Update(0.0f), S_OK);
    std::vector<float> walked;
    // The walk's damage is noted and undone, so the shortcut starts from the same lives. The push
    // comes first, which makes walked.size() - 1 the index of p.
    for (CNShip* p : players) {
      walked.push_back(p->life);
      p->life = lives[walked.size() - 1];
    }
    // The targets exist only around the twin's update; left in place, they would also serve the
    // next enemy's walk.
    BuildRamTargets();
    EXPECT_EQ(shortcut.Update(0.0f), S_OK);
    ClearRamTargets();
    for (std::size_t i = 0; i < players.size(); ++i) EXPECT_EQ(players[i]->life, walked[i]) << enemy << " " << i;
    EXPECT_EQ(shortcut.life, walk.life) << enemy;
  }
}

}  // namespace
