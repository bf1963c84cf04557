#pragma once
// What tells the two players apart in the world: their ships, drones, run values and the ship
// types of their roles. The world's per-player steps take a seat and work for either player.
#include <cstdint>
#include <memory>

#include "game/world/ShipLists.h"

struct PlayerSeat {
  std::int32_t player;  // 1 or 2: the owner number of CreateShip
  std::unique_ptr<CNShip>& ship;
  ShipList& drones;
  float& respawnTimer;
  std::int32_t& lives;
  std::int32_t& shipForm;
  std::int32_t& shipState;
  std::uint8_t& fireHeld;
  std::uint8_t& fireReleased;
  float& stackWeight;
  std::int32_t baseForm;          // 0 or 46
  std::int32_t respawnType;       // the ship that flies in: 3 or 47
  std::int32_t arrivalType;       // arrival animation: 4 or 48
  std::int32_t transformType;     // transformation animation: 5 or 49
  std::int32_t firstSpecialForm;  // forms from here on survive arrivals: 11 or 55
  std::int32_t releaseState;      // ReleaseHeldCorpses argument: 2 or 3
  std::int32_t respawnHeightThirds;  // the new ship's height in thirds of the screen
};

PlayerSeat& Player1Seat();
PlayerSeat& Player2Seat();
// The other player's seat.
PlayerSeat& OtherSeat(const PlayerSeat& seat);

// Player 2's forms are player 1's moved into its range: 46 for 0, 50 to 57 for 6 to 13. -1 for a
// type that is no form of the other player.
std::int32_t AsPlayer1Form(std::int32_t player2Form);
std::int32_t AsPlayer2Form(std::int32_t player1Form);
// The seat's base form or one of its upgrades: no animation type, no form of the other player.
bool IsOwnForm(const PlayerSeat& seat, std::int32_t type);
// A seat's ship type on player 1's grid of forms, and a grid form as the seat's type; -1 stays -1.
std::int32_t AsGridForm(const PlayerSeat& seat, std::int32_t type);
std::int32_t AsSeatForm(const PlayerSeat& seat, std::int32_t gridForm);
// The first row's forms start the transformation animation instead of a kind-1 upgrade.
bool IsTransformableForm(std::int32_t gridForm);

// A player's part of UpdateShips: the respawn, the loss of a ship, or its update with its drones.
void UpdatePlayerShips(PlayerSeat& seat, float dt);
void ChangePlayerShipType(PlayerSeat& seat, std::int32_t type);
