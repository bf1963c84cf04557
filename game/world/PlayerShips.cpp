/*
 * Carries each player's ship from its loss to the next arrival and converts ship types between the
 * two players' ranges. UpdatePlayerShips takes one of three ways per call: it waits for a new
 * ship, clears away a dead one or updates a living one with its drones. LoseShip stores the form
 * for the next ship, and WaitForShip then spends a life on RespawnPlayer or posts the end of the
 * game. A PlayerSeat holds references to the world's variables, so one set of functions serves
 * both players; upgrade steps are worked out on player 1's grid and converted back.
 */
#include "game/world/PlayerShips.h"

#include <algorithm>
#include <string>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "game/world/BattleSeam.h"
#include "game/world/GameBusNames.h"
#include "game/world/NShip.h"
#include "game/world/PlayerShipStates.h"
#include "game/world/ShipLists.h"
#include "game/world/ShipStore.h"
#include "game/world/ShipTypes.h"
#include "game/world/WorldState.h"

using namespace ship_type;

namespace {
constexpr float kRespawnDelay = 2.0f;
constexpr float kRespawnProtection = 2.0f;  // blink and full shield of a new ship, seconds
constexpr std::int32_t kFullShield = 2;
constexpr float kShakePerLoss = 0.3f;

// The first form of the last side level, 11; the shift of 44 makes it 55 for player 2.
constexpr std::int32_t kPlayer1FirstSpecialForm = kPlayer1Forms[kFormSideLevels - 1][0];

PlayerSeat seat1{1,  Player1Ship, Player1Drones, Player1RespawnTimer, Player1Lives, Player1ShipForm, Player1ShipState,
                 Player1FireHeld, Player1FireReleased, Player1StackWeight, kPlayer1Base, kPlayer1Respawn,
                 kPlayer1Arrival, kPlayer1Transformation, kPlayer1FirstSpecialForm, 2, 1};
PlayerSeat seat2{2,  Player2Ship, Player2Drones, Player2RespawnTimer, Player2Lives, Player2ShipForm, Player2ShipState,
                 Player2FireHeld, Player2FireReleased, Player2StackWeight, kPlayer2Base, kPlayer2Respawn,
                 kPlayer2Arrival, kPlayer2Transformation, kPlayer1FirstSpecialForm + kPlayer2Shift, 3, 2};

// One upgrade back on player 1's grid: a side level down, on the first row a gun down; other
// types keep their number.
std::int32_t Player1StepBack(std::int32_t form) {
  const FormPlace place = PlaceOfForm(form);
  if (place.side > 0) return kPlayer1Forms[place.side - 1][place.guns];
  if (place.side == 0 && place.guns > 0) return kPlayer1Forms[0][place.guns - 1];
  return form;
}

// A ship lost in its fly-in or an animation returns to the base form, never to the animation type.
std::int32_t FormAfterDeath(const PlayerSeat& seat, std::int32_t type) {
  if (type == seat.respawnType || type == seat.arrivalType || type == seat.transformType) return seat.baseForm;
  // Player 2's 55 becomes 11 on the grid, steps down one side level and gets its 44 back. A type
  // that is no form, or has nothing left to lose, is returned as it is.
  const std::int32_t form = AsGridForm(seat, type);
  if (form == -1 || Player1StepBack(form) == form) return type;
  return AsSeatForm(seat, Player1StepBack(form));
}

void PostGameOver() {
  CommandManager.Post(bus::kGameModeChannel, bus::kEndGame, "", 0);
  CommandManager.Post(bus::kGameModeChannel, bus::kGameOn, "1", 0);
  CommandManager.Post(bus::kGameModeChannel, bus::kInGame, "1", 0);
}

void WaitForShip(PlayerSeat& seat, float dt) {
  seat.respawnTimer += dt;
  if (seat.respawnTimer < kRespawnDelay) return;
  // With one life left the counter drops to 0 and a ship still comes; the game can end only after
  // that one is lost too.
  if (seat.lives > 0) {
    seat.respawnTimer = 0.0f;
    seat.lives -= 1;
    if (seat.player == 1) {
      Battle().SetLives(seat.lives);
    } else {
      Battle().SetLives2(seat.lives);
    }
    RespawnPlayer(seat.player);
    Battle().ResetBonusesDropped();
    return;
  }
  const PlayerSeat& other = OtherSeat(seat);
  // The timer is left past the delay here, so this test runs again on each call and the end is
  // posted as soon as the other player is out as well.
  if (Config.TwoPlayers != 0 && (other.lives > 0 || other.ship != nullptr)) return;
  seat.respawnTimer = 0.0f;
  PostGameOver();
}

void LoseShip(PlayerSeat& seat) {
  const CNShip& ship = *seat.ship;
  seat.shipForm = FormAfterDeath(seat, ship.type);
  ScreenShake = std::min(ScreenShake + kShakePerLoss, 1.0f);
  Battle().SpawnBoom(ship.explosionType, ship.position);
  Battle().SpawnCorpse(ship.corpseType, ship.position);
  RetireShip(seat.ship);
  for (std::unique_ptr<CNShip>& drone : seat.drones) {
    Battle().SpawnBoom(drone->explosionType, drone->position);
    RetireShip(drone);
  }
  seat.drones.clear();
}
}  // namespace

PlayerSeat& Player1Seat() { return seat1; }
PlayerSeat& Player2Seat() { return seat2; }
PlayerSeat& OtherSeat(const PlayerSeat& seat) { return seat.player == 1 ? seat2 : seat1; }

std::int32_t Player1FormAfterDeath(std::int32_t type) { return FormAfterDeath(seat1, type); }
std::int32_t Player2FormAfterDeath(std::int32_t type) { return FormAfterDeath(seat2, type); }

std::int32_t AsPlayer1Form(std::int32_t player2Form) {
  // The base needs its own test: 46 minus the shift of 44 would give 2, not 0.
  if (player2Form == kPlayer2Base) return kPlayer1Base;
  if (player2Form >= kPlayer2FirstUpgrade && player2Form <= kPlayer2LastUpgrade) return player2Form - kPlayer2Shift;
  return -1;
}

std::int32_t AsPlayer2Form(std::int32_t player1Form) {
  if (player1Form == kPlayer1Base) return kPlayer2Base;
  if (player1Form >= kPlayer1FirstUpgrade && player1Form <= kPlayer1LastUpgrade) return player1Form + kPlayer2Shift;
  return -1;
}

bool IsOwnForm(const PlayerSeat& seat, std::int32_t type) {
  return seat.player == 1 ? AsPlayer2Form(type) != -1 : AsPlayer1Form(type) != -1;
}

// Player 1's types pass unchecked, so its animation type 5 stays 5 while player 2's 49 becomes -1;
// IsOwnForm is the test for a real form.
std::int32_t AsGridForm(const PlayerSeat& seat, std::int32_t type) {
  return seat.player == 1 ? type : AsPlayer1Form(type);
}

std::int32_t AsSeatForm(const PlayerSeat& seat, std::int32_t gridForm) {
  return seat.player == 1 || gridForm == -1 ? gridForm : AsPlayer2Form(gridForm);
}

bool IsTransformableForm(std::int32_t gridForm) { return PlaceOfForm(gridForm).side == 0; }

void UpdatePlayerShips(PlayerSeat& seat, float dt) {
  if (seat.ship == nullptr) {
    WaitForShip(seat, dt);
  } else if (seat.ship->dead) {
    LoseShip(seat);
  } else {
    seat.ship->Update(dt);
    if (seat.ship->shieldKind != kNoShield) seat.ship->shieldSprite.Update(dt);
    UpdateShipList(seat.drones, true, dt);
  }
}

void RespawnPlayer(std::int32_t player) {
  PlayerSeat& seat = player == 1 ? seat1 : seat2;
  CNShip* ship = CreateShip(seat.respawnType, seat.player, false, false);
  if (ship == nullptr) return;
  // Starts left of the screen; on a screen height of 768 player 1 enters at 256 and player 2 at
  // 512.
  ship->position = Vector2{-200.0f, static_cast<float>(seat.respawnHeightThirds * Config.ScreenHeight / 3)};
  ship->direction = Vector2{1.0f, 0.0f};
  seat.shipState = kSpawned;
  ship->SetBlink(kRespawnProtection);
  ship->SetShield(kFullShield, kRespawnProtection);
  seat.fireHeld = 0;
}


void ChangePlayerShipType(PlayerSeat& seat, std::int32_t type) {
  const CNShip* old = seat.ship.get();
  if (old == nullptr) return;
  // CreateShip retires the old ship before it makes the new one, so what carries over is copied
  // first. Pointers to the old ship are stale afterwards.
  const Vector2 position = old->position;
  const float life = old->life;
  const std::int32_t shieldKind = old->shieldKind;
  const float shieldTime = old->shieldTime;
  const float blinkTime = old->blinkTime;
  CNShip* ship = CreateShip(type, seat.player, false, false);
  // An undefined type is refused before the old ship is retired, so the seat keeps its ship.
  if (ship == nullptr) return;
  ship->position = position;
  ship->life = life;
  ship->SetShield(shieldKind, shieldTime);
  ship->SetBlink(blinkTime);
}

void ChangePlayer1ShipType(std::int32_t type) { ChangePlayerShipType(seat1, type); }
void ChangePlayer2ShipType(std::int32_t type) { ChangePlayerShipType(seat2, type); }
