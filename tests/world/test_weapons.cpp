// Weapons and bullets: the fire period, the first shot, the muzzle flash, the sound of each shot,
// launched rockets, and the bullets' flight and end.
#include <gtest/gtest.h>

#include "engine/core/NCommandManager.h"
#include "game/world/NWeapon.h"
#include "tests/world/WorldFixture.h"

namespace {

// Weapon type 1 is a plain gun that fires every 0.5 s. Tests that need another kind change its
// entry in WeaponTypes before they build the weapon.
class WeaponTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    WeaponType gun;
    gun.firePeriod = 0.5f;
    gun.bulletSpeed = 400.0f;
    gun.damage = 3.0f;
    gun.hitEffect = 2;
    gun.muzzleFrameCount = 3;
    gun.muzzleFrameTime = 0.04f;
    gun.sound = "laser";
    WeaponTypes[1] = gun;
  }
  static int SoundPosts() {
    // Get returns null when the channel has no entries to give, which counts as 0 posts. The
    // entries add up over a test because these tests never call CommandManager.Update, which would
    // age them away.
    const std::vector<Command>* commands = CommandManager.Get("sound_casher");
    return commands == nullptr ? 0 : static_cast<int>(commands->size());
  }
};

TEST_F(WeaponTest, AWeaponShootsAtOnceAndThenOncePerPeriod) {
  CNWeapon weapon(1, true);
  EXPECT_FALSE(weapon.muzzle.sprite.playing) << "no flash before the first shot";
  weapon.SetPlacement({100, 50}, {1, 0});
  std::vector<int> shots;
  for (int update = 1; update <= 12; ++update) {
    const std::size_t before = PlayerBullets.size();
    // Setting the flag again while it is already on must not restart the period, or every update
    // would shoot.
    weapon.SetFiring(true);
    EXPECT_EQ(weapon.Update(0.1f), S_OK);
    if (PlayerBullets.size() > before) shots.push_back(update);
  }
  // The first shot needs no waiting. After it 0.5 s is five updates of 0.1 s, which gives updates
  // 6 and 11.
  EXPECT_EQ(shots, (std::vector<int>{1, 6, 11}));
  EXPECT_EQ(SoundPosts(), 3);
  EXPECT_EQ(CommandManager.Get("sound_casher")->front().command, "laser");
  // With a time to live of 1 the post outlasts one ageing, so a sound casher that has already run
  // in this frame still finds it in the next.
  EXPECT_EQ(CommandManager.Get("sound_casher")->front().ttl, 1);
  EXPECT_TRUE(weapon.muzzle.sprite.playing);
  const Bullet& bullet = PlayerBullets.front();
  EXPECT_EQ(bullet.position.x, 100.0f);
  EXPECT_EQ(bullet.previousPosition.y, 50.0f);
  EXPECT_EQ(bullet.speed, 400.0f);
  EXPECT_EQ(bullet.damage, 3.0f);
  EXPECT_EQ(bullet.weaponType, 1);
  EXPECT_EQ(bullet.hitEffect, 2);
  ASSERT_NE(bullet.sprite, nullptr);
  EXPECT_FALSE(bullet.sprite->animated);

  // Stopping and starting again shoots in that very update.
  weapon.SetFiring(false);
  EXPECT_EQ(weapon.Update(0.1f), S_OK);
  weapon.SetFiring(true);
  const std::size_t before = PlayerBullets.size();
  // The last shot was in update 11, so only 0.2 s of the 0.5 s period have passed, and this step
  // adds none. The shot comes from switching the flag off and on, with an update in between.
  EXPECT_EQ(weapon.Update(0.0f), S_OK);
  EXPECT_EQ(PlayerBullets.size(), before + 1);
}

TEST_F(WeaponTest, AShortPeriodStillShootsOncePerUpdate) {
  // Ten periods fit into one update of 0.1 s, but the missed shots are not made up: four updates
  // give four bullets.
  WeaponTypes[1].firePeriod = 0.01f;
  // The second argument picks the side: false sends the bullets to EnemyBullets, true to
  // PlayerBullets.
  CNWeapon weapon(1, false);
  weapon.SetFiring(true);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(weapon.Update(0.1f), S_OK);
  EXPECT_EQ(EnemyBullets.size(), 4u);
  EXPECT_TRUE(PlayerBullets.empty());
}

TEST_F(WeaponTest, ALauncherMakesEnemySideRocketsWhoeverFires) {
  DefineShip(21, 5, 120, 6);
  for (int homing : {0, 1}) {
    WeaponTypes[1].launchedShipType = 21;
    WeaponTypes[1].homing = homing;
    CNWeapon weapon(1, true);
    weapon.SetPlacement({300, 120}, {0.6f, 0.8f});
    weapon.SetFiring(true);
    EXPECT_EQ(weapon.Update(0.0f), S_OK);
    ASSERT_EQ(PendingShips.size(), 1u) << homing;
    const CNShip* rocket = PendingShips.front().get();
    EXPECT_FALSE(rocket->player);
    EXPECT_TRUE(rocket->launched);
    // For a launcher the weapon type's bulletSpeed becomes the rocket's acceleration.
    EXPECT_EQ(rocket->acceleration, 400.0f);
    // The homing flag selects the movement mode: 15 when it is set, 0 when it is not.
    EXPECT_EQ(rocket->movementMode, homing != 0 ? 15 : 0);
    EXPECT_EQ(rocket->position.x, 300.0f);
    EXPECT_EQ(rocket->direction.y, 0.8f);
    EXPECT_TRUE(PlayerBullets.empty());
    // Empties the list so that the second pass finds only its own rocket.
    DeleteShipList(PendingShips);
  }
}

TEST_F(WeaponTest, AWeaponOfAnUnknownTypeNeverFires) {
  // WeaponTypes has no entry 42. The weapon can still be built and updated with S_OK, but it makes
  // neither bullets nor sound.
  CNWeapon weapon(42, true);
  weapon.SetFiring(true);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(weapon.Update(0.1f), S_OK);
  EXPECT_TRUE(PlayerBullets.empty());
  EXPECT_EQ(SoundPosts(), 0);
}

TEST_F(WeaponTest, ABulletFarOffTheScreenIsMarkedAndErasedInTheNextUpdate) {
  battle.AddTemplate("bullet1", 4, 4);
  // The reference points into PlayerBullets, so it may be used only until an update erases the
  // bullet.
  Bullet& bullet = AddBullet(PlayerBullets, {715, 100});
  bullet.direction = {1, 0};
  bullet.speed = 400.0f;
  battle.EnsureSpriteWindow(*bullet.sprite, "bullet%d", 1, 0, 1);
  ASSERT_EQ(battle.screen.GetWindows().size(), 2u);
  // The cut step moves the bullet 400 * 0.1 = 40 pixels; the full 0.25 s would have taken it to
  // 815.
  UpdateBullets(0.25f);  // cut to 0.1 s: 715 -> 755, past 640 + 80
  ASSERT_EQ(PlayerBullets.size(), 1u);
  EXPECT_EQ(PlayerBullets[0].position.x, 755.0f);
  EXPECT_EQ(PlayerBullets[0].previousPosition.x, 715.0f);
  EXPECT_TRUE(PlayerBullets[0].dead);
  UpdateBullets(0.1f);
  EXPECT_TRUE(PlayerBullets.empty());
  EXPECT_EQ(battle.screen.GetWindows().size(), 1u) << "the bullet's window went with it";
}

// A bullet lives until it is 80 pixels past an edge of the 640 x 480 screen.
TEST_F(WeaponTest, BulletsGoOnlyEightyPixelsPastAnEdge) {
  struct Case {
    Vector2 at;
    bool gone;
  };
  // Each pair lies one pixel to either side of a limit: 640 + 80 = 720, -80, 480 + 80 = 560 and
  // -80.
  const Case cases[] = {{{719, 100}, false}, {{721, 100}, true}, {{-79, 100}, false}, {{-81, 100}, true},
                        {{100, 559}, false}, {{100, 561}, true}, {{100, -79}, false}, {{100, -81}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    // A bullet that stayed alive in the previous case would otherwise still be in the list and
    // make its size 2.
    ClearBulletList(PlayerBullets);
    AddBullet(PlayerBullets, c.at);
    // A step of 0 moves nothing, so only the test against the edges decides.
    UpdateBullets(0.0f);
    ASSERT_EQ(PlayerBullets.size(), 1u);
    EXPECT_EQ(PlayerBullets[0].dead, c.gone);
  }
}

TEST_F(WeaponTest, ErasingDeadBulletsKeepsTheOthersInOrder) {
  for (int i = 0; i < 6; ++i) AddBullet(PlayerBullets, {100.0f + static_cast<float>(i), 100}).dead = i % 2 == 0;
  // Bullets already marked dead go at once: 0, 2 and 4 are erased, which leaves 101, 103 and 105.
  UpdateBullets(0.0f);
  ASSERT_EQ(PlayerBullets.size(), 3u);
  EXPECT_EQ(PlayerBullets[0].position.x, 101.0f);
  EXPECT_EQ(PlayerBullets[1].position.x, 103.0f);
  EXPECT_EQ(PlayerBullets[2].position.x, 105.0f);
}

TEST_F(WeaponTest, AShipPlacesItsWeaponsAndFiresThemWithItsFlag) {
  ShipDefinition& definition = DefineShip(1, 10, 0, 10);
  definition.weapons.push_back({1, {-12, 4}, {-1, 0}});
  CNShip* ship = Enemy(1, {500, 200});
  ship->movementMode = 4;
  // Nothing here calls SetFiring: the ship's own update places the mounted weapon and fires it.
  // The mount's offset counts from the ship's position, so the bullet starts at 500 - 12 = 488 and
  // 200 + 4 = 204.
  ship->Update(0.1f);
  ASSERT_EQ(EnemyBullets.size(), 1u);
  EXPECT_EQ(EnemyBullets[0].position.x, 488.0f);
  EXPECT_EQ(EnemyBullets[0].position.y, 204.0f);
  EXPECT_EQ(EnemyBullets[0].direction.x, -1.0f);
}

}  // namespace
