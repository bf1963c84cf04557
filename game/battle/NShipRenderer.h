#pragma once
// The battle screen: draws every game object by cloning template windows of "ships.int" on demand,
// runs the level script, the explosion and wreck pools, the help pop-ups, the fade overlay and the
// background layer sets, and sets the in-game display. The one instance lives until exit.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/NInterface.h"
#include "game/battle/Corpse.h"
#include "game/battle/LevelFile.h"
#include "game/world/BattleSeam.h"
#include "game/world/EffectSprite.h"

class CNBackLayers;
class CNEnemyWave;
class CNGameInt;
class CNShip;
class CNSprite2D;
class CNTextBox;
class CNWindow;
struct Bullet;

// The loaded level: its layer sets, weighted bonus rows and the wave starts still to come.
struct LevelDefinition {
  float length = 0.0f;
  std::vector<std::unique_ptr<CNBackLayers>> layerSets;
  std::vector<BonusChance> bonuses;
  std::vector<WaveEvent> events;
};

// The display windows the battle screen sets every frame, looked up once per level.
struct HudWindows {
  std::array<CNWindow*, 6> hearts{};
  std::array<CNWindow*, 6> hearts2{};
  CNWindow* lifeBar = nullptr;
  CNWindow* lifeBarFill = nullptr;
  CNWindow* lifeBar2 = nullptr;
  CNWindow* lifeBar2Fill = nullptr;
  CNWindow* bossBar = nullptr;
  CNWindow* bossBarFill = nullptr;
  CNWindow* bossLabel = nullptr;
  CNWindow* corpseIcon = nullptr;
  CNTextBox* corpseCount = nullptr;
  CNWindow* corpseIcon2 = nullptr;
  CNTextBox* corpseCount2 = nullptr;
  CNTextBox* droneCount = nullptr;
  CNWindow* droneIcon2 = nullptr;
  CNTextBox* droneCount2 = nullptr;
};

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
  [[nodiscard]] HRESULT Update(float dt) override;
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

  // The in-game display.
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
  void LoadLevel(int level) override;
  void UpdateLevel(float dt);
  void ClearLevel();
  void ScrollWall(float dt);
  int ChooseBonus();
  void DropBonus(const Vector2& position) override;
  void ResetBonusesDropped() override { BonusesDropped = 0.0f; }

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
  CNInterface* GetBackLayerWindows() const { return BackLayerWindows.get(); }
  CNInterface* GetWallWindows() const { return WallWindows.get(); }
  const std::map<std::int32_t, std::vector<EffectSprite>>& GetBoomPools() const { return BoomPools; }
  std::map<std::int32_t, std::vector<Corpse>>& GetCorpsePools() { return CorpsePools; }
  const std::map<std::int32_t, std::vector<Corpse>>& GetCorpsePools() const { return CorpsePools; }
  const std::vector<std::unique_ptr<CNEnemyWave>>& GetRunningWaves() const { return RunningWaves; }

  std::int32_t TimeScaleFade = 0;  // +1 raise TimeScale to 1, -1 lower it to 0, 0 idle
  std::uint8_t LevelEnded = 0;
  std::int32_t FadeState = 1;  // 0 appear, 1 vanish, 2 hidden, 3 shown
  float FadeTimer = 0.0f;
  CNBackLayers* WallNewSet = nullptr;  // not owned
  CNBackLayers* WallOldSet = nullptr;  // not owned
  float WallX = 0.0f;
  float CounterBlinkTimer = 0.0f;
  LevelDefinition Level;
  float LevelTimer = 0.0f;
  float BonusChanceLevel = 0.0f;
  float BonusCap = 0.0f;
  float BonusesDropped = 0.0f;
  std::int32_t WaitForClear = 0;
  std::uint8_t LevelCleared = 0;
  float BossBar = 0.0f;  // the fraction the boss bar shows

 private:
  CNShipRenderer();

  // The frame a two-number template pattern takes: the sprite's frame when animated, else -1.
  static int TemplateFrame(const CNSprite2D& sprite);
  void IndexTemplates();
  // A spare clone of the template, else a new one.
  std::unique_ptr<CNWindow> TakeClone(CNWindow* original);
  void CacheHudWindows();
  void UpdateTimeScale();
  void UpdatePlayerShip(CNShip* ship, bool helpPage, float dt);
  void UpdateBeam(CNSprite2D* beam, const char* pattern, std::uint8_t held, std::uint8_t released,
                  float stackWeight, const Vector2& stackPosition, const CNShip* ship, float dt);
  void UpdateStatistics();
  void UpdateWreckCounters(float dt);
  void UpdateCounterTexts();
  void SwitchLayerSets(float dt);
  void StartDueWaves();
  bool UpdateWaves(float dt);
  bool IsClear(bool allSpawned);
  void EndLevel();
  void UpdateThrownStack(int player, bool& ended, float dt);
  void UpdateHeldCorpse(Corpse& corpse, int player, bool ended, float dt);
  void UpdateLooseCorpse(Corpse& corpse, float dt);
  bool CatchCorpse(Corpse& corpse, int player);
  bool ShootCorpse(Corpse& corpse);
  void CollectCoin(Corpse& corpse);
  void ShowCorpse(Corpse& corpse, float dt);

  std::vector<std::unique_ptr<CNEnemyWave>> RunningWaves;
  std::unique_ptr<CNInterface> FadeOverlay;
  std::unique_ptr<CNGameInt> Hud;
  std::unique_ptr<CNInterface> BackLayerWindows;
  std::unique_ptr<CNInterface> WallWindows;
  std::unique_ptr<CNBackLayers> ExtraBackLayers;
  std::array<std::array<CNWindow*, 10>, 5> CoinDigits{};   // by position (leftmost first), digit
  std::array<std::array<CNWindow*, 10>, 5> ScoreDigits{};
  std::map<std::int32_t, std::vector<EffectSprite>> BoomPools;
  std::map<std::int32_t, std::vector<Corpse>> CorpsePools;

  // The first window of each template name, so cloning never searches the list.
  std::map<std::string, CNWindow*, std::less<>> templates_;
  // Every clone's template, and the clones given back, by template.
  std::unordered_map<const CNWindow*, CNWindow*> cloneTemplates_;
  std::unordered_map<const CNWindow*, std::vector<std::unique_ptr<CNWindow>>> spareClones_;
  HudWindows hud_;
  CNWindow* fadeWindow_ = nullptr;
  CNWindow* wallPanels_[2] = {nullptr, nullptr};
  CNTextBox* info_ = nullptr;
  std::int32_t openPage_ = -1;  // the help page on screen
  // The texts last given to the counters; a counter is set again only when its text changes.
  std::array<std::string, 4> counterTexts_;
};
