#pragma once
// What the world asks of the battle screen: explosions and wrecks, help pages, the display's
// counters, the held wrecks, the bonus drops and the windows that sprites clone from templates.
// The battle screen implements it and installs itself; until then (and in tests that install a
// fake) the world runs against this base, whose operations do nothing.
#include <string>

#include "platform/math/Vector.h"
#include "platform/system/HResult.h"

class CNSprite2D;
class CNWindow;

class BattleSeam {
 public:
  virtual ~BattleSeam() = default;

  // Level start, in the order the level start calls them.
  virtual void LoadBonusTable() {}  // "bonus.txt"; also clears the bullets and bonuses
  virtual void LoadLayerTable() {}  // "layers.txt"
  [[nodiscard]] virtual HRESULT Init() { return S_OK; }
  virtual void LoadLevel(int /*level*/) {}

  // The frame's world step after the ships and bullets.
  virtual void UpdateBonuses(float /*dt*/) {}
  // The world's release at shutdown: the bonuses in play give their sprites back.
  virtual void ReleaseBonuses() {}
  virtual HRESULT Update(float /*dt*/) { return S_OK; }

  virtual void SpawnBoom(int /*type*/, const Vector2& /*position*/) {}
  virtual void SpawnCorpse(int /*type*/, const Vector2& /*position*/) {}
  // Opens a help page; the world asks only for pages never shown while helpers are on.
  virtual void ShowHelp(int /*page*/) {}
  virtual void SetLives(int /*lives*/) {}
  virtual void SetLives2(int /*lives*/) {}
  virtual void SetScore(int /*score*/) {}
  virtual void SetBossLifeBar(float /*fraction*/) {}
  // 2 drops player 1's stack of held wrecks, 3 player 2's.
  virtual void ReleaseHeldCorpses(int /*state*/) {}
  // A destroyed enemy may leave a bonus here: the battle screen chooses the kind and spawns it.
  virtual void DropBonus(const Vector2& /*position*/) {}
  // A player's new ship lets the level drop bonuses from zero again.
  virtual void ResetBonusesDropped() {}

  // Removes a window a sprite held from the battle screen's list and deletes it.
  virtual void DeleteWindow(CNWindow* /*window*/) {}
  // Gives the sprite a clone of the template window named by the pattern ("ship%d" with a alone,
  // "engine%d_%d" with a and b) for its current slot when that slot has none.
  virtual void EnsureSpriteWindow(CNSprite2D& /*sprite*/, const char* /*pattern*/, int /*a*/, int /*b*/,
                                  int /*argumentCount*/) {}
};

// The installed battle screen, or the do-nothing base.
BattleSeam& Battle();
// Installs the battle screen (null restores the do-nothing base); the caller keeps ownership.
void InstallBattleSeam(BattleSeam* seam);

// Opens the help page when helpers are on and the page was never shown.
void ShowHelpOnce(int page);
