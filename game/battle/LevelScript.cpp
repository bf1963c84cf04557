/*
 * Turns a level file into the running level and steps it until it ends. Load adjusts the file's
 * numbers for the difficulty and the players with lives left; Update then advances LevelTimer, the
 * clock the rest hangs on. Layer sets come on by the share of the level passed, and due events
 * leave Level.events to become entries of RunningWaves. The end test comes last, after the waves
 * have had their step. EndLevel posts the next screen and, except after the last level, writes the
 * save slot.
 */
#include "game/battle/LevelScript.h"

#include <algorithm>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "game/battle/BattleBackdrop.h"
#include "game/battle/NBackLayers.h"
#include "game/battle/SaveSlot.h"
#include "game/world/BattleSeam.h"
#include "game/world/GameBusNames.h"
#include "game/world/NShip.h"
#include "game/world/PlayerShipStates.h"
#include "game/world/PlayerShips.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"

namespace {
// A long frame moves the script on by at most 0.1 s, so the clock, waves and strips slow down
// rather than jump.
constexpr float kLongestStep = 0.1f;
constexpr int kLastLevelNumber = 11;  // CurrentLevel after the last level
}  // namespace

LevelScript::LevelScript(BattleBackdrop& backdrop) : Backdrop(backdrop) {}

LevelScript::~LevelScript() = default;

void LevelScript::Clear() {
  Level.layerSets.clear();
  Level.bonuses.clear();
  Level.events.clear();
  RunningWaves.clear();
  Backdrop.StopWall();
}

void LevelScript::Load(int level) {
  Clear();
  LevelFile file;
  (void)ReadLevelFile(level, file);
  Level.length = file.length;
  WaitForClear = file.waitForClear;
  LevelCleared = 0;
  for (const LayerSetRow& row : file.layerSets) {
    auto set = std::make_unique<CNBackLayers>(row.setId, Backdrop.GetLayerWindows());
    set->SetSwitchPoint(row.switchPoint);
    // The constructor left the strips' windows shown; they stay hidden until the switch point.
    set->SetVisible(false);
    Level.layerSets.push_back(std::move(set));
  }
  const int difficulty = Config.Difficulty;
  BonusChanceLevel = std::min(file.bonusChance + 0.05f * static_cast<float>(difficulty), 1.0f);
  const bool bothPlayers = Player1Lives > 0 && Player2Lives > 0;
  const float factor = bothPlayers ? 2.0f : 1.0f;
  // A file cap of 10 at difficulty 1 gives 20, or 40 for two players; above difficulty 3 the
  // file's cap shrinks.
  BonusCap = static_cast<float>(file.bonusCap + (3 - difficulty) * 5) * factor;
  BonusesDropped = 0.0f;
  Level.bonuses = file.bonuses;
  for (WaveEvent event : file.events) {
    // For two players, 10 ships every 2 s become 20 every 1 s, so the wave takes about as long.
    event.shipCount = static_cast<std::int32_t>(static_cast<float>(event.shipCount) * factor);
    if (bothPlayers) event.interval *= 0.5f;
    Level.events.push_back(event);
  }
  // Each event starts one wave, so the later emplace_back calls never move the running waves.
  RunningWaves.reserve(Level.events.size());
  LevelTimer = 0.0f;
  LevelEnded = 0;
}

void LevelScript::Update(float dt) {
  dt = std::min(dt, kLongestStep);
  if (LevelTimer >= 3.0f) ShowHelpOnce(1);
  SwitchLayerSets(dt);
  if (Backdrop.IsWallRunning()) Backdrop.ScrollWall(dt);
  LevelTimer += dt;
  StartDueWaves();
  const bool allSpawned = UpdateWaves(dt);
  // Has to come before the length test, since it may move Level.length to three seconds ahead.
  const bool clear = IsClear(allSpawned);
  if (LevelTimer >= Level.length && LevelEnded == 0 && clear && IsUnderControl(Player1ShipState)) {
    EndLevel();
  }
}

void LevelScript::SwitchLayerSets(float dt) {
  // A level of length 0 is past every switch point at once.
  const float fraction = Level.length > 0.0f ? LevelTimer / Level.length : 1.0f;
  for (std::size_t i = 0; i < Level.layerSets.size(); ++i) {
    CNBackLayers* set = Level.layerSets[i].get();
    if (!set->IsVisible() && fraction >= set->GetSwitchPoint() && !set->IsSwitchedOn()) {
      set->SetVisible(true);
      set->SetSwitchedOn(true);
      if (i > 0) Backdrop.LeadIn(set, Level.layerSets[i - 1].get());
    }
    set->Update(dt);
  }
}

void LevelScript::StartDueWaves() {
  std::vector<WaveEvent>& events = Level.events;
  for (std::size_t i = 0; i < events.size();) {
    const WaveEvent& event = events[i];
    if (event.time > LevelTimer) {
      ++i;
      continue;
    }
    CNEnemyWave& wave = RunningWaves.emplace_back(event.waveType);
    wave.count = event.shipCount;
    wave.interval = event.interval;
    wave.shipType = event.shipType;
    wave.timer = 0.0f;
    wave.spawned = 0;
    // event refers to the erased slot, so its values are copied first; i stays, as the next event
    // has moved into it.
    events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool LevelScript::UpdateWaves(float dt) {
  bool allSpawned = true;
  for (CNEnemyWave& wave : RunningWaves) {
    wave.Update(dt);
    allSpawned = allSpawned && wave.spawned >= wave.count;
  }
  return allSpawned;
}

bool LevelScript::IsClear(bool allSpawned) {
  if (WaitForClear == 0 || LevelCleared != 0) return true;
  if (!EnemyShips.empty() || !Level.events.empty() || !allSpawned) return false;
  // A waiting level ends three seconds after its last enemy is gone.
  LevelCleared = 1;
  // Clearing a 60 s level at 40 s ends it at 43 s; the share passed jumps from 0.67 to 0.93, which
  // may switch on later layer sets.
  Level.length = LevelTimer + 3.0f;
  return true;
}

void LevelScript::EndLevel() {
  CommandManager.Post(bus::kGameModeChannel, bus::kGameOn, "1", 0);
  CommandManager.Post(bus::kGameModeChannel, bus::kInGame, "1", 0);
  // Raised first: ending level 3 makes CurrentLevel 4, and the slot written below is number 5.
  ++CurrentLevel;
  TimeScale = 1.0f;
  BestLevel = std::max(BestLevel, CurrentLevel);
  LevelEnded = 1;
  // A ship still flying in or in an animation keeps the form it arrives as, not the animation's type.
  for (PlayerSeat* seat : {&Player1Seat(), &Player2Seat()}) {
    if (seat->ship != nullptr && IsOwnForm(*seat, seat->ship->type)) seat->shipForm = seat->ship->type;
  }
  if (CurrentLevel >= kLastLevelNumber) {
    CommandManager.Post(bus::kChangeInterfaceChannel, bus::kFinalSequence, "0,0", 0);
    return;
  }
  CommandManager.Post(bus::kChangeInterfaceChannel, bus::kUpgradeScreen, "0,0", 0);
  if (Config.TwoPlayers == 0) Player2Lives = 0;
  (void)WriteSaveSlot(CurrentLevel + 1, SaveSlot{Player1Lives, Coins, Player1ShipForm, Player2Lives, Player2ShipForm,
                                           MaxLives, MaxDrones, MaxHeldCorpses});
}
