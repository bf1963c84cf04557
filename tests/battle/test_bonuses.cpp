/*
 * Takes bonuses from spawn through drift, pickup and effect to the rule that chooses the next
 * drop. The tests drive free functions and the battle screen, then read the results from shared
 * globals such as Bonuses, Player1Drones and HelpShownCounts. Because that state outlives a loop
 * pass, table-driven tests clear ships, bonuses or help counts before each case. Ships must exist
 * before a bonus is applied, and a help page must be closed with the time scale back at 1 before
 * another can be counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/battle/BonusChoice.h"
#include "game/battle/Bonuses.h"
#include "platform/random/Random.h"
#include "tests/battle/BattleFixture.h"

namespace {
using battletest::BattleTest;

class BonusTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    LoadBonusTypes("bonus.txt");
    MaxDrones = 2;
    // Gives every form and drone these tests step through the same plain stats. The radius of 15
    // matters later: a new drone's expected orbit is 1.8 * 15 = 27.
    for (int type : {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 46, 51, 52, 55}) {
      ShipDefinition& d = ShipDefinitions[type];
      d.type = type;
      d.life = 50.0f;
      d.radius = 15.0f;
      d.contactDamage = 5.0f;
    }
  }
  // Keeps list order, which matters because an upgraded drone moves to the end of its list.
  static std::vector<int> DroneTypes(const ShipList& drones) {
    std::vector<int> types;
    for (const auto& d : drones) types.push_back(d->type);
    return types;
  }
};

TEST_F(BonusTest, ABonusDriftsLeftAndCanBeTakenOnlyAfterHalfASecond) {
  for (int i = 0; i < 6; ++i) screen->UpdateBooms(0.1f);  // the level start's explosions play out
  CNShip* ship = MakeShip(0, 1, Vector2{294, 200});
  SpawnBonus(2, Vector2{300, 200});
  ASSERT_EQ(Bonuses.size(), 1u);
  EXPECT_EQ(HelpShownCounts[2], 1);
  screen->ShowHelp(-1);
  // Pages open only at full time scale, so this lets the pickup's page 8 be counted below.
  TimeScale = 1.0f;
  // Well above the current lives, so the limit cannot swallow the extra life checked below.
  MaxLives = 9;
  const int lives = Player1Lives;
  UpdateBonuses(0.1f);
  // One step of 0.1 s moves the bonus 6 px, from 300 to 294, right onto the ship. It still has to
  // refuse the pickup until its age exceeds 0.5 s.
  EXPECT_FLOAT_EQ(Bonuses[0].position.x, 294.0f);
  for (int i = 0; i < 4; ++i) UpdateBonuses(0.1f);
  EXPECT_FALSE(Bonuses[0].taken);  // age 0.5: not yet
  ship->position = Bonuses[0].position;
  UpdateBonuses(0.1f);
  EXPECT_TRUE(Bonuses[0].taken);
  EXPECT_EQ(Player1Lives, lives + 1);
  EXPECT_EQ(HelpShownCounts[8], 1);
  // The pickup shows the kind's effect where the bonus was.
  const auto& effects = screen->GetExplosions().GetPools().at(1);
  EXPECT_TRUE(std::any_of(effects.begin(), effects.end(),
                          [&](const EffectSprite& e) { return e.x == Bonuses[0].position.x && e.sprite.playing; }));
  // A taken bonus stays in the list for the rest of its update, which is why its flag and position
  // could be read above; the next update removes it.
  UpdateBonuses(0.1f);
  EXPECT_TRUE(Bonuses.empty());
}

TEST_F(BonusTest, BonusesNeverPileUpAndUnknownKindsDropNothing) {
  struct Case {
    float distance;
    bool appears;
  };
  // Spacing is measured against 32 px: at 31.9 the second bonus is dropped, at exactly 32 it
  // appears.
  for (const Case& c : {Case{10.0f, false}, Case{31.9f, false}, Case{32.0f, true}, Case{40.0f, true}}) {
    SCOPED_TRACE(c.distance);
    ClearBonusList();
    SpawnBonus(0, Vector2{300, 200});
    SpawnBonus(1, Vector2{300 + c.distance, 200});
    EXPECT_EQ(Bonuses.size(), c.appears ? 2u : 1u);
  }
  ClearBonusList();
  SpawnBonus(-1, Vector2{300, 200});
  SpawnBonus(7, Vector2{300, 200});
  EXPECT_TRUE(Bonuses.empty());
}

TEST_F(BonusTest, ABlinkingShipTakesNoBonusAndALostBonusFreesItsDrop) {
  CNShip* ship = MakeShip(0, 1, Vector2{300, 200});
  ship->SetBlink(5.0f);
  SpawnBonus(3, Vector2{300, 200});
  // Old enough to be taken, so the blinking is the one thing left that can prevent the pickup.
  Bonuses[0].age = 1.0f;
  UpdateBonuses(0.01f);
  EXPECT_FALSE(Bonuses[0].taken);
  screen->GetScript().BonusesDropped = 3.0f;
  // The 0.1 s step drifts it to about -85, off the left edge and far from the ship. Here the taken
  // flag means lost, and the drop count falls from 3 to 2 so another bonus can come under the cap.
  Bonuses[0].position.x = -79.0f;
  UpdateBonuses(0.1f);
  EXPECT_TRUE(Bonuses[0].taken);
  EXPECT_EQ(screen->GetScript().BonusesDropped, 2.0f);
}

TEST_F(BonusTest, KindZeroAndOneStepAlongTheFormGridThenUpgradeOrAddDrones) {
  struct Case {
    int owner;
    int kind;
    int type;
    std::vector<int> drones;
    int typeAfter;
    std::vector<int> dronesAfter;
    int stateAfter;
  };
  // Columns are owner, kind, ship type, drones, then type, drones and state afterwards. A ship
  // that can still step changes form (0 to 7). At the end of its line a drone is upgraded instead
  // ({16, 14} becomes {16, 15}), or a new one is added if none can be upgraded and there is room.
  // With {16, 16} the limit of 2 is reached and nothing changes. Kind 1 on type 7 or 51 keeps the
  // form and sets the state to 2.
  const std::vector<Case> cases = {
      {1, 0, 0, {}, 7, {}, 0},           {1, 0, 9, {}, 10, {}, 0},
      {1, 0, 8, {16, 14}, 8, {16, 15}, 0}, {1, 0, 13, {}, 13, {14}, 0},
      {1, 0, 10, {16, 16}, 10, {16, 16}, 0}, {1, 1, 7, {}, 7, {}, 2},
      {1, 1, 6, {}, 11, {}, 0},          {1, 1, 13, {17}, 13, {18}, 0},
      {2, 0, 46, {}, 51, {}, 0},         {2, 0, 52, {}, 52, {14}, 0},
      {2, 1, 51, {}, 51, {}, 2},         {2, 1, 55, {}, 55, {17}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.owner << " kind " << c.kind << " type " << c.type);
    DeleteAllShips();
    CNShip* ship = MakeShip(c.type, c.owner, Vector2{300, 200});
    ShipList& drones = c.owner == 1 ? Player1Drones : Player2Drones;
    // The unusual orbit values let the check below recognise them on the upgraded drone.
    for (int type : c.drones) CreateShip(type, c.owner, true, false)->SetOrbit(true, 27.0f, 1.25f);
    std::int32_t& state = c.owner == 1 ? Player1ShipState : Player2ShipState;
    state = 0;
    if (c.owner == 1) {
      ApplyBonusPlayer1(c.kind);
    } else {
      ApplyBonusPlayer2(c.kind);
    }
    // Read again through the owner's pointer, because a form change replaces the ship object. The
    // old pointer is compared below but not dereferenced.
    CNShip* now = (c.owner == 1 ? Player1Ship : Player2Ship).get();
    EXPECT_EQ(now->type, c.typeAfter);
    EXPECT_EQ(DroneTypes(drones), c.dronesAfter);
    EXPECT_EQ(state, c.stateAfter);
    if (now != ship) {
      EXPECT_EQ(now->position.x, 300.0f);
    }
    // Selects the {16, 14} row; {16, 16} also has two drones but stays unchanged.
    if (c.drones.size() == 2 && c.dronesAfter != c.drones) {
      EXPECT_FLOAT_EQ(drones.back()->orbitAngle, 1.25f);  // the upgraded drone keeps its place, now last
      EXPECT_FLOAT_EQ(drones.back()->orbitRadius, 27.0f);
    }
  }
}

TEST_F(BonusTest, ShieldsGoToTheShipFirstThenToItsLiveDrones) {
  struct Case {
    int kind;
    int shield;
    int drones;
    int shipAfter;
    int droneAfter;
  };
  // A shield of -1 means none. Kind 3 gives the ship shield 0 and kind 4 gives it 2, replacing a
  // 0. When the ship already has as good a shield, the drone receives the matching kind one
  // higher: 1 for kind 3, 3 for kind 4.
  for (const Case& c : {Case{3, -1, 0, 0, -1}, Case{3, 2, 0, 2, -1}, Case{3, 0, 1, 0, 1}, Case{4, 0, 1, 2, -1},
                        Case{4, 2, 1, 2, 3}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " shield " << c.shield << " drones " << c.drones);
    DeleteAllShips();
    CNShip* ship = MakeShip(0, 1, Vector2{300, 200});
    if (c.shield != -1) ship->SetShield(c.shield, 1.0f);
    for (int i = 0; i < c.drones; ++i) CreateShip(14, 1, true, false);
    ApplyBonusPlayer1(c.kind);
    EXPECT_EQ(Player1Ship->shieldKind, c.shipAfter);
    if (c.drones > 0) {
      EXPECT_EQ(Player1Drones[0]->shieldKind, c.droneAfter);
    }
  }
}

// Shields last 10 s (bullets) and 3 s (everything); only player 1's pickups explain themselves.
TEST_F(BonusTest, ShieldsLastTheirTimeAndOnlyPlayerOnesPickupOpensItsPage) {
  struct Case {
    int player, kind, shield;
    float seconds;
    int page;
  };
  for (const Case& c : {Case{1, 3, 0, 10.0f, 9}, Case{1, 4, 2, 3.0f, 10}, Case{2, 3, 0, 10.0f, 9}}) {
    SCOPED_TRACE(testing::Message() << "player " << c.player << " kind " << c.kind);
    DeleteAllShips();
    // Closes the page an earlier case may have opened and restores full time scale, without which
    // this case's page would be refused.
    screen->ShowHelp(-1);
    TimeScale = 1.0f;
    HelpShownCounts[c.page] = 0;
    CNShip* ship = MakeShip(c.player == 1 ? 0 : 46, c.player, Vector2{300, 200});
    if (c.player == 1) {
      ApplyBonusPlayer1(c.kind);
    } else {
      ApplyBonusPlayer2(c.kind);
    }
    EXPECT_EQ(ship->shieldKind, c.shield);
    EXPECT_FLOAT_EQ(ship->shieldTime, c.seconds);
    EXPECT_EQ(HelpShownCounts[c.page], c.player == 1 ? 1 : 0);
  }
}

// A new drone orbits at 1.8 times its player's ship radius and opens page 4, for either player.
TEST_F(BonusTest, ANewDroneOrbitsCloseToItsShipAndOpensItsPageForEitherPlayer) {
  for (const int player : {1, 2}) {
    SCOPED_TRACE(player);
    DeleteAllShips();
    screen->ShowHelp(-1);
    TimeScale = 1.0f;
    HelpShownCounts[4] = 0;
    // At this form kind 0 has no further step to give the ship, so it must add a drone.
    MakeShip(player == 1 ? 8 : 52, player, Vector2{300, 200});  // the end of line A
    if (player == 1) {
      ApplyBonusPlayer1(0);
    } else {
      ApplyBonusPlayer2(0);
    }
    const ShipList& drones = player == 1 ? Player1Drones : Player2Drones;
    ASSERT_EQ(drones.size(), 1u);
    EXPECT_FLOAT_EQ(drones[0]->orbitRadius, 1.8f * 15.0f);
    EXPECT_EQ(HelpShownCounts[4], 1);
  }
}

TEST_F(BonusTest, ALifeStopsAtTheShopsLimitForPlayerOneAndAtFiveForPlayerTwo) {
  MaxLives = 3;
  MakeShip(0, 1, Vector2{300, 200});
  MakeShip(46, 2, Vector2{300, 300});
  Player1Lives = 3;
  Player2Lives = 4;
  ApplyBonusPlayer1(2);
  ApplyBonusPlayer2(2);
  // The second life finds player 2 already at 5 and adds nothing. Player 2 passes MaxLives, here
  // 3, because that limit holds for player 1 alone.
  ApplyBonusPlayer2(2);
  EXPECT_EQ(Player1Lives, 3);
  EXPECT_EQ(Player2Lives, 5);
}

TEST_F(BonusTest, UsefulnessFollowsEachPlayersOwnLastForms) {
  struct Case {
    int type;
    std::vector<int> drones;
    bool kind0;
    bool kind1;
  };
  // With room for one drone, a case that lists a drone has no free place, so usefulness there
  // depends on a ship step or a drone upgrade.
  MaxDrones = 1;
  // For type 13 with drone 17, kind 1 is useful because 17 can become 18, while kind 0 has neither
  // a step, an upgrade nor a free place. Type 10 without drones can use both kinds, since either
  // can add one.
  for (const Case& c : {Case{8, {16}, false, true}, Case{13, {18}, false, false}, Case{13, {17}, false, true},
                        Case{10, {}, true, true}, Case{57, {16}, false, false}, Case{52, {18}, false, true},
                        Case{46, {16}, true, true}}) {
    SCOPED_TRACE(c.type);
    DeleteAllShips();
    const int owner = c.type >= 46 ? 2 : 1;
    // Type 57 is not among those the fixture fills in.
    ShipDefinitions[c.type].type = c.type;
    CNShip* ship = MakeShip(c.type, owner, Vector2{300, 200});
    for (int type : c.drones) CreateShip(type, owner, true, false);
    const ShipList& drones = owner == 1 ? Player1Drones : Player2Drones;
    EXPECT_EQ(CanUseBonus0(ship, drones), c.kind0);
    EXPECT_EQ(CanUseBonus1(ship, drones), c.kind1);
  }
}

TEST_F(BonusTest, TheDropRuleCountsUsefulDropsUpToTheCap) {
  MakeShip(0, 1, Vector2{300, 200});
  screen->GetScript().BonusChanceLevel = 1.0f;
  screen->GetScript().Level.bonuses = {BonusChance{0, 0.3f}, BonusChance{2, 0.3f}};
  // A seed whose second draw lies above both rows: the walk falls through to kind 0.
  std::uint32_t seed = 1;
  // The first draw is thrown away because the choice compares the second with the rows, whose
  // chances add up to 0.3 + 0.3 = 0.6.
  for (;; ++seed) {
    platform::SeedRand(seed);
    platform::Rand();
    if (static_cast<float>(platform::Rand()) / 32767.0f >= 0.6f) break;
  }
  screen->GetScript().BonusCap = 2.0f;
  screen->GetScript().BonusesDropped = 0.0f;
  // The search used up the draws, so seeding again makes the choice see the same two numbers.
  platform::SeedRand(seed);
  EXPECT_EQ(screen->ChooseBonus(), 0);
  EXPECT_EQ(screen->GetScript().BonusesDropped, 1.0f);
  // A count equal to the cap already stops further drops.
  screen->GetScript().BonusesDropped = 2.0f;
  EXPECT_EQ(screen->ChooseBonus(), -1);

  screen->GetScript().BonusesDropped = 0.0f;
  DeleteAllShips();
  EXPECT_EQ(screen->ChooseBonus(), -1);  // no player 1 ship
  EXPECT_EQ(screen->GetScript().BonusesDropped, 0.0f);

  // A life is of use only below the limit its pickup applies.
  MaxLives = 3;
  Player1Lives = 4;
  MakeShip(0, 1, Vector2{300, 200});
  // A single row leaves kind 2 as the candidate whose usefulness the following checks decide.
  screen->GetScript().Level.bonuses = {BonusChance{2, 1.0f}};
  EXPECT_EQ(screen->ChooseBonus(), -1);
  Player1Lives = 3;
  EXPECT_EQ(screen->ChooseBonus(), -1);
  // Player 2's ship makes it of use below the five lives the display holds.
  MakeShip(46, 2, Vector2{300, 300});
  Player2Lives = 5;
  EXPECT_EQ(screen->ChooseBonus(), -1);
  Player2Lives = 4;
  EXPECT_EQ(screen->ChooseBonus(), 2);
  // Clears what earlier choices counted, so the cap of 2 does not decide the next result.
  screen->GetScript().BonusesDropped = 0.0f;
  Player1Lives = 2;
  EXPECT_EQ(screen->ChooseBonus(), 2);

  screen->GetScript().Level.bonuses = {BonusChance{7, 1.0f}};
  EXPECT_EQ(screen->ChooseBonus(), 7);  // a kind the tests do not know is dropped as it is
  screen->GetScript().BonusChanceLevel = 0.0f;
  EXPECT_EQ(screen->ChooseBonus(), -1);
}

}  // namespace
