#include "game/world/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/NAudio.h"
#include "engine/audio/NMusic.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/Trace.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NWindow.h"
#include "game/world/GameBusNames.h"
#include "game/world/NSoundCasher.h"
#include "game/world/BattleSeam.h"
#include "game/world/Bullets.h"
#include "game/world/LevelStart.h"
#include "game/world/PlayerShipStates.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"
#include "platform/random/Random.h"
#include "platform/system/Clock.h"
#include "platform/system/Shell.h"

namespace {
// The world's time step, from the values as they stand now.
float StepTime() { return TimeScale * DeltaTime; }

// While no enemy is in play the generator is still advanced, so the random choices of a level
// depend on how long the menus ran.
void DrawIdleRandoms() {
  platform::Rand();
  if (platform::Rand() % 2 != 0) platform::Rand();
  platform::Rand();
}

void AdvanceSpawnedShipStates() {
  if (Player1ShipState == kSpawned) Player1ShipState = kFlyingIn;
  if (Config.TwoPlayers != 0 && Player2ShipState == kSpawned) Player2ShipState = kFlyingIn;
}
}  // namespace

Game::Game(ScreenManagerMaker makeScreenManager) : makeScreenManager_(makeScreenManager) {}
Game::~Game() = default;

HRESULT Game::Init(HINSTANCE instance, const std::string& title) {
  if (FAILED(CNApp::Init(instance, title))) {
    TraceSink("Can't init application\n");
    return E_FAIL;
  }
  platform::SeedRand(platform::timeGetTime());
  WorldPaused = 1;
  auto soundCasher = std::make_unique<CNSoundCasher>();
  SoundCasher = soundCasher.get();
  (void)SoundCasher->Init();
  Entities.push_back(std::move(soundCasher));
  // The effects stay muted while the screens are made; the manager restores the volume.
  const float soundVolume = Config.SoundVolume;
  Config.SoundVolume = 0.0f;
  SoundSystem.ApplySoundVolume();
  if (makeScreenManager_ != nullptr) {
    ScreenManager = makeScreenManager_();
    ScreenManager->SetSavedSoundVolume(soundVolume);
    // A screen that fails to start is reported by the manager; the game goes on regardless.
    (void)ScreenManager->Init();
  }
  Config.MotionBlur = 0.0f;
  PlayerChangeSound = SoundSystem.LoadSound("player_change.wav", 0, false);
  Player1BeamSound = SoundSystem.LoadSound("grav.wav", 0, false);
  Player1ThrowSound = SoundSystem.LoadSound("grav_ball.wav", 0, false);
  Player2BeamSound = SoundSystem.LoadSound("grav.wav", 0, true);
  Player2ThrowSound = SoundSystem.LoadSound("grav_ball.wav", 0, true);
  return S_OK;
}

HRESULT Game::Frame() {
  if (FAILED(CNApp::Frame())) return E_FAIL;
  if (AppActive == 0) return S_OK;

  ScreenShake = std::max(0.0f, ScreenShake - StepTime());
  ScreenShakeOffset = std::sin(static_cast<float>(ElapsedTime * 60.0)) * 10.0f * ScreenShake;
  if (EnemyShips.empty()) DrawIdleRandoms();
  (void)Input.Update();
  UpdateShipStatePlayer1(StepTime());
  if (Config.TwoPlayers != 0) UpdateShipStatePlayer2(StepTime());

  const HRESULT result = UpdateEntities(StepTime());
  if (FAILED(result)) return ReportError(result, "GAME");
  if (WorldPaused == 0) {
    UpdateShips(StepTime());
    UpdateBullets(StepTime());
    Battle().UpdateBonuses(StepTime());
    Battle().Update(StepTime());  // the world's and the screens' results are not used
  }
  if (ScreenManager != nullptr) ScreenManager->Update(StepTime());
  (void)Graphics.Render();

  ReadGameModeCommands();
  MusicPlayer.Update();
  ReadInputCommands();
  if (FrameObserver != nullptr) FrameObserver->BeforeAgeing();
  CommandManager.Update();
  AdvanceSpawnedShipStates();
  return result;
}

void Game::ReadGameModeCommands() {
  const std::vector<Command>* commands = CommandManager.Get(bus::kGameModeChannel);
  if (commands == nullptr) return;
  bool started = false;
  // By position: a level start may post on this channel while it is walked.
  for (std::size_t i = 0; i < commands->size(); ++i) {
    const Command& c = (*commands)[i];
    if (c.command == bus::kInGame2 && c.parameter == "1") {
      WorldPaused = 0;
      StartLevel(CurrentLevel);
      started = true;
    } else if (c.command == bus::kInGame && c.parameter == "0") {
      WorldPaused = 1;
    }
  }
  if (started) CommandManager.Post(bus::kGameModeChannel, bus::kGameLoaded, "", 1);
}

void Game::StartLevel(int level) {
  GrantLevelLives();
  Player1ControlX = Player1ControlY = Player2ControlX = Player2ControlY = 0.0f;
  StartLevelWorld(level);
}

void Game::ReadInputCommands() {
  const std::vector<Command>* commands = CommandManager.Get(bus::kInputChannel);
  if (commands == nullptr) return;
  for (const Command& c : *commands) {
    if (c.command != bus::kSetCoords) continue;
    std::vector<std::string>& pieces = pieces_;
    pieces.clear();
    SplitParameters(c.parameter, pieces);
    if (pieces.size() < 2) continue;
    float& x = Config.UseMouse != 0 ? Player1ControlX : Player2ControlX;
    float& y = Config.UseMouse != 0 ? Player1ControlY : Player2ControlY;
    x = static_cast<float>(std::atoi(pieces[0].c_str()));
    y = static_cast<float>(std::atoi(pieces[1].c_str()));
  }
}

void Game::Shutdown() {
  if (ScreenManager != nullptr) {
    // The settings file keeps the player's volume, not a mute of the screens.
    Config.SoundVolume = ScreenManager->PlayerSoundVolume();
    ScreenManager.reset();
  }
  // The world's sprites give their windows back while the battle screen still holds them.
  ReleaseLevelWorld();
  CNApp::Shutdown();
  SoundCasher = nullptr;
}

void OpenWithShell(const char* folder, const char* file, const char* parameters) {
  (void)platform::ShellOpen(folder, file, parameters);
}
