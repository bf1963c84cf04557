/*
 * Defines the single World record and binds one namespace-scope name to each of its fields, so a
 * write to Coins and a write to World.Coins touch the same integer. No name holds a value of its
 * own. A field added to the record needs its own reference here, and an extern line in the header,
 * before other code can use the short name.
 */
#include "game/world/WorldState.h"

WorldValues World;

// Assigns into the existing object instead of creating another, so the references below stay bound
// and read the defaults at once: Coins at 70 reads 0 again and Player1Lives reads 3.
void ResetWorldState() { World = WorldValues{}; }

std::int32_t& Player1Lives = World.Player1Lives;
std::int32_t& Player2Lives = World.Player2Lives;
float& TimeScale = World.TimeScale;
std::int32_t& Player1HeldCorpses = World.Player1HeldCorpses;
std::int32_t& Player2HeldCorpses = World.Player2HeldCorpses;
std::int32_t& LivesPrice = World.LivesPrice;
std::int32_t& DronesPrice = World.DronesPrice;
std::int32_t& HeldCorpsesPrice = World.HeldCorpsesPrice;
std::int32_t& Player2ShipForm = World.Player2ShipForm;
std::int32_t& MaxLives = World.MaxLives;
std::int32_t& MaxDrones = World.MaxDrones;
std::int32_t& MaxHeldCorpses = World.MaxHeldCorpses;
float& LifeRegenRate = World.LifeRegenRate;
std::int32_t& Player1ShipState = World.Player1ShipState;
std::int32_t& Player2ShipState = World.Player2ShipState;
std::int32_t& Coins = World.Coins;
std::int32_t& Score = World.Score;
float& Player1RespawnTimer = World.Player1RespawnTimer;
float& Player2RespawnTimer = World.Player2RespawnTimer;
std::uint8_t& WorldPaused = World.WorldPaused;
std::uint8_t& Player1FireReleased = World.Player1FireReleased;
std::uint8_t& Player1FireHeld = World.Player1FireHeld;
std::uint8_t& Player2FireReleased = World.Player2FireReleased;
std::uint8_t& Player2FireHeld = World.Player2FireHeld;
std::int32_t& CurrentLevel = World.CurrentLevel;
std::int32_t& BestLevel = World.BestLevel;
float& ScreenShake = World.ScreenShake;
float& Player1StackRadius = World.Player1StackRadius;
float& Player1StackWeight = World.Player1StackWeight;
float& Player2StackRadius = World.Player2StackRadius;
float& Player2StackWeight = World.Player2StackWeight;
std::int32_t& Player1ShipForm = World.Player1ShipForm;
Vector2& Player1StackPosition = World.Player1StackPosition;
Vector2& Player2StackPosition = World.Player2StackPosition;
// A reference to the array keeps its length in the type, so sizeof and range-for see all 20
// entries; a pointer would lose that.
std::int32_t (&HelpShownCounts)[kHelpPages] = World.HelpShownCounts;
