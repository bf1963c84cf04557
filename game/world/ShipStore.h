#pragma once
// Ships out of play wait here by type, their windows given back, for the next ship of their type:
// a level that made the most ships of each type it holds at once makes no more.
#include <cstdint>
#include <memory>

class CNShip;

// A ship as CNShip(type, player) makes it: a waiting one of the type renewed, else a new one.
std::unique_ptr<CNShip> MakeShip(std::int32_t type, bool player);
// Takes the ship out of play (ship is left null); its windows go back to the battle screen.
void RetireShip(std::unique_ptr<CNShip>& ship);
// Makes ships of the type until that many wait, without moving the random sequence.
void ReserveShips(std::int32_t type, bool player, std::size_t count);
// Deletes every waiting ship.
void ClearShipStore();
