/*
 * Wrecks, coins and explosions live in pools by type, and these tests spawn entries, set their
 * velocity and timer by hand and run UpdateCorpses or UpdateBooms. A wreck flies, may be caught
 * into a player's stack, and then circles the beam until it is thrown or dropped; in the end its
 * entry is free again. An update of 0 s applies the catch, hit and bounds rules without moving
 * anything. The stack's count, weight, radius and position are globals shared by the screen and
 * the tests, so a wreck put into a held state by hand needs matching counters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/world/Bullets.h"
#include "platform/random/Random.h"
#include "tests/battle/BattleFixture.h"

namespace {
using battletest::BattleTest;

// Only sound commands with a ttl of 1 count; one posted with another lifetime is not seen here.
int Posts(const std::string& command) {
  const std::vector<Command>* entries = CommandManager.Get("sound_casher");
  int n = 0;
  if (entries == nullptr) return 0;
  for (const Command& c : *entries) n += c.command == command && c.ttl == 1 ? 1 : 0;
  return n;
}

class WreckTest : public BattleTest {
 protected:
  // The counters are cleared after the base set-up because a fresh world starts with the held
  // count at its limit, and a full stack catches nothing.
  void SetUp() override {
    BattleTest::SetUp();
    Player1HeldCorpses = 0;
    Player1StackWeight = 0.0f;
    Player1StackRadius = 0.0f;
    MaxHeldCorpses = 5;
  }
  // Returns the live pool, so changing an entry changes the wreck in play.
  std::vector<Corpse>& Pool(int type) { return screen->GetWrecks().GetPools()[type]; }
  // The first wreck of the type in play, after a spawn at a place.
  Corpse& Spawn(int type, Vector2 at) {
    screen->SpawnCorpse(type, at);
    for (Corpse& c : Pool(type)) {
      // A timer of 0 and the exact place tell the new wreck from older ones of its type. Tests
      // that spawn repeatedly at one place free the earlier wreck first.
      if (c.state == kCorpseFlying && c.timer == 0.0f && c.x == at.x && c.y == at.y) return c;
    }
    // ADD_FAILURE records the failure but does not stop the test, so a reference must still be
    // returned. The pool needs at least one entry for that.
    ADD_FAILURE() << "nothing spawned";
    return Pool(type).front();
  }
  // Lets the explosions of the level start play out, so that their pools are idle again.
  void SettleBooms() {
    // Six steps make 0.6 s, enough for the explosions of pool 1 to finish. Without this a spawn
    // finds no idle entry and does nothing.
    for (int i = 0; i < 6; ++i) screen->UpdateBooms(0.1f);
  }
  // Looks at pool 1 only, the pool whose entries are drawn from the "boom1" pictures.
  int PlayingBooms() {
    int n = 0;
    for (const EffectSprite& b : screen->GetExplosions().GetPools().at(1)) n += b.sprite.playing ? 1 : 0;
    return n;
  }
};

TEST_F(WreckTest, ExplosionPoolsStartPlayingAtTheOriginAndSpawnOnlyIntoIdleEntries) {
  const auto& booms = screen->GetExplosions().GetPools().at(1);
  ASSERT_EQ(booms.size(), 2u);
  for (const EffectSprite& b : booms) {
    EXPECT_TRUE(b.sprite.playing);
    EXPECT_EQ(b.x, 0.0f);
    EXPECT_EQ(b.name, "enemy_exp");
  }
  screen->SpawnBoom(1, Vector2{50, 60});
  // Both entries are still playing, so the spawn is dropped without a sound and does not cut a
  // running explosion short.
  EXPECT_EQ(Posts("enemy_exp"), 0);
  SettleBooms();
  EXPECT_EQ(PlayingBooms(), 0);
  screen->SpawnBoom(1, Vector2{50, 60});
  // Type 9 starts nothing: one explosion is playing afterwards, the one from the line above.
  screen->SpawnBoom(9, Vector2{50, 60});
  EXPECT_EQ(PlayingBooms(), 1);
  EXPECT_EQ(booms[0].x, 50.0f);
  EXPECT_EQ(Posts("enemy_exp"), 1);
  // An update of 0 s creates and places the window but leaves the animation at frame 0, as its
  // name shows.
  screen->UpdateBooms(0.0f);
  CNWindow* window = booms[0].sprite.GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName().rfind("boom1_0_", 0), 0u);
  EXPECT_EQ(window->GetX(), 40);  // centred: 20 x 10 pixels
  EXPECT_EQ(window->GetY(), 55);
}

TEST_F(WreckTest, WreckPoolsStartFreeBelowTheScreenAndACopySharesItsRowsStartFrame) {
  ASSERT_EQ(Pool(5).size(), 8u);
  for (const Corpse& c : Pool(5)) {
    EXPECT_EQ(c.state, kCorpseFree);
    // 781 is just past the lower limit of 780 at which a flying wreck is let go, so free entries
    // rest out of sight.
    EXPECT_EQ(c.y, 480.0f + 301.0f);
    EXPECT_EQ(c.sprite.frame, Pool(5)[0].sprite.frame);
    EXPECT_FALSE(c.sprite.playOnce);
  }
}

TEST_F(WreckTest, WrecksLaunchUpAndLeftTheHarderTheLowerTheyAre) {
  struct Case {
    int type;
    float y;
    float k;
  };
  for (const Case& c : {Case{5, 400.0f, 1.0f}, Case{1, 400.0f, 2.0f}, Case{5, 100.0f, 1.0f}}) {
    // The generator is seeded twice with the same number: first to learn the draw, then so that
    // the spawn gets the same one. This holds only while the launch uses the first draw after
    // seeding.
    platform::SeedRand(11);
    const float r = static_cast<float>(platform::Rand()) / 32767.0f;
    platform::SeedRand(11);
    Corpse& wreck = Spawn(c.type, Vector2{300, c.y});
    // A coin at y 400 leaves at -200 px/s sideways and between -700 and -630 px/s upwards,
    // depending on r. Type 1 has k = 2 and gets half of that; at y 100 the sideways speed is only
    // -50.
    EXPECT_FLOAT_EQ(wreck.velocity.x, -0.5f * c.y / c.k);
    EXPECT_FLOAT_EQ(wreck.velocity.y, -(1.0f - 0.1f * r) * (0.5f * c.y + 500.0f) / c.k);
  }
}

TEST_F(WreckTest, ABeamCatchesASettledWreckIntoItsStack) {
  CNShip* ship = MakeShip(0, 1, Vector2{100, 200});
  Player1FireHeld = 1;
  Corpse& wreck = Spawn(1, Vector2{110, 200});
  wreck.velocity = Vector2{};
  // 0.25 s is past the settling time; a wreck with a timer of 0.19 is still refused.
  wreck.timer = 0.25f;
  screen->UpdateCorpses(0.0f);
  EXPECT_EQ(wreck.state, kCorpseHeldByOne);
  EXPECT_EQ(Player1HeldCorpses, 1);
  EXPECT_FLOAT_EQ(Player1StackWeight, 5.0f);
  // The radius is the 10 px between ship and wreck at the catch. The wreck then keeps it around a
  // centre 10 px above the ship, so it jumps a little when it starts to circle.
  EXPECT_FLOAT_EQ(wreck.orbitRadius, 10.0f);
  EXPECT_FLOAT_EQ(Player1StackRadius, 20.0f);
  EXPECT_GE(wreck.orbitSpeed, 1.0f);
  EXPECT_EQ(HelpShownCounts[14], 1);
  EXPECT_EQ(Posts("grav_hit"), 1);
  // Held, it orbits the beam centre above the ship.
  screen->UpdateCorpses(0.1f);
  EXPECT_FLOAT_EQ(Player1StackPosition.x, ship->position.x);
  EXPECT_FLOAT_EQ(Player1StackPosition.y, ship->position.y - 10.0f);
  EXPECT_NEAR(std::hypot(wreck.x - 100.0f, wreck.y - 190.0f), 10.0f, 1e-3f);
}

TEST_F(WreckTest, OnlyPlayerOnesCatchSoundsAndOpensItsHelpPage) {
  Config.TwoPlayers = 1;
  struct Case {
    int owner;
    // The references bind each row to one player's globals, so the loop can clear both players and
    // then set only the one under test.
    std::uint8_t& fireHeld;
    std::int32_t& held;
    int state;
    int sounds;
  };
  for (const Case& c : {Case{1, Player1FireHeld, Player1HeldCorpses, kCorpseHeldByOne, 1},
                        Case{2, Player2FireHeld, Player2HeldCorpses, kCorpseHeldByTwo, 0}}) {
    SCOPED_TRACE(c.owner);
    DeleteAllShips();
    screen->ShowHelp(-1);  // no page left open before
    TimeScale = 1.0f;
    // A new command manager drops the sounds posted so far, so every row counts from zero.
    CommandManager = CNCommandManager();
    HelpShownCounts[14] = 0;
    Player1FireHeld = Player2FireHeld = 0;
    Player1HeldCorpses = Player2HeldCorpses = 0;
    MakeShip(c.owner == 1 ? 0 : 46, c.owner, Vector2{100, 200});
    c.fireHeld = 1;
    Corpse& wreck = Spawn(1, Vector2{110, 200});
    wreck.velocity = Vector2{};
    wreck.timer = 0.25f;
    screen->UpdateCorpses(0.0f);
    EXPECT_EQ(wreck.state, c.state);
    EXPECT_EQ(c.held, 1);
    EXPECT_EQ(Posts("grav_hit"), c.sounds);
    EXPECT_EQ(HelpShownCounts[14], c.sounds);
    // The argument is the held state of the wrecks to let go. They fly again after it, so the
    // entry is freed by hand below to keep it out of the next row.
    screen->ReleaseHeldCorpses(c.state);
    wreck.state = kCorpseFree;
  }
}

// The beam turns 6 radians a second, centred 10 pixels above the ship holding it, or 10 a second on
// a thrown stack; otherwise it waits off the screen.
TEST_F(WreckTest, TheBeamCirclesAboveTheHoldingShipOrOnTheThrownStack) {
  Config.TwoPlayers = 1;
  Player1BeamSprite = std::make_unique<CNSprite2D>();
  Player2BeamSprite = std::make_unique<CNSprite2D>();
  MakeShip(0, 1, Vector2{100, 200});
  MakeShip(46, 2, Vector2{300, 300});
  struct Case {
    const char* what;
    std::uint8_t held1, released1;
    float weight1;
    std::uint8_t held2;
    float spin1;  // radians a second
    bool onStack1;
    Vector2 centre1, centre2;
  };
  const Vector2 away{-100, 0};
  const Case cases[] = {
      {"both hold", 1, 0, 0.0f, 1, 6.0f, false, {100, 190}, {300, 290}},
      {"player 1 throws", 0, 1, 5.0f, 0, 10.0f, true, {}, away},
      {"a thrown stack that has lost its wrecks", 0, 1, 0.0f, 0, 0.0f, false, away, away},
      {"neither", 0, 0, 0.0f, 0, 0.0f, false, away, away},
  };
  auto centre = [](const CNSprite2D& beam) {
    // A beam without a window gives (-1, -1), which is more than a pixel from every expected point
    // and so fails the checks.
    const CNWindow* window = beam.GetCurrentWindow();
    return window == nullptr ? Vector2{-1, -1}
                             : Vector2{static_cast<float>(window->GetX()) + 0.5f * static_cast<float>(window->GetWidth()),
                                       static_cast<float>(window->GetY()) + 0.5f * static_cast<float>(window->GetHeight())};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player1FireHeld = c.held1;
    Player1FireReleased = c.released1;
    Player1StackWeight = c.weight1;
    // Set again for every row because a thrown stack moves during the update.
    Player1StackPosition = Vector2{250, 150};
    Player2FireHeld = c.held2;
    const float angle = Player1BeamSprite->angle;
    screen->Update(0.01f);
    // Read after the update: the beam is drawn where the stack has flown to, not where it was
    // thrown from.
    const Vector2 expected1 = c.onStack1 ? Player1StackPosition : c.centre1;
    // A window stands on whole pixels: its centre is within a pixel of the point.
    EXPECT_NEAR(centre(*Player1BeamSprite).x, expected1.x, 1.0f);
    EXPECT_NEAR(centre(*Player1BeamSprite).y, expected1.y, 1.0f);
    EXPECT_NEAR(centre(*Player2BeamSprite).x, c.centre2.x, 1.0f);
    EXPECT_NEAR(centre(*Player2BeamSprite).y, c.centre2.y, 1.0f);
    // In a step of 0.01 s the held beam turns by 0.06 and the thrown one by 0.1. A beam waiting
    // off the screen does not turn at all.
    EXPECT_NEAR(Player1BeamSprite->angle - angle, c.spin1 * 0.01f, 1e-5f);
  }
  // The windows are given back before the sprites are destroyed.
  Player1BeamSprite->Release();
  Player2BeamSprite->Release();
  Player1BeamSprite.reset();
  Player2BeamSprite.reset();
}

TEST_F(WreckTest, AWreckIsNotCaughtUnlessEveryConditionHolds) {
  // Each row breaks one condition and keeps the others, so a catch points to the missing check.
  // The full row holds 5, which is exactly MaxHeldCorpses, so the limit itself already refuses.
  struct Case {
    const char* what;
    int type;
    float timer;
    int held;
    std::uint8_t released;
    bool ship;
    float contactDamage;
  };
  for (const Case& c : {Case{"fresh", 1, 0.1f, 0, 0, true, 5.0f}, Case{"nearly settled", 1, 0.19f, 0, 0, true, 5.0f},
                        Case{"coin", 5, 1.0f, 0, 0, true, 5.0f},
                        Case{"full", 1, 1.0f, 5, 0, true, 5.0f}, Case{"thrown", 1, 1.0f, 0, 1, true, 5.0f},
                        Case{"no ship", 1, 1.0f, 0, 0, false, 5.0f}, Case{"harmless ship", 1, 1.0f, 0, 0, true, 0.0f}}) {
    SCOPED_TRACE(c.what);
    DeleteAllShips();
    if (c.ship) MakeShip(0, 1, Vector2{100, 200}, 15.0f, c.contactDamage);
    Player1FireHeld = 1;
    Player1FireReleased = c.released;
    Player1HeldCorpses = c.held;
    Corpse& wreck = Spawn(c.type, Vector2{100, 200});
    wreck.velocity = Vector2{};
    wreck.timer = c.timer;
    screen->UpdateCorpses(0.0f);
    EXPECT_EQ(wreck.state, kCorpseFlying);
    wreck.state = kCorpseFree;
  }
}

// Coins fall at 700 pixels per second squared, wrecks at 900.8; a wreck is let go 300 pixels below
// the screen or past its right edge.
TEST_F(WreckTest, WrecksFallByTheirOwnGravityAndAreFreedWellOffTheScreen) {
  struct Fall {
    int type;
    float gravity;
  };
  for (const Fall& f : {Fall{5, 700.0f}, Fall{1, 900.8f}}) {
    SCOPED_TRACE(f.type);
    Corpse& wreck = Spawn(f.type, Vector2{300, 100});
    wreck.velocity = Vector2{};
    wreck.timer = 1.0f;
    screen->UpdateCorpses(0.1f);
    EXPECT_NEAR(wreck.velocity.y, 0.1f * f.gravity, 1e-3f);
    // The velocity changes before the position does: a coin reaches 70 px/s in the first 0.1 s and
    // moves 7 px with it. With the old velocity it would not have moved yet.
    EXPECT_NEAR(wreck.y, 100.0f + 0.01f * f.gravity, 1e-3f);
    wreck.state = kCorpseFree;
  }
  struct Bound {
    Vector2 at;
    bool freed;
  };
  // The points lie one pixel to either side of the limits, 780 downwards and 940 to the right.
  for (const Bound& b : {Bound{{300, 779}, false}, Bound{{300, 781}, true}, Bound{{939, 100}, false},
                         Bound{{941, 100}, true}}) {
    SCOPED_TRACE(testing::Message() << b.at.x << "," << b.at.y);
    Corpse& wreck = Spawn(1, b.at);
    wreck.velocity = Vector2{};
    screen->UpdateCorpses(0.0f);
    EXPECT_EQ(wreck.state, b.freed ? kCorpseFree : kCorpseFlying);
    wreck.state = kCorpseFree;
  }
}

// Held wrecks circle the beam at 5 radians a second times their own speed, twice as fast and
// pulsing through the centre once thrown.
TEST_F(WreckTest, HeldWrecksCircleTheBeamAndPulseOnceThrown) {
  MakeShip(0, 1, Vector2{100, 200});
  Corpse& wreck = Pool(1)[0];
  // The wreck is made held without a catch, so the test also sets the held count and the orbit
  // values that a catch would have filled in.
  wreck.state = kCorpseHeldByOne;
  wreck.orbitRadius = 20.0f;
  wreck.orbitAngle = 0.0f;
  wreck.orbitSpeed = 1.5f;
  wreck.timer = 0.0f;
  Player1HeldCorpses = 1;
  Player1FireHeld = 1;
  screen->UpdateCorpses(0.1f);
  // 5 * 0.1 * 1.5 = 0.75 radians while held; thrown, the same step adds 1.5.
  EXPECT_FLOAT_EQ(wreck.orbitAngle, 5.0f * 0.1f * 1.5f);
  EXPECT_NEAR(std::hypot(wreck.x - 100.0f, wreck.y - 190.0f), 20.0f, 1e-3f);
  Player1FireHeld = 0;
  Player1FireReleased = 1;
  Player1StackWeight = 5.0f;
  Player1StackRadius = 30.0f;
  const float angle = wreck.orbitAngle;
  // Taken before the update, because the pulse uses the timer as it stood when the step began.
  const float timer = wreck.timer;
  screen->UpdateCorpses(0.1f);
  EXPECT_FLOAT_EQ(wreck.orbitAngle, angle + 2.0f * 5.0f * 0.1f * 1.5f);
  const float pulse = std::sin(5.0f * timer);
  // A negative sine puts the wreck on the other side of the centre, so only its size counts for
  // the distance. A timer of 0.1 would give sin(0.5) = 0.479 and a distance of about 9.6 px.
  EXPECT_NEAR(std::hypot(wreck.x - Player1StackPosition.x, wreck.y - Player1StackPosition.y),
              std::fabs(pulse) * 20.0f, 1e-3f);
}

TEST_F(WreckTest, AWreckShotNTimesGivesNPlusOneCoinsAndExplodesWithTheLast) {
  SettleBooms();
  Corpse& wreck = Spawn(1, Vector2{300, 200});  // hits to coin 2
  auto coins = [this] {
    int n = 0;
    for (const Corpse& c : Pool(5)) n += c.state == kCorpseFlying ? 1 : 0;
    return n;
  };
  for (int hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE(hit);
    // Every hit sets the timer back to 0, so it is moved on to 0.3 before the next bullet.
    // Clearing the velocity and updating by 0 s keep wreck and bullet on the same spot.
    wreck.timer = 0.3f;
    wreck.velocity = Vector2{};
    AddBullet(Vector2{wreck.x, wreck.y});
    screen->UpdateCorpses(0.0f);
    EXPECT_EQ(wreck.hitsTaken, hit);
    EXPECT_EQ(coins(), hit);
    EXPECT_EQ(wreck.timer, 0.0f);
    // With 2 hits to its coin the wreck survives two bullets. The third gives the last coin and
    // the explosion together.
    EXPECT_EQ(PlayingBooms(), hit == 3 ? 1 : 0);
    EXPECT_EQ(Posts("coin"), hit);
  }
  // The destroyed wreck is not freed at once but put far below the screen, where the bounds check
  // of the next update frees it.
  EXPECT_EQ(wreck.y, 10000.0f);
  EXPECT_EQ(HelpShownCounts[5], 1);
  screen->UpdateCorpses(0.0f);
  EXPECT_EQ(wreck.state, kCorpseFree);
}

TEST_F(WreckTest, AThrownStackFliesRightHitsEnemiesAndEndsPastTheScreen) {
  MakeShip(0, 1, Vector2{100, 200});
  CNShip* enemy = MakeShip(20, 0, Vector2{400, 190}, 20.0f, 1.0f);
  Player1FireHeld = 1;
  for (float y : {195.0f, 205.0f}) {
    Corpse& wreck = Spawn(1, Vector2{100, y});
    wreck.velocity = Vector2{};
    wreck.timer = 0.3f;
  }
  screen->UpdateCorpses(0.0f);
  screen->UpdateCorpses(0.0f);  // held, the stack is centred above the ship
  ASSERT_EQ(Player1HeldCorpses, 2);
  Player1FireHeld = 0;
  Player1FireReleased = 1;
  screen->UpdateCorpses(0.1f);
  // From 100 to 180 in 0.1 s is 800 px/s to the right.
  EXPECT_FLOAT_EQ(Player1StackPosition.x, 180.0f);
  const float life = enemy->life;
  while (Player1StackPosition.x < 380.0f) screen->UpdateCorpses(0.1f);
  EXPECT_LT(Player1HeldCorpses, 2);  // each touching frame costs the stack a wreck
  EXPECT_LT(enemy->life, life);
  // Ten steps carry the stack up to 800 px further, enough to leave the screen; the limit keeps
  // the test from hanging if the throw does not end.
  for (int i = 0; i < 10 && Player1FireReleased != 0; ++i) screen->UpdateCorpses(0.1f);
  EXPECT_EQ(Player1FireReleased, 0);
  EXPECT_EQ(Player1HeldCorpses, 0);
  EXPECT_EQ(Player1StackWeight, 0.0f);
  // No wreck may stay in the held state once the counters are cleared, or it would circle a stack
  // that no longer exists.
  for (const Corpse& c : Pool(1)) EXPECT_NE(c.state, kCorpseHeldByOne);
}

TEST_F(WreckTest, WrecksHeldWhenALevelStartsAreLetGoAndTheBeamCatchesAtItsFirstUse) {
  struct Case {
    const char* what;
    bool holdThree;  // else the world as a fresh start leaves it, as when a level is started directly
  };
  for (const Case& c : {Case{"a level ended holding three wrecks", true}, Case{"a level started directly", false}}) {
    if (c.holdThree) {
      // The limit is set to the three wrecks caught here, so a count carried into the next level
      // would block every catch.
      MaxHeldCorpses = 3;
      MakeShip(0, 1, Vector2{100, 200});
      Player1FireHeld = 1;
      for (float y : {195.0f, 200.0f, 205.0f}) {
        Corpse& wreck = Spawn(1, Vector2{100, y});
        wreck.velocity = Vector2{};
        wreck.timer = 0.3f;
      }
      screen->UpdateCorpses(0.0f);
      ASSERT_EQ(Player1HeldCorpses, 3) << c.what;
      ASSERT_FLOAT_EQ(Player1StackWeight, 15.0f) << c.what;
      // Player two's values are set by hand, which is enough to show that the level start clears
      // both stacks.
      Player2HeldCorpses = 2;
      Player2StackWeight = 7.0f;
    } else {
      ResetWorldState();
      // The row means something only if the counter starts full; StartLevelWorld has to clear it
      // before the beam can work.
      ASSERT_GE(Player1HeldCorpses, MaxHeldCorpses) << c.what << ": the counter starts full";
    }
    WriteLevel(2, "length: 60\nwait: 0\n");
    StartLevelWorld(2);
    EXPECT_EQ(Player1HeldCorpses, 0) << c.what;
    EXPECT_EQ(Player1StackWeight, 0.0f) << c.what;
    EXPECT_EQ(Player2HeldCorpses, 0) << c.what;
    EXPECT_EQ(Player2StackWeight, 0.0f) << c.what;

    // The first use of the beam in the new level catches.
    MakeShip(0, 1, Vector2{100, 200});
    Player1FireHeld = 1;
    Player1FireReleased = 0;
    Corpse& wreck = Spawn(1, Vector2{110, 200});
    wreck.velocity = Vector2{};
    wreck.timer = 0.3f;
    screen->UpdateCorpses(0.0f);
    EXPECT_EQ(wreck.state, kCorpseHeldByOne) << c.what;
    EXPECT_EQ(Player1HeldCorpses, 1) << c.what;
    // Clears the world so that the second row does not inherit the ship and the caught wreck.
    ResetWorld();
  }
}

// Burning wrecks sink to the left, but type 16 moves straight right at 300 pixels a second; each
// bursts and shakes the screen every 0.05 s until it has left the screen.
TEST_F(WreckTest, BurningWrecksShakeTheScreenAndBurstUntilTheyHaveLeft) {
  struct Burn {
    int type;
    Vector2 after;  // the place 0.03 s after a spawn at (300, 100)
  };
  // In 0.03 s type 3 moves 1.5 px left and 4 px down, while type 16 moves 300 * 0.03 = 9 px right
  // and keeps its height.
  for (const Burn& b : {Burn{3, {298.5f, 104.0f}}, Burn{16, {309.0f, 100.0f}}}) {
    SCOPED_TRACE(b.type);
    // The pool must be idle, both for the burst to find an entry and for the count of 1 below to
    // be its own.
    SettleBooms();
    ScreenShake = 0.0f;
    Corpse& wreck = Spawn(b.type, Vector2{300, 100});
    screen->UpdateCorpses(0.03f);
    EXPECT_EQ(ScreenShake, 0.0f);
    EXPECT_NEAR(wreck.x, b.after.x, 1e-3f);
    EXPECT_NEAR(wreck.y, b.after.y, 1e-3f);
    // The second step brings the total to 0.06 s, past the 0.05 s interval, so the first burst
    // comes here and adds 0.1 to the shake.
    screen->UpdateCorpses(0.03f);
    EXPECT_FLOAT_EQ(ScreenShake, 0.1f);
    EXPECT_EQ(PlayingBooms(), 1);
    for (int i = 0; i < 200; ++i) screen->UpdateCorpses(0.06f);
    // Over the next 12 s the bursts would add up to more, but the shake stops at 1.
    EXPECT_EQ(ScreenShake, 1.0f);
    EXPECT_EQ(wreck.state, kCorpseFree);
  }
}

TEST_F(WreckTest, ACoinTouchedByAPlayerIsCollected) {
  struct Case {
    int owner;
    // Player two's coins go into the same Coins total, but only player one's pick-up opens the
    // help page.
    int helpCount;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 0}}) {
    SCOPED_TRACE(c.owner);
    DeleteAllShips();
    HelpShownCounts[6] = 0;
    Config.TwoPlayers = c.owner == 2 ? 1 : 0;
    MakeShip(c.owner == 1 ? 0 : 46, c.owner, Vector2{200, 200});
    const int before = Coins;
    Corpse& coin = Spawn(5, Vector2{200, 200});
    coin.velocity = Vector2{};
    screen->UpdateCorpses(0.0f);
    EXPECT_EQ(Coins, before + 1);
    EXPECT_EQ(coin.y, 10000.0f);
    EXPECT_EQ(HelpShownCounts[6], c.helpCount);
    // The collected coin was moved far below the screen, so this update frees it without counting
    // it again.
    screen->UpdateCorpses(0.0f);
    EXPECT_EQ(Coins, before + 1);
    EXPECT_EQ(coin.state, kCorpseFree);
  }
}

TEST_F(WreckTest, DroppingAStackReleasesOnlyThatPlayersWrecksWithTheirVelocity) {
  Pool(1)[0].state = kCorpseHeldByOne;
  Pool(1)[0].velocity = Vector2{-30, 40};
  Pool(1)[1].state = kCorpseHeldByTwo;
  Player1HeldCorpses = 1;
  Player1StackWeight = 5.0f;
  Player2HeldCorpses = 1;
  // The argument is a held state and not a player number: 2 drops the wrecks in kCorpseHeldByOne,
  // and player two's stack stays as it was.
  screen->ReleaseHeldCorpses(2);
  EXPECT_EQ(Player1HeldCorpses, 0);
  EXPECT_EQ(Player1StackWeight, 0.0f);
  EXPECT_EQ(Pool(1)[0].state, kCorpseFlying);
  // The velocity survives being held, so a dropped wreck flies on with the speed it had.
  EXPECT_EQ(Pool(1)[0].velocity.x, -30.0f);
  EXPECT_EQ(Pool(1)[1].state, kCorpseHeldByTwo);
  EXPECT_EQ(Player2HeldCorpses, 1);
}

}  // namespace
