#pragma once
// The battle screen: draws every game object by cloning template windows of "ships.int" on demand,
// runs the fade overlay and the time scale around the help pop-ups, and holds the battle's parts:
// the in-game display, the explosion and wreck pools, the level script and the background. The
// one instance lives until exit.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/NInterface.h"
#include "game/battle/BattleBackdrop.h"
#include "game/battle/BattleDisplay.h"
#include "game/battle/ExplosionPools.h"
#include "game/battle/LevelScript.h"
#include "game/battle/WreckPools.h"
#include "game/world/BattleSeam.h"
#include "game/world/EffectSprite.h"

class CNGameInt;
class CNShip;
class CNSprite2D;
class CNTextBox;
class CNWindow;
struct Bullet;

// Makes the battle screen the world's seam (BattleSeam.h): the world below it reaches it only so.
// The program and the run harness call it before WinMain.
void InstallBattleScreen();

// Player 2's lives stop here, whatever the shop's limit says.
constexpr std::int32_t kMostPlayer2Lives = 5;

class CNShipRenderer : public CNInterface, public BattleSeam {
 public:
  static CNShipRenderer* GetInstance();
  ~CNShipRenderer() override;

  // Rebuilds the screen for a level: layouts, pools, display.
  [[nodiscard]] HRESULT Init() override;
  // One frame of the battle; dt is the game's time step.
  HRESULT Update(float dt) override;
  void ReleaseAll();

  // Template windows.
  void EnsureSpriteWindow(CNSprite2D& sprite, const char* pattern, int a, int b, int argumentCount) override;
  void EnsureShipWindow(CNShip* ship);
  void EnsureEngineWindow(EffectSprite& sprite);
  // A clone a sprite gives back leaves the list and waits, hidden, for the next sprite of its
  // template, so a running level makes no new windows once it has made the most it needs at once.
  void DeleteWindow(CNWindow* window) override;

  // Game objects.
  void DrawShip(CNShip* ship, float dt);
  void DrawShipEngines(CNShip* ship, float dt);
  void DrawShipWeapons(CNShip* ship, float dt);
  void DrawBonuses();
  void DrawBullets(std::vector<Bullet>& bullets);
  void HighlightSprite(CNShip* ship, CNSprite2D& sprite);
  void PlaceShipBody(CNShip* ship);
  void PlaceAtShipOffset(CNShip* ship, EffectSprite& sprite);

  // The in-game display; the counters and hearts also store Coins, Score and the lives.
  void CacheDigitWindows();
  void SetCoins(int coins);
  void SetScore(int score) override;
  void SetLives(int lives) override;
  void SetLives2(int lives) override;
  void SetLifeBar(float fraction);
  void SetLifeBar2(float fraction);
  void SetBossLifeBar(float fraction) override;

  // The fade overlay and the time scale, on real time.
  void UpdateFade(float dt);
  void SetFadeState(int state);
  void SetBackLayers(int set);

  // Help pop-ups: page -1 closes.
  void ShowHelp(int page) override;

  // The level script.
  // Also makes what the level holds at once, so that it runs without allocating.
  void LoadLevel(int level) override;
  void UpdateLevel(float dt);
  void ClearLevel();
  int ChooseBonus();
  void DropBonus(const Vector2& position) override;
  void ResetBonusesDropped() override { Script.BonusesDropped = 0.0f; }

  // Explosions, wrecks, coins and thrown stacks.
  void LoadBooms(const std::string& file);
  void LoadCorpses(const std::string& file);
  void SpawnBoom(int type, const Vector2& position) override;
  void SpawnCorpse(int type, const Vector2& position) override;
  void ReleaseHeldCorpses(int state) override;
  void UpdateBooms(float dt);
  void UpdateCorpses(float dt);

  // Level start through the world's seam.
  void LoadBonusTable() override;
  void LoadLayerTable() override;
  void UpdateBonuses(float dt) override;
  void ReleaseBonuses() override;

  CNGameInt* GetHud() const { return Hud.get(); }
  CNInterface* GetFadeOverlay() const { return FadeOverlay.get(); }
  const BattleDisplay& GetDisplay() const { return Display; }
  const ExplosionPools& GetExplosions() const { return Explosions; }
  WreckPools& GetWrecks() { return Wrecks; }
  const WreckPools& GetWrecks() const { return Wrecks; }
  LevelScript& GetScript() { return Script; }
  const LevelScript& GetScript() const { return Script; }
  const BattleBackdrop& GetBackdrop() const { return Backdrop; }

  std::int32_t TimeScaleFade = 0;  // +1 raise TimeScale to 1, -1 lower it to 0, 0 idle
  std::int32_t FadeState = 1;      // 0 appear, 1 vanish, 2 hidden, 3 shown
  float FadeTimer = 0.0f;

 private:
  CNShipRenderer();

  void IndexTemplates();
  // A spare clone of the template, else a new one.
  std::unique_ptr<CNWindow> TakeClone(CNWindow* original);
  // A new clone, known as one of the template's.
  std::unique_ptr<CNWindow> MakeClone(CNWindow* original);
  // Makes what the loaded level holds at once (LevelBudget.h): the ships, the room for bullets and
  // bonuses, and the spare clones, which wait hidden off the list.
  void ReserveLevel();
  // Spare clones until each template named has that many; the list keeps room for all of them.
  void ReserveClones(const std::map<std::string, std::size_t, std::less<>>& counts);
  void UpdateTimeScale();
  void UpdatePlayerShip(CNShip* ship, bool helpPage, float dt);
  void UpdateBeam(CNSprite2D* beam, const char* pattern, std::uint8_t held, std::uint8_t released,
                  float stackWeight, const Vector2& stackPosition, const CNShip* ship, float dt);
  void UpdateStatistics();

  std::unique_ptr<CNInterface> FadeOverlay;
  std::unique_ptr<CNGameInt> Hud;
  BattleDisplay Display;
  ExplosionPools Explosions;
  WreckPools Wrecks;
  BattleBackdrop Backdrop;
  LevelScript Script;

  // The first window of each template name, so cloning never searches the list.
  std::map<std::string, CNWindow*, std::less<>> Templates;
  // Every clone's template, and the clones given back, by template.
  std::unordered_map<const CNWindow*, CNWindow*> CloneTemplates;
  std::unordered_map<const CNWindow*, std::vector<std::unique_ptr<CNWindow>>> SpareClones;
  CNWindow* FadeWindow = nullptr;
  CNTextBox* Info = nullptr;
  std::int32_t OpenPage = -1;  // the help page on screen
};
