/*
 * Matches the released button against the preset table, copies that row into the global run values
 * and posts the next screen. StartRun comes before the post, so the screen that opens next finds
 * the new prices and counters. CurrentLevel is only read here, to pick between the shop and the
 * loading screen.
 */
#include "game/frontend/NDifficultyLevel.h"

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/GameBusNames.h"
#include "game/world/WorldState.h"

// The first column must equal the window's name in the layout, or a click on that button matches
// no preset and does nothing.
const DifficultyPreset kDifficultyPresets[4] = {
    {"novice", 2.0f, 200, 50, 25, 0},
    {"experienced", 1.0f, 300, 75, 40, 1},
    {"professional", 0.5f, 400, 100, 55, 2},
    {"superman", 0.0f, 500, 125, 75, 3},
};

void StartRun(const DifficultyPreset& preset) {
  LifeRegenRate = preset.lifeRegenRate;
  LivesPrice = preset.livesPrice;
  DronesPrice = preset.dronesPrice;
  HeldCorpsesPrice = preset.heldCorpsesPrice;
  Config.Difficulty = preset.difficulty;
  Player1Lives = 3;
  Player2Lives = Config.TwoPlayers != 0 ? 3 : 0;
  Player1HeldCorpses = 0;
  // In a one-player run this counter keeps its old value, while the second player's lives are set
  // to 0.
  if (Config.TwoPlayers != 0) Player2HeldCorpses = 0;
  Coins = 0;
  Score = 0;
}

HRESULT CNDifficultyLevel::Init() {
  LoadLayout("select.int");
  SetState("normal");
  return S_OK;
}

HRESULT CNDifficultyLevel::Update(float dt) {
  return frontend::UpdateAndReadWindows(
      *this, dt, "NDifficultyLevel", [this](const std::string& command, const std::string& window) {
        if (command != bus::kMouseUp) return;
        const std::string position = frontend::PositionText(*this);
        if (window == "menu") {
          CommandManager.Post(bus::kReturnInterfaceChannel, "", position, 0);
          return;
        }
        for (const DifficultyPreset& preset : kDifficultyPresets) {
          if (window != preset.button) continue;
          StartRun(preset);
          CommandManager.Post(bus::kChangeInterfaceChannel, CurrentLevel != 0 ? bus::kUpgradeScreen : bus::kLoadingScreen, position, 0);
        }
      });
}
