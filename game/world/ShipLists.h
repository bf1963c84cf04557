#pragma once
// The process-wide lists of ships in play and the per-frame ship world: updates, deaths with
// their explosions, score and bonus drops, multi-stage ships, the players' respawns, game over and
// ship-type changes. The lists own their ships and delete them explicitly.
#include <cstdint>
#include <vector>

class CNShip;

extern std::vector<CNShip*> EnemyShips;
extern std::vector<CNShip*> PendingShips;  // made during the enemy update; they join EnemyShips after it
extern std::vector<CNShip*> Player1Drones;
extern std::vector<CNShip*> Player2Drones;

void UpdateShips(float dt);
// Updates one list; a dead ship explodes (and scores unless noScore) and is erased or replaced by
// its next stage.
void UpdateShipList(std::vector<CNShip*>& list, bool noScore, float dt);
void FlushPendingShips();
// The next stage of a multi-stage ship, or -1.
std::int32_t GetNextStageShipType(const CNShip& ship);
void DeleteShipList(std::vector<CNShip*>& list);
void DeleteAllShips();
void RespawnPlayer(std::int32_t player);
// Replaces the player's ship by one of another type at the same place, keeping its life, shield
// and blink.
void ChangePlayer1ShipType(std::int32_t type);
void ChangePlayer2ShipType(std::int32_t type);
// The form a player returns to after losing a ship of this type: one upgrade back.
std::int32_t Player1FormAfterDeath(std::int32_t type);
std::int32_t Player2FormAfterDeath(std::int32_t type);
