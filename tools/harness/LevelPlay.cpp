#include "tools/harness/LevelPlay.h"

#include <algorithm>

#include "engine/audio/NMusic.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "game/battle/Bonuses.h"
#include "game/battle/NShipRenderer.h"
#include "game/frontend/NDifficultyLevel.h"
#include "game/frontend/NGameInterface.h"
#include "game/frontend/RunValues.h"
#include "game/world/Bullets.h"
#include "game/world/GameBusNames.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"

namespace harness {
namespace {
int HeldOrFlyingWrecks() {
  int count = 0;
  for (const auto& [type, pool] : CNShipRenderer::GetInstance()->GetWrecks().GetPools()) {
    for (const Corpse& corpse : pool) count += corpse.state != kCorpseFree ? 1 : 0;
  }
  return count;
}

void PrintPlayer(std::FILE* out, const char* name, int lives, const CNShip* ship, int form, int state) {
  std::fprintf(out, "\"%s\":{\"lives\":%d,\"ship\":%d,\"form\":%d,\"state\":%d}", name, lives,
               ship != nullptr ? ship->type : -1, form, state);
}
}  // namespace

void StartLevel(const LevelStart& start) {
  // A new game as the menu and the difficulty button start one: the run's limits, prices, life
  // regeneration, lives, coins and score, whatever an earlier run left.
  Config.TwoPlayers = start.twoPlayers ? 1 : 0;
  ResetRunLimits();
  StartRun(kDifficultyPresets[std::clamp(start.difficulty, 0, 3)]);
  CurrentLevel = start.level;
  // As the revealed loading screen does: the front end has left its opening sequence, so neither
  // its pictures nor its menus cover the level, and it learns the game is on.
  if (CNGameInterface* frontEnd = CNGameInterface::Running()) frontEnd->LeaveOpeningSequence();
  CommandManager.Post(bus::kGameModeChannel, bus::kInGame, "1", 0);
  CommandManager.Post(bus::kGameModeChannel, bus::kInGame2, "1", 0);
}

void PrintLevelReport(std::FILE* out, int frame) {
  const CNShipRenderer* screen = CNShipRenderer::GetInstance();
  std::fprintf(out, "{\"frame\":%d,\"level\":%d,\"score\":%d,\"coins\":%d,", frame, CurrentLevel, Score, Coins);
  PrintPlayer(out, "player1", Player1Lives, Player1Ship.get(), Player1ShipForm, Player1ShipState);
  std::fputc(',', out);
  PrintPlayer(out, "player2", Player2Lives, Player2Ship.get(), Player2ShipForm, Player2ShipState);
  std::fprintf(out,
               ",\"enemies\":%zu,\"bullets\":%zu,\"bonuses\":%zu,\"wrecks\":%d,\"boss_bar\":%.3f,\"time_scale\":%.3f,"
               "\"level_ended\":%s,\"music\":{\"track\":\"%s\",\"playing\":%s}}\n",
               EnemyShips.size(), PlayerBullets.size() + EnemyBullets.size(), Bonuses.size(), HeldOrFlyingWrecks(),
               static_cast<double>(screen->GetDisplay().GetBossBar()), static_cast<double>(TimeScale),
               screen->GetScript().LevelEnded != 0 ? "true" : "false", MusicPlayer.CurrentTrack().c_str(),
               MusicPlayer.IsPlaying() ? "true" : "false");
}
}  // namespace harness
