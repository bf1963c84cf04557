/*
 * Moves the wall across the screen while one layer set gives way to another, and holds the window
 * layouts both are drawn from. LeadIn places the panels and remembers the two sets, ScrollWall
 * then shifts the panels each step, and StopWall ends the run by clearing the set pointers. Load
 * has to come first, because the panels and the extra set use its layouts.
 */
#include "game/battle/BattleBackdrop.h"

#include "engine/core/NLoader.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NWindow.h"
#include "game/battle/NBackLayers.h"

namespace {
void PlacePanel(CNWindow* panel, int x) {
  if (panel == nullptr) return;
  panel->SetVisible(true);
  panel->SetPosition(x, 0);
}
}  // namespace

BattleBackdrop::BattleBackdrop() = default;

BattleBackdrop::~BattleBackdrop() = default;

void BattleBackdrop::Load() {
  // A level draws few of the sets: its own load their textures when the level makes them.
  BackLayerWindows = CNLoader(LayoutTextures::OnDemand).LoadInterface("backs.int");
  WallWindows = CNLoader().LoadInterface("stenka.int");
  WallPanels[0] = WallWindows->FindWindowAs<CNWindow>("back00");
  WallPanels[1] = WallWindows->FindWindowAs<CNWindow>("back01");
}

void BattleBackdrop::Release() {
  BackLayerWindows.reset();
  ExtraBackLayers.reset();
  WallWindows.reset();
  // The panels were looked up in the wall layout deleted above, so their pointers must go with it.
  WallPanels[0] = WallPanels[1] = nullptr;
}

void BattleBackdrop::ShowExtraSet(int set) {
  ExtraBackLayers = std::make_unique<CNBackLayers>(set, BackLayerWindows.get());
  ExtraBackLayers->SetVisible(true);
}

void BattleBackdrop::LeadIn(CNBackLayers* newSet, CNBackLayers* oldSet) {
  newSet->SetOffset(2560);
  WallNewSet = newSet;
  WallOldSet = oldSet;
  PlacePanel(WallPanels[0], 1024);
  PlacePanel(WallPanels[1], 2048);
  WallX = 1024.0f;
}

// Needs a running wall, since both set pointers are used unchecked.
void BattleBackdrop::ScrollWall(float dt) {
  // The first panel's real position decides the end; WallX stands in when that panel is missing.
  const int wallX = WallPanels[0] != nullptr ? WallPanels[0]->GetX() : static_cast<int>(WallX);
  if (wallX < -2047) {
    WallOldSet->SetVisible(false);
    StopWall();
    return;
  }
  // The fraction is kept in WallX: at speed 100 and dt 0.016 a step is 1.6 pixels, and whole
  // pixels alone would lose 0.6 each time.
  WallX -= WallNewSet->GetFastestSpeed() * dt;
  const int x = static_cast<int>(WallX);
  if (WallPanels[0] != nullptr) WallPanels[0]->SetPosition(x, 0);
  if (WallPanels[1] != nullptr) WallPanels[1]->SetPosition(x + 1023, 0);
}

void BattleBackdrop::StopWall() {
  WallNewSet = nullptr;
  WallOldSet = nullptr;
  for (CNWindow* panel : WallPanels) {
    if (panel != nullptr) panel->SetVisible(false);
  }
}

void BattleBackdrop::Update(float dt) {
  if (BackLayerWindows != nullptr) BackLayerWindows->Update(dt);
  if (WallWindows != nullptr) WallWindows->Update(dt);
}
