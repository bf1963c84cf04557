/*
 * Builds and tears down what a level needs around the game object. StartLevelWorld runs in a fixed
 * order: the old beam windows go back, the tables load, the battle screen is initialised, the
 * level file is read, then music and fresh beam sprites follow. ReleaseLevelWorld empties the
 * ship, bullet, bonus and wave containers.
 */
#include "game/world/LevelStart.h"

#include <algorithm>

#include "engine/audio/NMusic.h"
#include "engine/core/Config.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NWindow.h"
#include "game/world/BattleSeam.h"
#include "game/world/Bullets.h"
#include "game/world/NSprite2D.h"
#include "game/world/PlayerShipStates.h"
#include "game/world/ShipDefinitions.h"
#include "game/world/ShipLists.h"
#include "game/world/ShipStore.h"
#include "game/world/WaveTypes.h"
#include "game/world/WeaponTypes.h"
#include "game/world/WorldState.h"

namespace {
// A null sprite is accepted, so a start or release without beams passes through. Release comes
// before reset because the sprite's destructor leaves its windows alone.
void DeleteBeamSprite(std::unique_ptr<CNSprite2D>& sprite) {
  if (sprite == nullptr) return;
  sprite->Release();
  sprite.reset();
}
}  // namespace

void GrantLevelLives() {
  Player1Lives += 1;
  Config.MotionBlur = 0.0f;
  if (Config.TwoPlayers != 0) Player2Lives += 1;
}

const char* LevelTrack(int level) {
  static const char* const kTracks[] = {"dromelka.mp3", "qiv.mp3", "ry2.mp3", "oq.mp3"};
  if (level < 0 || level > 11) return nullptr;
  // Four tracks repeat over levels 0 to 11: level 6 gives 6 % 4 = 2, ry2.mp3.
  return kTracks[level % 4];
}

void StartLevelWorld(int level) {
  // The windows go back to the battle screen before its Init deletes all of them.
  DeleteBeamSprite(Player1BeamSprite);
  DeleteBeamSprite(Player2BeamSprite);
  Player1RespawnTimer = Player2RespawnTimer = 0.0f;
  RenderWindowsCount = AllWindowsCount = 0;
  Player1ShipState = Player2ShipState = kSpawned;

  LoadWeaponTypes("weapons.txt");
  Battle().LoadBonusTable();
  LoadShipDefinitions("ships.txt");
  Battle().LoadLayerTable();
  LoadWaveTypes("waves.txt");
  (void)Battle().Init();
  if (level == 0) {
    Config.Helpers = 1;
    std::fill(std::begin(HelpShownCounts), std::end(HelpShownCounts), 0);
  }
  Battle().LoadLevel(level);
  // The track is chosen by CurrentLevel, not by the argument.
  if (const char* track = LevelTrack(CurrentLevel)) MusicPlayer.PlayTrack(track, true);
  MusicPlayer.Play();

  Player1BeamSprite = std::make_unique<CNSprite2D>();
  Player2BeamSprite = std::make_unique<CNSprite2D>();
}

void ReleaseLevelWorld() {
  DeleteAllShips();
  DeleteShipList(PendingShips);
  ClearShipStore();
  ClearBulletList(PlayerBullets);
  ClearBulletList(EnemyBullets);
  Battle().ReleaseBonuses();
  ClearWaveTypes();
  DeleteBeamSprite(Player1BeamSprite);
  DeleteBeamSprite(Player2BeamSprite);
}
