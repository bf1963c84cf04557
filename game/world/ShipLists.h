#pragma once
// The process-wide lists of ships in play and the per-frame ship world: updates, deaths with
// their explosions, score and bonus drops, multi-stage ships, the players' respawns, game over and
// ship-type changes. The lists own their ships, as Player1Ship and Player2Ship own theirs.
#include <cstdint>
#include <memory>
#include <vector>

class CNShip;

using ShipList = std::vector<std::unique_ptr<CNShip>>;

extern ShipList EnemyShips;
extern ShipList PendingShips;  // made during the enemy update; they join EnemyShips after it
extern ShipList Player1Drones;
extern ShipList Player2Drones;

void UpdateShips(float dt);
// Updates one list; a dead ship explodes (and scores unless noScore) and is erased or replaced by
// its next stage.
void UpdateShipList(ShipList& list, bool noScore, float dt);
void FlushPendingShips();
// The next stage of a multi-stage ship, or -1.
std::int32_t GetNextStageShipType(const CNShip& ship);
void DeleteShipList(ShipList& list);
void DeleteAllShips();
void RespawnPlayer(std::int32_t player);
// Replaces the player's ship by one of another type at the same place, keeping its life, shield
// and blink.
void ChangePlayer1ShipType(std::int32_t type);
void ChangePlayer2ShipType(std::int32_t type);
// The form a player returns to after losing a ship of this type: one upgrade back.
std::int32_t Player1FormAfterDeath(std::int32_t type);
std::int32_t Player2FormAfterDeath(std::int32_t type);
