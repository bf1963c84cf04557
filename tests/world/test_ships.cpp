// Ships: construction with the difficulty, CreateShip's lists, movement modes, hits, ramming,
// shields and blinking.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/NSpline.h"
#include "engine/ui/NWindow.h"
#include "game/world/ShipTypes.h"
#include "tests/world/WorldFixture.h"

namespace {

using ShipTest = WorldTest;

// Each step of difficulty adds 2 to a life of 10 and 3 to a contact damage of 5. The values are
// fixed when the ship is built, so the difficulty has to be set before the constructor runs.
TEST_F(ShipTest, DifficultyScalesLifeAndContactDamage) {
  const struct {
    int difficulty;
    float life, contactDamage;
  } cases[] = {{0, 10, 5}, {1, 12, 8}, {2, 14, 11}, {3, 16, 14}};
  DefineShip(1, 10.0f, 100.0f, 10.0f, 5.0f);
  for (const auto& c : cases) {
    Config.Difficulty = c.difficulty;
    CNShip ship(1, false);
    EXPECT_FLOAT_EQ(ship.life, c.life) << c.difficulty;
    EXPECT_FLOAT_EQ(ship.maxLife, c.life) << c.difficulty;
    EXPECT_FLOAT_EQ(ship.contactDamage, c.contactDamage) << c.difficulty;
  }
}

// An enemy's shield sprite is not animated, while a player-side ship gets one with six pictures.
// The engine takes its offset and its number of pictures, 4, from the definition.
TEST_F(ShipTest, ANewShipStartsFromTheDefaults) {
  ShipDefinition& definition = DefineShip(1);
  definition.engines.push_back({9, {-10, 0}, 0.05f, 4});
  CNShip enemy(1, false);
  EXPECT_EQ(enemy.movementMode, 18);
  EXPECT_EQ(enemy.screenFraction, 0.3f);
  EXPECT_EQ(enemy.shieldKind, -1);
  EXPECT_EQ(enemy.direction.x, -1.0f);
  EXPECT_EQ(enemy.direction.y, 0.0f);
  EXPECT_FALSE(enemy.shieldSprite.animated);
  ASSERT_EQ(enemy.engines.size(), 1u);
  EXPECT_TRUE(enemy.engines[0].sprite.animated);
  EXPECT_EQ(enemy.engines[0].sprite.frameSlots.size(), 4u);
  EXPECT_EQ(enemy.engines[0].x, -10.0f);
  CNShip player(1, true);
  EXPECT_TRUE(player.shieldSprite.animated);
  EXPECT_EQ(player.shieldSprite.frameSlots.size(), 6u);
}

TEST_F(ShipTest, CreateShipFilesEachShipInItsList) {
  DefineShip(1);
  DefineShip(14);
  // The last argument sends an enemy to PendingShips instead of EnemyShips, so the two calls for
  // the same type end in different lists.
  CNShip* pending = CreateShip(1, 0, false, true);
  CNShip* enemy = CreateShip(1, 0, false, false);
  ASSERT_EQ(PendingShips.size(), 1u);
  EXPECT_EQ(PendingShips[0].get(), pending);
  ASSERT_EQ(EnemyShips.size(), 1u);
  EXPECT_EQ(EnemyShips[0].get(), enemy);
  EXPECT_FALSE(enemy->player);

  battle.AddTemplate("ship1", 10, 10);
  CNShip* first = CreateShip(1, 1, false, false);
  // One window is there before the ship gets its own, which makes two. Replacing the ship must
  // give its window back, or dead windows would pile up on the screen with every change of ship.
  battle.EnsureSpriteWindow(*first, "ship%d", 1, 0, 1);
  ASSERT_EQ(battle.screen.GetWindows().size(), 2u);
  CNShip* second = CreateShip(1, 1, false, false);
  EXPECT_EQ(Player1Ship.get(), second);
  EXPECT_TRUE(second->player);
  EXPECT_EQ(battle.screen.GetWindows().size(), 1u) << "the replaced ship's window is gone";

  // Nineteen drones and one more fill the list to its limit of 20. The next call returns null and
  // adds nothing, so a caller that creates drones has to be ready for null.
  for (int i = 0; i < 19; ++i) ASSERT_NE(CreateShip(14, 2, true, false), nullptr);
  EXPECT_NE(CreateShip(14, 2, true, false), nullptr);
  EXPECT_EQ(Player2Drones.size(), 20u);
  EXPECT_EQ(CreateShip(14, 2, true, false), nullptr);
  EXPECT_EQ(Player2Drones.size(), 20u);
  EXPECT_TRUE(Player2Drones.back()->player);

  testing::internal::CaptureStderr();
  // An unknown type gives null and a message naming it, and EnemyShips keeps its one ship.
  EXPECT_EQ(CreateShip(99, 0, false, false), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("type 99"), std::string::npos);
  EXPECT_EQ(EnemyShips.size(), 1u);
}

// One row of the movement table: the state a ship starts with and what one update must make of it.
// The fraction is a part of the screen width of 640, so 0.3 stands for x 192.
struct MoveCase {
  const char* name;
  int mode;
  Vector2 position, direction;
  float speed, fraction, acceleration;
  Vector2 expectedPosition;
  bool fire;
  float expectedSpeed;
};

// Modes 1 and 12 speed up once the ship is left of its fraction: x 300 is before 192 and x 100
// past it. There the speed grows first, 100 + 50 × 0.1 = 105, and the move uses the new speed, 100
// - 10.5 = 89.5. A mode outside the table leaves the ship standing.
TEST_F(ShipTest, MovementModesMoveAndFireByTheirTable) {
  const MoveCase cases[] = {
      {"mode 0 straight", 0, {700, 100}, {-1, 0}, 100, 0.3f, 0, {690, 100}, false, 100},
      {"mode 4 fires", 4, {700, 100}, {-1, 0}, 100, 0.3f, 0, {690, 100}, true, 100},
      {"mode 1 before the fraction", 1, {300, 100}, {-1, 0}, 100, 0.3f, 50, {290, 100}, false, 100},
      {"mode 1 past the fraction", 1, {100, 100}, {-1, 0}, 100, 0.3f, 50, {89.5f, 100}, false, 105},
      {"mode 12 before the fraction", 12, {300, 100}, {-1, 0}, 100, 0.3f, 50, {290, 100}, false, 100},
      {"mode 12 past the fraction", 12, {100, 100}, {-1, 0}, 100, 0.3f, 50, {89.5f, 100}, false, 105},
      {"mode 16 straight", 16, {700, 100}, {0, 1}, 100, 0.3f, 0, {700, 110}, false, 100},
      {"mode 99 stands", 99, {700, 100}, {-1, 0}, 100, 0.3f, 0, {700, 100}, false, 100},
  };
  DefineShip(1);
  for (const MoveCase& c : cases) {
    CNShip ship(1, false);
    ship.movementMode = c.mode;
    ship.position = c.position;
    ship.direction = c.direction;
    ship.speed = c.speed;
    ship.screenFraction = c.fraction;
    ship.acceleration = c.acceleration;
    EXPECT_EQ(ship.Update(0.25f), S_OK);  // cut to 0.1 s
    EXPECT_NEAR(ship.position.x, c.expectedPosition.x, 1e-4f) << c.name;
    EXPECT_NEAR(ship.position.y, c.expectedPosition.y, 1e-4f) << c.name;
    EXPECT_EQ(ship.fire, c.fire) << c.name;
    EXPECT_FLOAT_EQ(ship.speed, c.expectedSpeed) << c.name;
  }
}

// The ship fires while a player is to its left and less than 20 away in height: 19.9 fires, 20
// does not, and a player at x 600 is already behind it. The flag is worked out anew in each
// update, so the third case has to turn it off again.
TEST_F(ShipTest, TriggerModesFireAtAPlayerAheadAtTheSameHeight) {
  DefineShip(1, 10, 0, 10);
  CNShip* player = CreateShip(1, 1, false, false);
  CNShip ship(1, false);
  ship.movementMode = 10;
  ship.position = {500, 300};
  const struct {
    Vector2 player;
    bool fire;
  } cases[] = {{{100, 300}, true}, {{100, 319.9f}, true}, {{100, 320}, false}, {{600, 300}, false}};
  for (const auto& c : cases) {
    player->position = c.player;
    EXPECT_EQ(ship.Update(0.0f), S_OK);
    EXPECT_EQ(ship.fire, c.fire) << c.player.y;
  }
}

TEST_F(ShipTest, BouncingShipsTurnAtTheWallsOfTheirBand) {
  DefineShip(1, 10, 0, 20);
  CNShip ship(1, false);
  ship.movementMode = 8;
  // With no speed the ship stays where the test puts it, so just the change of direction is seen.
  ship.speed = 0.0f;
  ship.position = {631, 240};
  ship.direction = {1, 0};
  EXPECT_EQ(ship.Update(0.1f), S_OK);
  EXPECT_LT(ship.direction.x, 0.0f) << "turned left at the right wall";
  EXPECT_NEAR(Vec2Length(ship.direction), 1.0f, 1e-5f);
  // The walls stand 1.5 radii inside the screen's right edge.
  for (const float x : {609.0f, 611.0f}) {
    ship.position = {x, 240};
    ship.direction = {1, 0};
    EXPECT_EQ(ship.Update(0.1f), S_OK);
    EXPECT_EQ(ship.direction.x < 0.0f, x > 610.0f) << x;
  }
  ship.position = {200, 240};  // 200 - 30 < 0.3 * 640
  ship.direction = {-1, 0};
  EXPECT_EQ(ship.Update(0.1f), S_OK);
  EXPECT_GT(ship.direction.x, 0.0f) << "turned right at the fraction";
}

// One step of 10 takes the ship from 384.5 past its line at 384. It must be set back to within one
// unit of the line and then patrol straight up or down; which of the two is left open.
TEST_F(ShipTest, TheHoldModeStopsAtTheRightEdgeAndPatrols) {
  DefineShip(1, 10, 100, 20);
  const float line = 640.0f - 256.0f;
  // Near 30 million, floats lie 2 apart, so adding 1 changes nothing there. A correction that
  // crept back in steps of 1 would never arrive; this start shows that the ship reaches the line
  // from any distance.
  for (float start : {line + 0.5f, -30000000.0f}) {
    CNShip ship(1, false);
    ship.movementMode = 14;
    ship.position = {start, 240};
    ship.direction = {-1, 0};
    EXPECT_EQ(ship.Update(0.1f), S_OK);
    EXPECT_GE(ship.position.x + 256.0f, 640.0f) << start;
    EXPECT_LT(ship.position.x + 256.0f, 641.0f) << start;
    EXPECT_EQ(ship.direction.x, 0.0f) << start;
    EXPECT_NEAR(std::fabs(ship.direction.y), 1.0f, 1e-6f) << start;
  }
}

// The direction to the player is compared with the cone at length 1. The offset (-75, 66.1438) has
// length 100 and gives x -0.75, outside the cone, so the ship keeps (0, 1). The offset (-85,
// 52.6783) gives x -0.85, inside, and the ship takes that direction in full within one update.
TEST_F(ShipTest, HomingTurnsOnlyTowardAPlayerAhead) {
  DefineShip(1, 10, 100, 10);
  CNShip* player = CreateShip(1, 1, false, false);
  CNShip ship(1, false);
  ship.movementMode = 6;
  const struct {
    Vector2 player;
    Vector2 direction;
  } cases[] = {{{100, 300}, {-1, 0}},
               {{500, 100}, {0, 1}},
               // Only a player within the cone ahead (direction x below -0.8) draws the ship.
               {{500 - 75, 300 + 66.1438f}, {0, 1}},
               {{500 - 85, 300 + 52.6783f}, {-0.85f, 0.526783f}}};
  for (const auto& c : cases) {
    player->position = c.player;
    // Place, direction and speed are set again for every case, since a turn in one case would
    // otherwise be the start of the next.
    ship.position = {500, 300};
    ship.direction = {0, 1};
    ship.speed = 0.0f;
    EXPECT_EQ(ship.Update(0.1f), S_OK);
    EXPECT_NEAR(ship.direction.x, c.direction.x, 1e-6f);
    EXPECT_NEAR(ship.direction.y, c.direction.y, 1e-6f);
  }
}

// The picture points left at angle 0, so flying up, with y negative, needs a quarter turn of
// +1.5707964 and flying down the same with a minus. The call works on the direction as it stands
// and needs no update first.
TEST_F(ShipTest, RocketsTurnTheirFirstEngineWithTheirDirection) {
  ShipDefinition& rocket = DefineShip(21, 10, 0, 5);
  rocket.engines.push_back({1, {}, 0.1f, 1});
  const struct {
    Vector2 direction;
    float angle;
  } cases[] = {{{-1, 0}, 0.0f}, {{0, -1}, 1.5707964f}, {{0, 1}, -1.5707964f}};
  for (const auto& c : cases) {
    CNShip ship(21, false);
    ship.direction = c.direction;
    ship.AlignSpriteToDirection();
    EXPECT_NEAR(ship.engines[0].sprite.angle, c.angle, 1e-6f);
  }
}

TEST_F(ShipTest, ScriptedShipsFollowTheirSplineOrbitOrFlyStraight) {
  DefineShip(1, 10, 100, 10);
  CNShip orbiter(1, true);
  // With radius 30 and angle 0 the ship belongs at (100, 100 - 30) = (100, 70), whatever place it
  // had before. A speed of 0 keeps the angle from moving on during the update.
  orbiter.SetOrbit(true, 30.0f, 0.0f);
  orbiter.orbitCentre = {100, 100};
  orbiter.speed = 0.0f;
  EXPECT_EQ(orbiter.Update(0.1f), S_OK);
  EXPECT_NEAR(orbiter.position.x, 100.0f, 1e-5f);
  EXPECT_NEAR(orbiter.position.y, 70.0f, 1e-5f) << "angle 0 is straight above the centre";
  CNShip player(1, true);
  // The ship has a speed of 100 and a default movement mode like the enemy below, yet it stays at
  // x 50: being a player's ship is what stops the automatic movement.
  player.position = {50, 50};
  EXPECT_EQ(player.Update(0.1f), S_OK);
  EXPECT_EQ(player.position.x, 50.0f) << "a player ship is steered by its player";
  CNShip enemy(1, false);
  enemy.position = {500, 50};
  EXPECT_EQ(enemy.Update(0.1f), S_OK);
  EXPECT_EQ(enemy.position.x, 490.0f);
  // An empty path (a spline that could not be read) leaves the ship where it is.
  CNSpline empty;
  // The ship is given the address of the spline, so the spline has to outlive it. Locals are
  // destroyed in reverse order, and the spline is declared first.
  CNShip follower(1, false);
  follower.movementMode = 7;
  follower.spline = &empty;
  follower.position = {600, 200};
  EXPECT_EQ(follower.Update(0.1f), S_OK);
  EXPECT_EQ(follower.position.x, 600.0f);
  EXPECT_EQ(follower.position.y, 200.0f);
}

// What happens to the bullet and what happens to the ship are separate expectations, because a
// bullet can be used up without doing harm.
struct DamageCase {
  const char* name;
  bool player;
  int type;
  int shield;
  float blink;
  bool bulletConsumed;
  float lifeAfterBullet;
};

// A plain hit takes 10 - 3 = 7. Shields and the fly-in, arrival and transformation ships use the
// bullet up but lose no life, while a blinking player lets it fly on. Missing this difference
// would let bullets pass through shields or vanish in blinking ships.
TEST_F(ShipTest, BulletDamageFollowsShieldsBlinkAndType) {
  const DamageCase cases[] = {
      {"enemy", false, 1, -1, 0, true, 7},
      {"enemy with a shield", false, 1, 0, 0, true, 10},
      {"player", true, 1, -1, 0, true, 7},
      {"blinking player", true, 1, -1, 0.5f, false, 10},
      {"player with a bullet shield", true, 1, 1, 0, true, 10},
      {"player with a full shield", true, 1, 3, 0, true, 10},
      {"fly-in ship", true, 3, -1, 0, true, 10},
      {"player 2's fly-in ship", true, ship_type::kPlayer2Respawn, -1, 0, true, 10},
      {"player 2's arrival ship", true, ship_type::kPlayer2Arrival, -1, 0, true, 10},
      {"player 2's transformation ship", true, ship_type::kPlayer2Transformation, -1, 0, true, 10},
      {"player 2", true, ship_type::kPlayer2Base, -1, 0, true, 7},
      {"boss", false, 22, -1, 0, true, 7},
  };
  for (const DamageCase& c : cases) {
    DefineShip(c.type, 10, 0, 10, 5);
    CNShip ship(c.type, c.player);
    ship.position = {300, 200};
    ship.SetShield(c.shield, 10.0f);
    ship.blinkTime = c.blink;
    // A ship is hit by the bullets of the other side, so the list has to match the player flag.
    // The bullet is put 5 from the centre, within the radius of 10.
    std::vector<Bullet>& list = c.player ? EnemyBullets : PlayerBullets;
    Bullet& bullet = AddBullet(list, {305, 200}, 3.0f);
    EXPECT_EQ(ship.Update(0.0f), S_OK);
    EXPECT_EQ(bullet.dead, c.bulletConsumed) << c.name;
    EXPECT_FLOAT_EQ(ship.life, c.lifeAfterBullet) << c.name;
    // A ship that loses life starts to blink for 0.2 s, which shields a player from the next
    // bullets. The step of zero time leaves the value whole.
    if (c.lifeAfterBullet < 10) {
      EXPECT_NEAR(ship.blinkTime, 0.2f, 1e-6f) << c.name;
    }
    // The bullet that passed the blinking player is still alive and would hit the next ship. The
    // reference to it ends here.
    ClearBulletList(list);
  }
}

// Each side takes the other's contact damage: the player loses 7 and the enemy 20. Protection
// works for one side only, so a shielded or blinking player still hurts the enemy, and a boss
// loses nothing but still hurts the player. Shield kind 0 stops bullets but not a ram, kind 2
// stops both.
TEST_F(ShipTest, RammingHurtsBothSidesUnlessProtected) {
  const struct {
    const char* name;
    int enemyType;
    int playerShield;
    float playerBlink;
    float playerLife, enemyLife;
  } cases[] = {
      {"plain", 1, -1, 0, 100 - 7, 50 - 20},
      {"bullet shield does not stop a ram", 1, 0, 0, 100 - 7, 50 - 20},
      {"full shield", 1, 2, 0, 100, 50 - 20},
      {"blinking player", 1, -1, 0.5f, 100, 50 - 20},
      {"boss", 22, -1, 0, 100 - 7, 50},
  };
  for (const auto& c : cases) {
    DefineShip(0, 100, 0, 15, 20);
    DefineShip(c.enemyType, 50, 0, 15, 7);
    // A new ship for each case replaces the last one, so its life is back at 100.
    CNShip* player = CreateShip(0, 1, false, false);
    player->position = {300, 200};
    player->SetShield(c.playerShield, 5.0f);
    player->blinkTime = c.playerBlink;
    CNShip enemy(c.enemyType, false);
    enemy.position = {310, 200};
    // The enemy's update settles both sides of the collision; the player's ship is not updated
    // here at all.
    EXPECT_EQ(enemy.Update(0.0f), S_OK);
    EXPECT_FLOAT_EQ(player->life, c.playerLife) << c.name;
    EXPECT_FLOAT_EQ(enemy.life, c.enemyLife) << c.name;
  }
  // The touch test is strict: touching radii do not meet.
  CNShip* player = Player1Ship.get();
  CNShip enemy(1, false);
  enemy.position = {player->position.x + 30.0f, player->position.y};
  // The centres are 30 apart, exactly 15 + 15, and no damage is returned.
  EXPECT_EQ(HitShipInRadius(player, enemy.position, enemy.radius, 1.0f), 0.0f);
}

// The circle's centre is at (500, 280), from the offset -20. The bullet at y 282 is 2 away and
// does its 5 damage, 100 - 5 = 95. The one at y 320 is stopped by the hull without harm. The third
// is about 34 from the ship's centre, inside the hull's radius of 40, yet flies on.
TEST_F(ShipTest, CirclesMakeWeakPointsAndTheHullAbsorbsTheRest) {
  ShipDefinition& boss = DefineShip(25, 100, 0, 40, 0);
  boss.circles.push_back({{0, -20}, 8});
  CNShip ship(25, false);
  ship.position = {500, 300};
  AddBullet(PlayerBullets, {500, 282}, 5.0f);  // in the circle
  AddBullet(PlayerBullets, {500, 320}, 5.0f);  // on the hull, below every circle
  AddBullet(PlayerBullets, {530, 285}, 5.0f);  // at the circle's height, outside it
  EXPECT_EQ(ship.Update(0.0f), S_OK);
  // The bullets are read by index and not through references, since adding to the vector can move
  // the ones already in it.
  EXPECT_TRUE(PlayerBullets[0].dead);
  EXPECT_TRUE(PlayerBullets[1].dead);
  EXPECT_FALSE(PlayerBullets[2].dead);
  EXPECT_FLOAT_EQ(ship.life, 95.0f);
  EXPECT_EQ(battle.booms.size(), 2u);
}

// At x 340 the bullet is 40 away from a ship of radius 5, but its previous place was 2 away.
// Without the second test a fast bullet would jump over small ships between two frames. The
// explosion appears where the bullet is now.
TEST_F(ShipTest, AFastBulletIsCaughtByItsPreviousPosition) {
  DefineShip(1, 10, 0, 5);
  CNShip ship(1, false);
  ship.position = {300, 200};
  Bullet& bullet = AddBullet(PlayerBullets, {340, 200});
  bullet.previousPosition = {302, 200};
  EXPECT_EQ(ship.Update(0.0f), S_OK);
  EXPECT_TRUE(bullet.dead);
  ASSERT_EQ(battle.booms.size(), 1u);
  EXPECT_EQ(battle.booms[0].type, 7);
  EXPECT_EQ(battle.booms[0].position.x, 340.0f);
}

// The bullet sits exactly on the rocket, so distance cannot be what saves type 21: with the
// launched flag set it is not hit, and the bullet lives on for other targets.
TEST_F(ShipTest, LaunchedRocketsDodgeBulletsExceptType35) {
  for (int type : {21, 35}) {
    DefineShip(type, 10, 0, 10);
    CNShip rocket(type, false);
    rocket.launched = true;
    rocket.position = {300, 200};
    Bullet& bullet = AddBullet(PlayerBullets, {300, 200});
    EXPECT_EQ(rocket.Update(0.0f), S_OK);
    EXPECT_EQ(bullet.dead, type == 35) << type;
    ClearBulletList(PlayerBullets);
  }
}

// At 3 seconds left the shield is drawn in full; at 1.25 the top byte of the colour is halved from
// 0xFF to 0x7F and the rest is unchanged, so it fades without changing its tint.
TEST_F(ShipTest, TheShieldFadesOverItsLastSecondsAndEnds) {
  DefineShip(0, 100, 0, 10);
  battle.AddTemplate("shield2_0", 8, 8);
  CNShip ship(0, true);
  ship.position = {-500, -500};
  const struct {
    float time;
    std::uint32_t colour;
  } cases[] = {{3.0f, 0xFFFFFFFFu}, {1.25f, 0x7FFFFFFFu}};
  for (const auto& c : cases) {
    ship.SetShield(2, c.time);
    EXPECT_EQ(ship.Update(0.0f), S_OK);
    EXPECT_EQ(ship.shieldSprite.colour, c.colour) << c.time;
  }
  ship.shieldSprite.frame = 0;
  // The name is put together as shield2_0, the template added above. The picture is set to 0 first
  // so that the window made is the one GetCurrentWindow looks up.
  battle.EnsureSpriteWindow(ship.shieldSprite, "shield%d_%d", 2, 0, 2);
  ASSERT_NE(ship.shieldSprite.GetCurrentWindow(), nullptr);
  ship.SetShield(2, 0.05f);  // a shield of the same kind keeps its windows only until the kind is set
  ship.shieldSprite.frame = 0;
  battle.EnsureSpriteWindow(ship.shieldSprite, "shield%d_%d", 2, 0, 2);
  EXPECT_EQ(ship.Update(0.1f), S_OK);
  EXPECT_EQ(ship.shieldKind, -1);
  // The window is hidden and not destroyed when the shield runs out, so the sprite still has one
  // to ask.
  EXPECT_FALSE(ship.shieldSprite.GetCurrentWindow()->IsVisible());
}

// SetBlink starts with the blink on, so the first tenth turns it off. After the fourth step 0.4 s
// have passed, more than the 0.35 asked for, and it is still on; the fifth leaves it off. The time
// left ends at exactly 0, not below.
TEST_F(ShipTest, BlinkingTogglesEveryTenthOfASecond) {
  DefineShip(1, 10, 0, 10);
  CNShip ship(1, false);
  ship.SetBlink(0.35f);
  std::vector<bool> states;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ship.Update(0.1f), S_OK);
    states.push_back(ship.blinkOn);
  }
  EXPECT_EQ(states, (std::vector<bool>{false, true, false, true, false}));
  EXPECT_EQ(ship.blinkTime, 0.0f);
}

TEST_F(ShipTest, ABossFeedsItsBarAndADyingPlayerOpensItsHelpPage) {
  DefineShip(22, 100, 0, 10);
  CNShip boss(22, false);
  // The bar gets the share of life left, 25 / 100 = 0.25, and not the life itself.
  boss.life = 25.0f;
  EXPECT_EQ(boss.Update(0.0f), S_OK);
  ASSERT_EQ(battle.bossBar.size(), 1u);
  EXPECT_FLOAT_EQ(battle.bossBar[0], 0.25f);
  DefineShip(0, 100, 0, 10);
  CNShip* player = CreateShip(0, 1, false, false);
  player->life = 0.0f;
  player->Update(0.0f);
  // Clearing the flag makes the same ship die twice. Page 12 must still open once, as it is
  // counted as shown after the first time.
  player->dead = false;
  player->Update(0.0f);
  EXPECT_TRUE(player->dead);
  EXPECT_EQ(battle.helpPages, std::vector<int>{12});
  // Player 2's end opens nothing.
  battle.helpPages.clear();
  // Without this reset the page would stay closed because it had been shown already, and the empty
  // list would say nothing about player 2.
  HelpShownCounts[12] = 0;
  DefineShip(46, 100, 0, 10);
  CNShip* second = CreateShip(46, 2, false, false);
  second->life = 0.0f;
  second->Update(0.0f);
  EXPECT_TRUE(second->dead);
  EXPECT_TRUE(battle.helpPages.empty());
}

// Page 11 needs both a player-side ship and damage above zero. The two calls that must open
// nothing come first, because once the page has been opened an empty list could no longer be
// checked.
TEST_F(ShipTest, OnlyAPlayerSideShipHurtByContactOpensItsHelpPage) {
  DefineShip(0, 100, 0, 15, 5);
  DefineShip(1, 100, 0, 15, 5);
  CNShip* player = CreateShip(0, 1, false, false);
  player->position = {300, 200};
  CNShip* enemy = Enemy(1, {600, 200});
  HitShipInRadius(enemy, enemy->position, 10.0f, 5.0f);  // a thrown stack, say
  EXPECT_TRUE(battle.helpPages.empty());
  HitShipInRadius(player, player->position, 10.0f, 0.0f);  // a touch without harm
  EXPECT_TRUE(battle.helpPages.empty());
  HitShipInRadius(player, player->position, 10.0f, 5.0f);
  EXPECT_EQ(battle.helpPages, std::vector<int>{11});
}

}  // namespace
