/*
 * Runs the battle screen as one shared instance: Init loads the layouts and caches their windows,
 * and Update advances and draws a frame. The cached window pointers are borrowed from the layouts,
 * so ReleaseAll clears both together. Ships, lives and coins are kept outside the screen, and Init
 * writes the counters into the new windows. In Update the level script runs first, then ships,
 * bullets and effects are placed, and the layouts follow from back to front.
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
#include "game/battle/NBackLayers.h"
#include "game/battle/NGameInt.h"
#include "game/world/Bullets.h"
#include "game/world/NEnemyWave.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"

CNShipRenderer* CNShipRenderer::GetInstance() {
  static CNShipRenderer instance;
  return &instance;
}

void InstallBattleScreen() { InstallBattleSeam(CNShipRenderer::GetInstance()); }

CNShipRenderer::CNShipRenderer() = default;

CNShipRenderer::~CNShipRenderer() {
  // The seam is cleared only if it still points here, and before the release, so that it does not
  // lead to an emptied screen.
  if (&Battle() == this) InstallBattleSeam(nullptr);
  ReleaseAll();
}

HRESULT CNShipRenderer::Init() {
  TimeScaleFade = 0;
  // Makes Init repeatable: nothing from an earlier run survives into the new layouts.
  ReleaseAll();
  LoadLayout("ships.int");
  // Runs straight after loading, while the window list holds just what the layout brought.
  IndexTemplates();
  LoadBooms("boom.txt");
  LoadCorpses("corpse.txt");
  // The other layouts stay screens of their own, drawn in their places in the frame.
  FadeOverlay = CNLoader().LoadInterface("fade2.int");
  fadeWindow_ = FadeOverlay->FindWindowAs<CNWindow>("fade");
  Hud = std::make_unique<CNGameInt>();
  (void)Hud->Init();
  BackLayerWindows = CNLoader().LoadInterface("backs.int");
  WallWindows = CNLoader().LoadInterface("stenka.int");
  wallPanels_[0] = WallWindows->FindWindowAs<CNWindow>("back00");
  wallPanels_[1] = WallWindows->FindWindowAs<CNWindow>("back01");
  info_ = dynamic_cast<CNTextBox*>(FindWindow("info"));
  // Both lookups search Hud, so they come after its Init and before the setters below, which draw
  // into the windows found.
  CacheDigitWindows();
  CacheHudWindows();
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
  DeleteWindows();
  spareClones_.clear();
  cloneTemplates_.clear();
  templates_.clear();
  // Must precede the reset of WallWindows, because it hides the wall panels through pointers into
  // that layout.
  ClearLevel();
  BoomPools.clear();
  CorpsePools.clear();
  FadeOverlay.reset();
  Hud.reset();
  BackLayerWindows.reset();
  ExtraBackLayers.reset();
  WallWindows.reset();
  fadeWindow_ = nullptr;
  wallPanels_[0] = wallPanels_[1] = nullptr;
  info_ = nullptr;
  hud_ = HudWindows{};
  for (auto* digits : {&CoinDigits, &ScoreDigits}) {
    for (auto& position : *digits) position.fill(nullptr);
  }
  // Forgetting the last texts makes UpdateCounterTexts fill the boxes of the next layout.
  for (std::string& text : counterTexts_) text.clear();
}

void CNShipRenderer::IndexTemplates() {
  // The map points at windows that windows_ owns. When two share a name, the first one is kept.
  for (const std::unique_ptr<CNWindow>& window : windows_) templates_.emplace(window->GetName(), window.get());
}

HRESULT CNShipRenderer::Update(float dt) {
  UpdateTimeScale();
  // Ships that a wave adds in this call are already drawn in this frame by the loops below.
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
  UpdateBeam(Player1BeamSprite.get(), "grav", Player1FireHeld, Player1FireReleased, Player1StackWeight,
             Player1StackPosition, Player1Ship.get(), dt);
  if (Config.TwoPlayers != 0) {
    UpdateBeam(Player2BeamSprite.get(), "grav_2", Player2FireHeld, Player2FireReleased, Player2StackWeight,
               Player2StackPosition, Player2Ship.get(), dt);
  }
  UpdateStatistics();

  // Scenery and wall come first, then this screen's own windows, the fade and finally the display,
  // which therefore stays on top.
  if (BackLayerWindows != nullptr) (void)BackLayerWindows->Update(dt);
  if (WallWindows != nullptr) (void)WallWindows->Update(dt);
  (void)CNInterface::Update(dt);
  UpdateFade(dt);
  if (fadeWindow_ != nullptr) fadeWindow_->SetVisible(true);
  if (FadeOverlay != nullptr) (void)FadeOverlay->Update(dt);
  if (Hud != nullptr) (void)Hud->Update(dt);

  UpdateWreckCounters(dt);
  UpdateCounterTexts();
  // Life is measured against 100, not against the ship's maximum: 40 fills 0.4 of the bar, 150
  // fills it whole. Without a ship the bar is hidden.
  SetLifeBar(Player1Ship != nullptr ? std::min(Player1Ship->life, 100.0f) / 100.0f : 0.0f);
  SetLifeBar2(Player2Ship != nullptr ? std::min(Player2Ship->life, 100.0f) / 100.0f : 0.0f);
  return S_OK;
}

void CNShipRenderer::UpdatePlayerShip(CNShip* ship, bool helpPage, float dt) {
  // Page 16 waits until the first player has lost life, and for four seconds of level time. The
  // second player's ship passes false and never opens it.
  if (helpPage && LevelTimer > 4.0f && ship->life < ship->maxLife) ShowHelpOnce(16);
  // Regeneration never takes life away: a form change may leave more than the new maximum.
  if (ship->life < ship->maxLife) ship->life = std::min(ship->life + dt * LifeRegenRate, ship->maxLife);
  DrawShip(ship, dt);
}

void CNShipRenderer::UpdateBeam(CNSprite2D* beam, const char* pattern, std::uint8_t held, std::uint8_t released,
                                float stackWeight, const Vector2& stackPosition, const CNShip* ship, float dt) {
  if (beam == nullptr) return;
  const bool holding = held != 0 && ship != nullptr;
  // Holding wins over throwing. A throw counts only while the stack still has weight, so the beam
  // disappears when that reaches 0.
  const bool throwing = !holding && released != 0 && stackWeight > 0.0f;
  if (!holding && !throwing) {
    // An idle beam is parked left of the screen instead of being hidden.
    beam->SetPosition(Vector2{-100.0f, 0.0f});
    return;
  }
  EnsureSpriteWindow(*beam, pattern, 0, 0, 0);
  beam->SetAngle(beam->angle + (holding ? 6.0f : 10.0f) * dt);
  // A held beam follows the ship, a thrown one the stack; it also turns faster when thrown, by 10
  // instead of 6 per second.
  beam->SetPosition(holding ? Vector2{ship->position.x, ship->position.y - 10.0f} : stackPosition);
  beam->Update(dt);
}

void CNShipRenderer::UpdateStatistics() {
  if (info_ != nullptr) {
    char text[160];
    std::snprintf(text, sizeof text, "PlayerBullets: %d EnemyBullets: %d RenderWindowsCount: %d AllWindowsCount: %d",
                  static_cast<int>(PlayerBullets.size()), static_cast<int>(EnemyBullets.size()),
                  static_cast<int>(RenderWindowsCount), static_cast<int>(AllWindowsCount));
    (void)info_->SetText(text);
  }
  // Restarts the count for the next frame, whether or not the layout has an info box to show it.
  AllWindowsCount = 0;
}

// Replaces an earlier extra set. Before Init there are no layer windows, and the set then has no
// strips.
void CNShipRenderer::SetBackLayers(int set) {
  ExtraBackLayers = std::make_unique<CNBackLayers>(set, BackLayerWindows.get());
  ExtraBackLayers->SetVisible(true);
}

// Has to run before LoadLevel, whose sets take their strips from this table when they are built.
void CNShipRenderer::LoadLayerTable() { LoadBackLayers("layers.txt"); }

void CNShipRenderer::LoadBonusTable() { LoadBonusTypes("bonus.txt"); }

// The leading :: selects the free function; without it the method would call itself forever.
void CNShipRenderer::UpdateBonuses(float dt) { ::UpdateBonuses(dt); }

void CNShipRenderer::ReleaseBonuses() { ClearBonusList(); }
