#pragma once
// The battle's background: the layer windows of "backs.int" that the level's layer sets scroll,
// one further set shown on request, and the wall of "stenka.int" whose two panels scroll in front
// of the old set and lead a new one in.
#include <memory>

class CNBackLayers;
class CNInterface;
class CNWindow;

class BattleBackdrop {
 public:
  BattleBackdrop();
  ~BattleBackdrop();

  // Loads "backs.int", then "stenka.int".
  void Load();
  // Deletes the layouts and the further set; the wall must be stopped first.
  void Release();
  // Replaces the further set by a visible one of that set id over the layer windows.
  void ShowExtraSet(int set);

  // The wall enters at the right; oldSet stays visible behind it until it has passed, and
  // newSet scrolls in after it from 2560 pixels.
  void LeadIn(CNBackLayers* newSet, CNBackLayers* oldSet);
  bool IsWallRunning() const { return WallNewSet != nullptr && WallOldSet != nullptr; }
  // Moves the panels, and once they have passed hides oldSet and stops.
  void ScrollWall(float dt);
  // Hides the panels and forgets the sets; the wall leads in sets that are gone now.
  void StopWall();

  // Submits the layer windows, then the wall, for drawing.
  void Update(float dt);

  CNInterface* GetLayerWindows() const { return BackLayerWindows.get(); }
  CNInterface* GetWallWindows() const { return WallWindows.get(); }
  CNBackLayers* GetWallNewSet() const { return WallNewSet; }
  CNBackLayers* GetWallOldSet() const { return WallOldSet; }

 private:
  std::unique_ptr<CNInterface> BackLayerWindows;
  std::unique_ptr<CNInterface> WallWindows;
  std::unique_ptr<CNBackLayers> ExtraBackLayers;
  CNWindow* WallPanels[2] = {nullptr, nullptr};  // "back00" and "back01"
  CNBackLayers* WallNewSet = nullptr;            // not owned
  CNBackLayers* WallOldSet = nullptr;            // not owned
  float WallX = 0.0f;                            // x of "back00"
};
