// The players' ship-state machines and their control by keyboard and mouse.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/NCommandManager.h"
#include "game/world/Game.h"
#include "engine/audio/NSound.h"
#include "tests/audio/LoopbackAudio.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/world/WorldFixture.h"

namespace {

class PlayerControlTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The numbers come back in the expectations: at speed 250 a step of 0.1 s is 25 pixels, and a
    // radius of 20 keeps a ship's centre between 20 and 620 on a 640 pixel wide screen.
    for (int type : {0, 3, 6, 7, 8, 9, 10, 11, 12, 13, 46, 47, 50, 51, 52, 53, 54, 55}) DefineShip(type, 100, 250, 20);
    // The arrival and transformation ships of both players. They need two engines, because the
    // second one's sprite tells whether the animation is still running.
    for (int type : {4, 5, 48, 49}) {
      ShipDefinition& animation = DefineShip(type, 100, 250, 20);
      animation.engines.push_back({1, {}, 0.1f, 2});
      animation.engines.push_back({2, {}, 0.1f, 3});
    }
  }
  // Tests that cross a type change read Player1Ship or Player2Ship again instead of keeping the
  // returned pointer, as the state machine can put another ship in its place.
  static CNShip* PlayerShip(int player, int type, int state) {
    CNShip* ship = CreateShip(type, player, false, false);
    // Ten pixels short of the fly-in's end at 200, so an arriving ship gets there within one
    // update of 0.1 s: 190 + 25 is past 200.
    ship->position = {190, 200};
    (player == 1 ? Player1ShipState : Player2ShipState) = state;
    return ship;
  }
  static void Post(const char* channel, const char* command, const char* parameter) {
    CommandManager.Post(channel, command, parameter, 0);
  }
  TempFolder folder_;  // the game object saves its settings where it runs
  Game game_;
};

// One update of the state machine: form, state, type and remembered describe the world before it,
// the two expected fields the ship and state after it.
struct StateCase {
  const char* name;
  int player;
  int form;
  int state;
  int type;
  // Picks the result when a transformation ends: 7 gives ship 9, 8 gives 10 and 0 gives 6. A
  // special form overrides it, so form 11 with 7 remembered stays 11.
  int remembered;
  // Has an effect only if the starting ship has two engines; for the others, such as type 3, it is
  // ignored.
  bool animationDone;
  int expectedType;
  int expectedState;
};

TEST_F(PlayerControlTest, TheShipStateMachineSwitchesAnimationShipsAndForms) {
  // An arrival goes from state 1 to 3 and, once its animation is done, to 4; a special form such
  // as 13 or 55 goes from 1 straight to 5. A transformation goes from 2 to 5 and ends in 6. Type 6
  // has no transformation and stays in 2.
  const StateCase cases[] = {
      {"arrival of a base form", 1, 0, 1, 3, 0, false, 4, 3},
      {"arrival of a special form", 1, 13, 1, 3, 0, false, 5, 5},
      {"arrival animation running", 1, 7, 3, 4, 0, false, 4, 3},
      {"arrival animation done", 1, 7, 3, 4, 0, true, 7, 4},
      {"transformation of 0", 1, 0, 2, 0, 0, false, 5, 5},
      {"transformation of 8", 1, 8, 2, 8, 0, false, 5, 5},
      {"no transformation of 6", 1, 6, 2, 6, 0, false, 6, 2},
      {"transformation running", 1, 0, 5, 5, 7, false, 5, 5},
      {"transformation of 7 done", 1, 7, 5, 5, 7, true, 9, 6},
      {"transformation of 8 done", 1, 8, 5, 5, 8, true, 10, 6},
      {"transformation of 0 done", 1, 0, 5, 5, 0, true, 6, 6},
      {"special form survives", 1, 11, 5, 5, 7, true, 11, 6},
      {"player 2 arrival", 2, 46, 1, 47, 46, false, 48, 3},
      {"player 2 special arrival", 2, 55, 1, 47, 46, false, 49, 5},
      {"player 2 transformation of 51", 2, 51, 2, 51, 46, false, 49, 5},
      {"player 2 transformation of 52 done", 2, 52, 5, 49, 52, true, 54, 6},
      {"player 2 transformation of 46 done", 2, 46, 5, 49, 46, true, 50, 6},
  };
  for (const StateCase& c : cases) {
    DeleteAllShips();
    Config.TwoPlayers = c.player == 2 ? 1 : 0;
    (c.player == 1 ? Player1ShipForm : Player2ShipForm) = c.form;
    (c.player == 1 ? game_.Player1RememberedType : game_.Player2RememberedType) = c.remembered;
    CNShip* ship = PlayerShip(c.player, c.type, c.state);
    if (ship->engines.size() >= 2) {
      ship->engines[1].sprite.Restart();
      // Set after Restart, so that the case's own value stands and the sprite is at its beginning.
      ship->engines[1].sprite.playing = !c.animationDone;
    }
    if (c.player == 1) {
      game_.UpdateShipStatePlayer1(0.1f);
    } else {
      game_.UpdateShipStatePlayer2(0.1f);
    }
    CNShip* now = (c.player == 1 ? Player1Ship : Player2Ship).get();
    ASSERT_NE(now, nullptr) << c.name;
    EXPECT_EQ(now->type, c.expectedType) << c.name;
    EXPECT_EQ(c.player == 1 ? Player1ShipState : Player2ShipState, c.expectedState) << c.name;
    // Covers the cases that end in an animation, whose ships have the second engine read here. One
    // that was already in state 5 starts nothing and is left out; one that stays in 3 passes
    // because its sprite was restarted above and still stands at frame 0.
    if (c.expectedState == 3 || (c.expectedState == 5 && c.state != 5)) {
      EXPECT_TRUE(now->engines[1].sprite.playing) << c.name << ": the animation starts";
      EXPECT_EQ(now->engines[1].sprite.frame, 0) << c.name;
    }
  }
}

TEST_F(PlayerControlTest, TheFlyInIsCutToATenthOfASecondAndSnapsTo200) {
  CNShip* ship = PlayerShip(1, 3, 1);
  ship->position = {0, 160};
  ship->speed = 300.0f;
  game_.UpdateShipStatePlayer1(0.25f);
  // The step of 0.25 s counts as 0.1 s: 300 * 0.1 = 30, where the full step would give 75. The
  // ship's own speed is used, not the 250 of its definition.
  EXPECT_EQ(Player1Ship->position.x, 30.0f);
  Player1Ship->position.x = 199.0f;
  game_.UpdateShipStatePlayer1(0.1f);
  // Unsnapped, the ship would be at 199 + 30 = 229. Reaching 200 also ends the fly-in, so the
  // animation ship of type 4 takes over in the same update.
  EXPECT_EQ(Player1Ship->position.x, 200.0f);
  EXPECT_EQ(Player1Ship->type, 4);
}

TEST_F(PlayerControlTest, TheArrivingShipMovesTheMouseOnlyAtFullTimeScale) {
  const struct {
    int useMouse;
    float timeScale;
    bool posted;
  } cases[] = {{1, 1.0f, true}, {1, 0.5f, false}, {0, 1.0f, false}};
  for (const auto& c : cases) {
    // Aged twice, because the set_coords entry of an earlier case is posted with a ttl of 1 and
    // must not be taken for this case's.
    CommandManager.Update();
    CommandManager.Update();
    Config.UseMouse = c.useMouse;
    TimeScale = c.timeScale;
    // A value other than 0, so that the check below can see the control pair being cleared when
    // nothing is posted.
    game_.Player1ControlX = game_.Player1ControlY = 55.0f;
    CNShip* ship = PlayerShip(1, 3, 1);
    // The fractions show that the posted coordinates are cut to whole pixels, 20.7 to 20. With a
    // speed of 0 the ship stays where it is put.
    ship->position = {20.7f, 160.2f};
    ship->speed = 0.0f;
    game_.UpdateShipStatePlayer1(0.1f);
    const std::vector<Command>* input = CommandManager.Get("input");
    const bool posted = input != nullptr && !input->empty();
    EXPECT_EQ(posted, c.posted) << c.useMouse << " " << c.timeScale;
    if (posted) {
      EXPECT_EQ(input->front().command, "set_coords");
      EXPECT_EQ(input->front().parameter, "20,160");
      EXPECT_EQ(input->front().ttl, 1);
    } else {
      EXPECT_EQ(game_.Player1ControlX, 0.0f);
    }
  }
}

TEST_F(PlayerControlTest, TheKeyboardAxesTakeTheLaterEntry) {
  Config.UseMouse = 0;
  CNShip* ship = PlayerShip(1, 0, 4);
  ship->position = {300, 200};
  Post("keyboard", "left", "down");
  Post("keyboard", "right", "down");
  Post("keyboard", "down", "down");
  game_.UpdateShipStatePlayer1(0.1f);
  // Left was posted first and right after it, so right decides and the two do not cancel out.
  EXPECT_EQ(game_.Player1ControlX, 1.0f);
  EXPECT_EQ(game_.Player1ControlY, 1.0f);
  // Each axis gets the full 250 * 0.1 = 25 pixels; a diagonal move is not shortened.
  EXPECT_FLOAT_EQ(ship->position.x, 325.0f);
  EXPECT_FLOAT_EQ(ship->position.y, 225.0f);
  EXPECT_TRUE(ship->fire) << "player ships fire all the time";
  CommandManager.Update();
  Post("keyboard", "right", "up");
  game_.UpdateShipStatePlayer1(0.1f);
  EXPECT_EQ(game_.Player1ControlX, 0.0f);
}

TEST_F(PlayerControlTest, ASecondPressOfFireThrowsTheHeldWrecks) {
  Config.UseMouse = 0;
  PlayerShip(1, 0, 4);
  for (const char* parameter : {"down", "down", "up", "down"}) {
    CommandManager.Update();
    Post("keyboard", "fire", parameter);
    game_.UpdateShipStatePlayer1(0.0f);
  }
  // Three presses give a single throw, and the last one leaves the beam held. The help page, too,
  // is asked for once and not at each press.
  EXPECT_EQ(battle.releases, std::vector<int>{2});
  EXPECT_EQ(Player1FireHeld, 1);
  EXPECT_EQ(Player1FireReleased, 0);
  EXPECT_EQ(battle.helpPages, std::vector<int>{13});
}

TEST_F(PlayerControlTest, TheKeyboardBeamWorksWhileTimeRunsAndOnlyPlayerOneGetsItsHelpPage) {
  Config.TwoPlayers = 1;
  struct Case {
    int player;
    float timeScale;
    std::uint8_t held;
    std::vector<int> pages;
  };
  // Slowed time is enough for the beam, stopped time is not. Player 2's beam works as well but
  // brings up no help page.
  for (const Case& c : {Case{1, 0.0f, 0, {}}, Case{2, 1.0f, 1, {}}, Case{1, 0.5f, 1, {13}}}) {
    SCOPED_TRACE(std::to_string(c.player) + " at " + std::to_string(c.timeScale));
    DeleteAllShips();
    battle.helpPages.clear();
    Player1FireHeld = Player2FireHeld = 0;
    // With two players UseMouse gives the mouse to player 1 and the keyboard to player 2, and 0
    // swaps them, so here the tested player is always on the keyboard.
    Config.UseMouse = c.player == 1 ? 0 : 1;
    PlayerShip(c.player, c.player == 1 ? 0 : 46, 4);
    TimeScale = c.timeScale;
    CommandManager.Update();
    Post("keyboard", "fire", "down");
    if (c.player == 1) {
      game_.UpdateShipStatePlayer1(0.0f);
    } else {
      game_.UpdateShipStatePlayer2(0.0f);
    }
    EXPECT_EQ(c.player == 1 ? Player1FireHeld : Player2FireHeld, c.held);
    EXPECT_EQ(battle.helpPages, c.pages);
  }
}

// The game's five sounds on the loopback device, each a few milliseconds long.
class PlayerSoundTest : public PlayerControlTest {
 protected:
  void SetUp() override {
    PlayerControlTest::SetUp();
    // 200 bytes of 16-bit mono are 100 samples, about 4.5 ms at 22050 Hz.
    WriteFileBytes("Data/Sounds/click.wav", wavtest::PcmWave(1, 22050, 16, wavtest::Bytes(200, 1)));
    // Each member gets a LoadSound call of its own, since the tests ask the beam and the throw
    // separately whether they play.
    for (CNSound** sound : {&game_.PlayerChangeSound, &game_.Player1BeamSound, &game_.Player1ThrowSound,
                            &game_.Player2BeamSound, &game_.Player2ThrowSound}) {
      *sound = SoundSystem.LoadSound("click.wav", 0, true);
      ASSERT_NE(*sound, nullptr);
    }
  }
  void Update(int player) {
    if (player == 1) {
      game_.UpdateShipStatePlayer1(0.1f);
    } else {
      game_.UpdateShipStatePlayer2(0.1f);
    }
  }
  LoopbackAudio audio_;
};

TEST_F(PlayerSoundTest, AnArrivalAndPlayerOnesTransformationSoundTheChange) {
  struct Case {
    const char* what;
    int player, type, state;
    bool sounds;
  };
  const Case cases[] = {{"player 1 arrives", 1, 3, 1, true},
                        {"player 2 arrives", 2, 47, 1, true},
                        {"player 1 transforms", 1, 0, 2, true},
                        {"player 2 transforms", 2, 46, 2, false},
                        {"player 1 under control", 1, 0, 4, false}};
  Config.TwoPlayers = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteAllShips();
    // Nothing is rendered between the cases, so a sound started by one would still be playing in
    // the next.
    game_.PlayerChangeSound->Stop();
    PlayerShip(c.player, c.type, c.state);
    Update(c.player);
    EXPECT_EQ(game_.PlayerChangeSound->IsPlaying(), c.sounds);
  }
}

// The mouse player's beam hums in a loop while the button is down; the release stops it and
// throws a held stack with a sound of its own.
TEST_F(PlayerSoundTest, TheMouseBeamHumsWhileHeldAndAThrowSounds) {
  Config.TwoPlayers = 1;
  for (int player : {1, 2}) {
    SCOPED_TRACE(player);
    Config.UseMouse = player == 1 ? 1 : 0;
    CNSound* beam = player == 1 ? game_.Player1BeamSound : game_.Player2BeamSound;
    CNSound* thrown = player == 1 ? game_.Player1ThrowSound : game_.Player2ThrowSound;
    float& weight = player == 1 ? Player1StackWeight : Player2StackWeight;
    PlayerShip(player, player == 1 ? 0 : 46, 4);
    // The weight of the held stack at the moment of release: an empty one ends the beam silently,
    // a stack of 5 is thrown with its sound.
    for (const float stack : {0.0f, 5.0f}) {
      CommandManager.Update();
      Post("mouse", "down", "0,300,200");
      Update(player);
      // 4000 against the 100 samples of the file: only a looping sound can still be playing
      // afterwards.
      audio_.Render(4000);  // far past the sound's end
      EXPECT_TRUE(beam->IsPlaying());
      CommandManager.Update();
      weight = stack;
      Post("mouse", "up", "0,300,200");
      Update(player);
      EXPECT_FALSE(beam->IsPlaying());
      EXPECT_EQ(thrown->IsPlaying(), stack > 0.0f) << stack;
    }
    // A lost ship silences the beam.
    CommandManager.Update();
    Post("mouse", "down", "0,300,200");
    Update(player);
    DeleteAllShips();
    // The bus has not been aged, so the press is still on it; without a ship it must not keep the
    // beam going.
    Update(player);
    EXPECT_FALSE(beam->IsPlaying());
  }
}

TEST_F(PlayerControlTest, AStillWorldStopsPlayer1sMouseButNotPlayer2s) {
  Config.TwoPlayers = 1;
  TimeScale = 0.0f;
  for (int player : {1, 2}) {
    Config.UseMouse = player == 1 ? 1 : 0;
    CNShip* ship = PlayerShip(player, player == 1 ? 0 : 46, 4);
    ship->position = {300, 200};
    std::uint8_t& held = player == 1 ? Player1FireHeld : Player2FireHeld;
    std::uint8_t& released = player == 1 ? Player1FireReleased : Player2FireReleased;
    // Starts as if the button were held, so an ignored release leaves 1 and 0 while one that is
    // taken turns them into 0 and 1.
    held = 1;
    released = 0;
    CommandManager.Update();
    Post("mouse", "move", "400,250");
    Post("mouse", "up", "0");
    // Comes after the release in the same frame. Player 2's release counts even in stopped time
    // but this press does not, so held ends at 0.
    Post("mouse", "down", "0");
    if (player == 1) {
      game_.UpdateShipStatePlayer1(0.0f);
    } else {
      game_.UpdateShipStatePlayer2(0.0f);
    }
    const float x = player == 1 ? game_.Player1ControlX : game_.Player2ControlX;
    EXPECT_EQ(x, player == 1 ? 0.0f : 400.0f) << player;
    EXPECT_EQ(released, player == 1 ? 0 : 1) << player;
    EXPECT_EQ(held, player == 1 ? 1 : 0) << player << ": the press is not taken";
  }
}

TEST_F(PlayerControlTest, ShipsStayOnTheScreenWhateverTheTarget) {
  const struct {
    float target;
    float x;
  } cases[] = {{-100, 20}, {0, 20}, {700, 620}};
  for (const auto& c : cases) {
    CNShip* ship = PlayerShip(1, 0, 4);
    // Already at its target, so the limit alone moves the ship: -100 comes back to 20 and 700 to
    // 640 - 20 = 620.
    ship->position = {c.target, c.target};
    game_.MoveShipToPointPlayer1(static_cast<int>(c.target), static_cast<int>(c.target), 0.1f);
    EXPECT_EQ(ship->position.x, c.x) << c.target;
    ship->position = {c.target, 240};
    // Axes of 0 ask for no movement, yet the ship is still brought back inside the screen.
    game_.MoveShipByAxesPlayer1(0, 0, 0.1f);
    EXPECT_EQ(ship->position.x, c.x) << c.target;
  }
}

TEST_F(PlayerControlTest, TheMouseShipClosesInExponentially) {
  CNShip* ship = PlayerShip(1, 0, 4);
  ship->position = {100, 240};
  ship->speed = 250.0f;
  for (int i = 0; i < 60; ++i) game_.MoveShipToPointPlayer1(200, 240, 1.0f / 60.0f);
  // At speed 250 each step closes 5 * dt of the distance left, so 100 becomes 91.67 after one step
  // and about 0.54 after 60. A true exponential would leave about 0.67, which the tolerance tells
  // apart.
  EXPECT_NEAR(200.0f - ship->position.x, 100.0f * std::pow(1.0f - 5.0f / 60.0f, 60.0f), 0.01f);
}

TEST_F(PlayerControlTest, DronesCircleTheirPlayersShip) {
  DefineShip(14, 10, 2, 5);
  CNShip* ship = PlayerShip(1, 0, 4);
  CNShip* drone = CreateShip(14, 1, true, false);
  ship->position = {300, 200};
  game_.MoveShipByAxesPlayer1(1, 0, 0.1f);
  // The centre is taken after the ship's move: the drone follows to the new x, not to the 300 it
  // started from.
  EXPECT_EQ(drone->orbitCentre.x, ship->position.x);
  EXPECT_EQ(drone->orbitCentre.y, 200.0f);
  // The fire flag of a player covers the drones as well as the ship.
  ClearFireFlagPlayer1();
  EXPECT_FALSE(drone->fire);
  SetFireFlagPlayer1();
  EXPECT_TRUE(drone->fire);
}

TEST_F(PlayerControlTest, APausedWorldStopsOnlyPlayer1sControl) {
  Config.TwoPlayers = 1;
  WorldPaused = 1;
  for (int player : {1, 2}) {
    Config.UseMouse = player == 1 ? 0 : 1;  // both on the keyboard
    CNShip* ship = PlayerShip(player, player == 1 ? 0 : 46, 4);
    ship->position = {300, 200};
    CommandManager.Update();
    Post("keyboard", "right", "down");
    if (player == 1) {
      game_.UpdateShipStatePlayer1(0.1f);
    } else {
      game_.UpdateShipStatePlayer2(0.1f);
    }
    // Player 2 still gets the full 250 * 0.1 = 25 pixels while player 1 stays put, so the pause is
    // tested in player 1's control alone.
    EXPECT_EQ(ship->position.x, player == 1 ? 300.0f : 325.0f) << player;
  }
}

TEST_F(PlayerControlTest, WithoutAShipOnlyPlayer2sPairIsCleared) {
  Config.TwoPlayers = 1;
  // The 9 marks a pair nobody has touched. No ship exists here, and the two updates differ: player
  // 1's leaves the old value, player 2's resets it to 0.
  game_.Player1ControlX = game_.Player2ControlX = 9.0f;
  game_.UpdateShipStatePlayer1(0.1f);
  game_.UpdateShipStatePlayer2(0.1f);
  EXPECT_EQ(game_.Player1ControlX, 9.0f);
  EXPECT_EQ(game_.Player2ControlX, 0.0f);
}

}  // namespace
