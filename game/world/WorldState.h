#pragma once
// The game's process-wide world state: lives, prices, limits, the players' ships and controls,
// score and coins, screen shake and the gravity-beam stacks. Each value starts as listed. The
// values the engine itself reads or counts live with it: ScreenShakeOffset and AllWindowsCount
// (engine/ui/NWindow.h), RenderWindowsCount (engine/render/NGraphics.h).
#include <cstdint>

class CNShip;
class CNSprite2D;

extern std::int32_t Player1Lives;
extern std::int32_t Player2Lives;
extern float TimeScale;  // 0 freezes the world (help page, pause), 1 otherwise
extern std::int32_t Player1HeldCorpses;
extern std::int32_t Player2HeldCorpses;
extern std::int32_t LivesPrice;
extern std::int32_t DronesPrice;
extern std::int32_t HeldCorpsesPrice;
extern std::int32_t Player2ShipForm;
extern std::int32_t MaxLives;
extern std::int32_t MaxDrones;
extern std::int32_t MaxHeldCorpses;
extern float LifeRegenRate;  // life points per second
constexpr int kHelpPages = 20;
extern std::int32_t HelpShownCounts[kHelpPages];
extern CNShip* Player1Ship;
extern CNShip* Player2Ship;
extern std::int32_t Player1ShipState;
extern std::int32_t Player2ShipState;
extern std::int32_t Coins;
extern std::int32_t Score;
extern float Player1RespawnTimer;
extern float Player2RespawnTimer;
extern std::uint8_t WorldPaused;
extern std::uint8_t Player1FireReleased;
extern std::uint8_t Player1FireHeld;
extern std::uint8_t Player2FireReleased;
extern std::uint8_t Player2FireHeld;
extern std::int32_t CurrentLevel;
extern std::int32_t BestLevel;
extern float ScreenShake;  // amplitude 0 to 1 of the horizontal shake
extern float Player1StackRadius;
extern float Player1StackWeight;
extern float Player2StackRadius;
extern float Player2StackWeight;
extern CNSprite2D* Player1BeamSprite;
extern CNSprite2D* Player2BeamSprite;
extern std::int32_t Player1ShipForm;
