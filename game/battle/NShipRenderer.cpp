/*
 * Runs the battle screen, stepping the level script, scenery, explosions, wrecks and counters from
 * one Update. Init loads the layouts and has to come before LoadLevel, which loads the script and
 * then makes the level's ships, bullets and window clones in advance. In Update the level and the
 * sprites move first, and the screens are then drawn from back to front. Many methods only hand on
 * to those parts; the counter setters also cap the shared value before showing it.
 */
#include "game/battle/NShipRenderer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NLoader.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NTextBox.h"
#include "engine/ui/NWindow.h"
#include "game/battle/Bonuses.h"
#include "game/battle/LevelBudget.h"
#include "game/battle/NBackLayers.h"
#include "game/battle/NGameInt.h"
#include "game/battle/TemplateNames.h"
#include "game/world/Bullets.h"
#include "game/world/NEnemyWave.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/ShipStore.h"
#include "game/world/WorldState.h"

CNShipRenderer* CNShipRenderer::GetInstance() {
  static CNShipRenderer instance;
  return &instance;
}

void InstallBattleScreen() { InstallBattleSeam(CNShipRenderer::GetInstance()); }

CNShipRenderer::CNShipRenderer() : Explosions(*this), Wrecks(*this, Explosions), Script(Backdrop) {}

CNShipRenderer::~CNShipRenderer() {
  // Only this screen's own installation is taken back; another one's stays.
  if (&Battle() == this) InstallBattleSeam(nullptr);
  ReleaseAll();
}

HRESULT CNShipRenderer::Init() {
  TimeScaleFade = 0;
  // Init may run again, so the old windows and level go before the layout is read.
  ReleaseAll();
  LoadLayout("ships.int");
  IndexTemplates();
  LoadBooms("boom.txt");
  LoadCorpses("corpse.txt");
  // The other layouts stay screens of their own, drawn in their places in the frame.
  FadeOverlay = CNLoader().LoadInterface("fade2.int");
  FadeWindow = FadeOverlay->FindWindowAs<CNWindow>("fade");
  Hud = std::make_unique<CNGameInt>();
  (void)Hud->Init();
  Backdrop.Load();
  Info = dynamic_cast<CNTextBox*>(FindWindow("info"));
  CacheDigitWindows();
  Display.CacheWindows(*Hud);
  // Setting the counters to their present values puts them on the new Hud, so its windows must be
  // cached first.
  SetCoins(Coins);
  SetScore(Score);
  SetLives(Player1Lives);
  SetLives2(Player2Lives);
  SetLifeBar(1.0f);
  SetLifeBar2(Config.TwoPlayers != 0 ? 1.0f : 0.0f);
  FadeTimer = 0.0f;
  FadeState = 1;
  return S_OK;
}

void CNShipRenderer::ReleaseAll() {
  // Templates and SpareClones refer to the layout's windows by plain pointer, so they are emptied
  // along with them.
  DeleteWindows();
  SpareClones.clear();
  CloneTemplates.clear();
  Templates.clear();
  // The level's layer sets point to the backdrop's windows, so they go before Backdrop.Release.
  ClearLevel();
  Explosions.Clear();
  Wrecks.Clear();
  FadeOverlay.reset();
  Hud.reset();
  Backdrop.Release();
  FadeWindow = nullptr;
  Info = nullptr;
  Display.ForgetWindows();
}

void CNShipRenderer::ReserveLevel() {
  const LevelBudget budget = CountLevelBudget(Script.Level.events, Script.BonusCap, Explosions, Wrecks);
  // The ship lists are shared by all types: 30 ships of one and 20 of another reserve 50 places.
  std::size_t enemies = 0;
  for (const auto& [type, count] : budget.enemies) {
    ReserveShips(type, false, count);
    enemies += count;
  }
  for (const auto& [type, count] : budget.playerShips) ReserveShips(type, true, count);
  EnemyShips.reserve(enemies);
  PendingShips.reserve(enemies);
  for (ShipList* drones : {&Player1Drones, &Player2Drones}) drones->reserve(kMaxDrones);
  ReserveBullets(budget.playerBullets, budget.enemyBullets);
  ReserveBonuses(budget.bonuses);
  ReserveClones(budget.windows);
  // The layout's own windows and every sprite of the level at once, with the other battle screens.
  std::size_t drawn = windows_.size() + budget.sprites;
  const CNInterface* screens[] = {Hud.get(), FadeOverlay.get(), Backdrop.GetLayerWindows(), Backdrop.GetWallWindows()};
  for (const CNInterface* screen : screens) {
    if (screen != nullptr) drawn += screen->GetWindows().size();
  }
  Graphics.ReserveWindows(drawn);
}

void CNShipRenderer::ReserveClones(const std::map<std::string, std::size_t, std::less<>>& counts) {
  std::size_t clones = 0;
  for (const auto& [name, count] : counts) clones += count;
  windows_.reserve(windows_.size() + clones);
  CloneTemplates.reserve(CloneTemplates.size() + clones);
  for (const auto& [name, count] : counts) {
    const auto found = Templates.find(name);
    if (found == Templates.end()) continue;
    std::vector<std::unique_ptr<CNWindow>>& spares = SpareClones[found->second];
    spares.reserve(count);
    // Spares already there count: 12 wanted with 5 present makes 7 more, and a surplus from an
    // earlier level stays.
    while (spares.size() < count) {
      spares.push_back(MakeClone(found->second));
      spares.back()->SetVisible(false);
    }
  }
}

// Runs right after LoadLayout, while windows_ holds only the layout's own windows; of two with the
// same name the first is kept.
void CNShipRenderer::IndexTemplates() {
  for (const std::unique_ptr<CNWindow>& window : windows_) Templates.emplace(window->GetName(), window.get());
}

HRESULT CNShipRenderer::Update(float dt) {
  UpdateTimeScale();
  UpdateLevel(dt);
  if (Player1Ship != nullptr && !Player1Ship->dead) UpdatePlayerShip(Player1Ship.get(), true, dt);
  for (const auto& drone : Player1Drones) DrawShip(drone.get(), dt);
  if (Config.TwoPlayers != 0) {
    if (Player2Ship != nullptr && !Player2Ship->dead) UpdatePlayerShip(Player2Ship.get(), false, dt);
    for (const auto& drone : Player2Drones) DrawShip(drone.get(), dt);
  }
  for (const auto& enemy : EnemyShips) DrawShip(enemy.get(), dt);
  DrawBonuses();
  DrawBullets(PlayerBullets);
  DrawBullets(EnemyBullets);
  UpdateBooms(dt);
  UpdateCorpses(dt);
  UpdateBeam(Player1BeamSprite.get(), kPlayer1BeamTemplate, Player1FireHeld, Player1FireReleased, Player1StackWeight,
             Player1StackPosition, Player1Ship.get(), dt);
  if (Config.TwoPlayers != 0) {
    UpdateBeam(Player2BeamSprite.get(), kPlayer2BeamTemplate, Player2FireHeld, Player2FireReleased, Player2StackWeight,
               Player2StackPosition, Player2Ship.get(), dt);
  }
  UpdateStatistics();

  // The order of these calls is the order of drawing: scenery, then ships and bullets, then the
  // fade, with the counters on top.
  Backdrop.Update(dt);
  CNInterface::Update(dt);
  UpdateFade(dt);
  if (FadeWindow != nullptr) FadeWindow->SetVisible(true);
  if (FadeOverlay != nullptr) FadeOverlay->Update(dt);
  if (Hud != nullptr) Hud->Update(dt);

  Display.UpdateWreckCounters(dt);
  Display.UpdateCounterTexts();
  // The bar measures against 100, not maxLife: a life of 40 shows 0.4, and 150 shows a full bar.
  SetLifeBar(Player1Ship != nullptr ? std::min(Player1Ship->life, 100.0f) / 100.0f : 0.0f);
  SetLifeBar2(Player2Ship != nullptr ? std::min(Player2Ship->life, 100.0f) / 100.0f : 0.0f);
  return S_OK;
}

// With maxLife 100, life 99.5 and a rate of 10, a step of 0.1 s stops at 100, not 100.5. Only
// player one's call sets helpPage, so the page waits until that ship is hurt after the first four
// seconds.
void CNShipRenderer::UpdatePlayerShip(CNShip* ship, bool helpPage, float dt) {
  if (helpPage && Script.LevelTimer > 4.0f && ship->life < ship->maxLife) ShowHelpOnce(16);
  // Regeneration never takes life away: a form change may leave more than the new maximum.
  if (ship->life < ship->maxLife) ship->life = std::min(ship->life + dt * LifeRegenRate, ship->maxLife);
  DrawShip(ship, dt);
}

// A held beam follows its ship and wins over a released one; a released beam stands at the stack's
// position while the stack has weight. Held without a ship counts as not held, so the beam may
// still show as thrown. Otherwise the sprite is parked at x -100 and its animation is not stepped.
void CNShipRenderer::UpdateBeam(CNSprite2D* beam, const char* pattern, std::uint8_t held, std::uint8_t released,
                                float stackWeight, const Vector2& stackPosition, const CNShip* ship, float dt) {
  if (beam == nullptr) return;
  const bool holding = held != 0 && ship != nullptr;
  const bool throwing = !holding && released != 0 && stackWeight > 0.0f;
  if (!holding && !throwing) {
    beam->SetPosition(Vector2{-100.0f, 0.0f});
    return;
  }
  EnsureSpriteWindow(*beam, pattern, 0, 0, 0);
  beam->SetAngle(beam->angle + (holding ? 6.0f : 10.0f) * dt);
  beam->SetPosition(holding ? Vector2{ship->position.x, ship->position.y - 10.0f} : stackPosition);
  beam->Update(dt);
}

void CNShipRenderer::UpdateStatistics() {
  if (Info != nullptr) {
    char text[160];
    std::snprintf(text, sizeof text, "PlayerBullets: %d EnemyBullets: %d RenderWindowsCount: %d AllWindowsCount: %d",
                  static_cast<int>(PlayerBullets.size()), static_cast<int>(EnemyBullets.size()),
                  static_cast<int>(RenderWindowsCount), static_cast<int>(AllWindowsCount));
    Info->SetText(text);
  }
  // Reset even without the info window, so the count starts from zero in each step.
  AllWindowsCount = 0;
}

void CNShipRenderer::SetBackLayers(int set) { Backdrop.ShowExtraSet(set); }

void CNShipRenderer::LoadLayerTable() { LoadBackLayers("layers.txt"); }

void CNShipRenderer::LoadBonusTable() { LoadBonusTypes("bonus.txt"); }

// Without the :: this would call itself, as the member hides the free function.
void CNShipRenderer::UpdateBonuses(float dt) { ::UpdateBonuses(dt); }

void CNShipRenderer::ReleaseBonuses() { ClearBonusList(); }

namespace {
constexpr int kLargestCounter = 99999;
}  // namespace

void CNShipRenderer::CacheDigitWindows() { Display.CacheDigitWindows(*Hud); }

// The cap holds for the stored value too: 99990 and 20 more leave 99999. Amounts below zero are
// not raised.
void CNShipRenderer::SetCoins(int coins) {
  Coins = std::min(coins, kLargestCounter);
  Display.ShowCoins(Coins);
}

void CNShipRenderer::SetScore(int score) {
  Score = std::min(score, kLargestCounter);
  Display.ShowScore(Score);
}

// With MaxLives 3 the most is 4; player two's limit does not depend on MaxLives.
void CNShipRenderer::SetLives(int lives) {
  Player1Lives = std::min(MaxLives + 1, lives);
  Display.ShowLives(Player1Lives);
}

void CNShipRenderer::SetLives2(int lives) {
  Player2Lives = std::min(lives, kMostPlayer2Lives);
  Display.ShowLives2(Player2Lives);
}

void CNShipRenderer::SetLifeBar(float fraction) { Display.ShowLifeBar(fraction); }

void CNShipRenderer::SetLifeBar2(float fraction) { Display.ShowLifeBar2(fraction); }

void CNShipRenderer::SetBossLifeBar(float fraction) { Display.ShowBossBar(fraction); }

void CNShipRenderer::LoadLevel(int level) {
  Script.Load(level);
  if (Hud != nullptr) Display.ChooseBossLabel(*Hud, level);
  // Counts the level's events, so it needs the loaded script and must run before starting waves
  // take events off the list.
  ReserveLevel();
  ShowHelp(-1);
  SetBossLifeBar(0.0f);
}

void CNShipRenderer::UpdateLevel(float dt) { Script.Update(dt); }

void CNShipRenderer::ClearLevel() { Script.Clear(); }

int CNShipRenderer::ChooseBonus() { return Script.ChooseBonus(); }

// ChooseBonus may give -1 for none, and SpawnBonus gets it as it is.
void CNShipRenderer::DropBonus(const Vector2& position) { SpawnBonus(ChooseBonus(), position); }

void CNShipRenderer::LoadBooms(const std::string& file) { Explosions.Load(file); }

void CNShipRenderer::LoadCorpses(const std::string& file) { Wrecks.Load(file); }

void CNShipRenderer::SpawnBoom(int type, const Vector2& position) { Explosions.Spawn(type, position); }

void CNShipRenderer::SpawnCorpse(int type, const Vector2& position) { Wrecks.Spawn(type, position); }

void CNShipRenderer::ReleaseHeldCorpses(int state) { Wrecks.ReleaseHeld(state); }

void CNShipRenderer::UpdateBooms(float dt) { Explosions.Update(dt); }

void CNShipRenderer::UpdateCorpses(float dt) {
  Wrecks.Update(dt);
  // Goes through SetCoins so that the cap and the shown number follow; a step without coins leaves
  // the counter alone.
  if (const int coins = Wrecks.TakeCollectedCoins(); coins > 0) SetCoins(Coins + coins);
}
