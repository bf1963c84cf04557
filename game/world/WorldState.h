#pragma once
// The game's process-wide world state: lives, prices, limits, the players' controls, score and
// coins, screen shake and the gravity-beam stacks. The values live in one record whose defaults
// are their initial values; the names below refer into it, so ResetWorldState restores every one.
// The players' ships and beam sprites are objects, owned by the pointers below. The values the engine itself reads or counts live with it: ScreenShakeOffset and
// AllWindowsCount (engine/ui/NWindow.h), RenderWindowsCount (engine/render/NGraphics.h).
#include <cstdint>
#include <memory>

#include "game/world/ShipTypes.h"
#include "platform/math/Vector.h"

class CNShip;
class CNSprite2D;

constexpr int kHelpPages = 20;

struct WorldValues {
  std::int32_t Player1Lives = 3;
  std::int32_t Player2Lives = 3;
  float TimeScale = 1.0f;  // 0 freezes the world (help page, pause), 1 otherwise
  std::int32_t Player1HeldCorpses = 5;
  std::int32_t Player2HeldCorpses = 5;
  std::int32_t LivesPrice = 500;
  std::int32_t DronesPrice = 50;
  std::int32_t HeldCorpsesPrice = 100;
  std::int32_t Player2ShipForm = ship_type::kPlayer2Base;
  std::int32_t MaxLives = 3;
  std::int32_t MaxDrones = 1;
  std::int32_t MaxHeldCorpses = 5;
  float LifeRegenRate = 1.0f;  // life points per second
  std::int32_t HelpShownCounts[kHelpPages] = {};
  std::int32_t Player1ShipState = 0;
  std::int32_t Player2ShipState = 0;
  std::int32_t Coins = 0;
  std::int32_t Score = 0;
  float Player1RespawnTimer = 0.0f;
  float Player2RespawnTimer = 0.0f;
  std::uint8_t WorldPaused = 0;
  std::uint8_t Player1FireReleased = 0;
  std::uint8_t Player1FireHeld = 0;
  std::uint8_t Player2FireReleased = 0;
  std::uint8_t Player2FireHeld = 0;
  std::int32_t CurrentLevel = 0;
  std::int32_t BestLevel = 0;
  float ScreenShake = 0.0f;  // amplitude 0 to 1 of the horizontal shake
  float Player1StackRadius = 0.0f;
  float Player1StackWeight = 0.0f;
  float Player2StackRadius = 0.0f;
  float Player2StackWeight = 0.0f;
  std::int32_t Player1ShipForm = ship_type::kPlayer1Base;
  Vector2 Player1StackPosition;
  Vector2 Player2StackPosition;
};

extern WorldValues World;

// Every value back to its initial one; the players' ships and beam sprites stay as they are.
void ResetWorldState();

extern std::int32_t& Player1Lives;
extern std::int32_t& Player2Lives;
extern float& TimeScale;
extern std::int32_t& Player1HeldCorpses;
extern std::int32_t& Player2HeldCorpses;
extern std::int32_t& LivesPrice;
extern std::int32_t& DronesPrice;
extern std::int32_t& HeldCorpsesPrice;
extern std::int32_t& Player2ShipForm;
extern std::int32_t& MaxLives;
extern std::int32_t& MaxDrones;
extern std::int32_t& MaxHeldCorpses;
extern float& LifeRegenRate;
extern std::int32_t (&HelpShownCounts)[kHelpPages];
// The players' ships, null while a player has none (ShipLists.h).
extern std::unique_ptr<CNShip> Player1Ship;
extern std::unique_ptr<CNShip> Player2Ship;
extern std::int32_t& Player1ShipState;
extern std::int32_t& Player2ShipState;
extern std::int32_t& Coins;
extern std::int32_t& Score;
extern float& Player1RespawnTimer;
extern float& Player2RespawnTimer;
extern std::uint8_t& WorldPaused;
extern std::uint8_t& Player1FireReleased;
extern std::uint8_t& Player1FireHeld;
extern std::uint8_t& Player2FireReleased;
extern std::uint8_t& Player2FireHeld;
extern std::int32_t& CurrentLevel;
extern std::int32_t& BestLevel;
extern float& ScreenShake;
extern float& Player1StackRadius;
extern float& Player1StackWeight;
extern float& Player2StackRadius;
extern float& Player2StackWeight;
// The gravity beams of the level being played (LevelStart.h); null between levels.
extern std::unique_ptr<CNSprite2D> Player1BeamSprite;
extern std::unique_ptr<CNSprite2D> Player2BeamSprite;
extern std::int32_t& Player1ShipForm;
extern Vector2& Player1StackPosition;
extern Vector2& Player2StackPosition;
