#pragma once
// The in-game display as the battle screen sets it: the digit counters, the hearts, the energy
// bars and the wreck and drone counters of "interface.int". It shows values; the battle screen
// stores them. Its windows are looked up once per level.
#include <array>
#include <cstdint>
#include <string>

class CNInterface;
class CNTextBox;
class CNWindow;

class BattleDisplay {
 public:
  // Looks up the digit windows of the display screen and hides them.
  void CacheDigitWindows(CNInterface& hud);
  // Looks up the hearts, bars and counters.
  void CacheWindows(CNInterface& hud);
  // The caption over the boss bar: the level's own, "guard<level>", where the display has one,
  // else "guard", the one for every boss.
  void ChooseBossLabel(CNInterface& hud, int level);
  // Forgets every window, as the display screen is about to go.
  void ForgetWindows();

  void ShowCoins(int coins);
  void ShowScore(int score);
  // Hearts 0 to count - 1 shown, the rest hidden.
  void ShowLives(int count);
  void ShowLives2(int count);
  // A fraction of 0 or less hides the bar.
  void ShowLifeBar(float fraction);
  void ShowLifeBar2(float fraction);
  void ShowBossBar(float fraction);
  // The fraction the boss bar shows.
  float GetBossBar() const { return BossBar; }

  // The wreck counters blink while full; player 2's counters show while it is in play.
  void UpdateWreckCounters(float dt);
  void UpdateCounterTexts();

 private:
  using Digits = std::array<std::array<CNWindow*, 10>, 5>;  // by position (leftmost first), digit

  // The display's windows this class sets, by role.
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

  HudWindows Windows;
  Digits CoinDigits{};
  Digits ScoreDigits{};
  float CounterBlinkTimer = 0.0f;
  float BossBar = 0.0f;
  // The texts last given to the counters; a counter is set again only when its text changes.
  std::array<std::string, 4> CounterTexts;
};
