// The in-game display as the battle screen sets it: digit counters, hearts, energy bars and the
// wreck and drone counters. Its windows are looked up once per level.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/Config.h"
#include "engine/ui/NTextBox.h"
#include "engine/ui/NWindow.h"
#include "game/battle/NGameInt.h"
#include "game/battle/NShipRenderer.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"

namespace {
// Five digit windows make up a counter, so this is the largest value they can show; 100000 would
// print six characters and appear as 10000.
constexpr int kLargestCounter = 99999;
// Width of a bar's fill in pixels at fraction 1. A fraction of 0.5 gives 58.5, cut to 58.
constexpr float kFullBarWidth = 117.0f;
constexpr float kBlinkSeconds = 0.25f;

void Show(CNWindow* window, bool visible) {
  if (window != nullptr) window->SetVisible(visible);
}

void Flip(CNWindow* window) {
  if (window != nullptr) window->SetVisible(!window->IsVisible());
}

// Hides every digit, then shows the digit of each of the five characters of the value; the
// leftmost character is the highest position. A character that is not a digit counts as 0.
void ShowDigits(std::array<std::array<CNWindow*, 10>, 5>& digits, int value) {
  for (auto& position : digits) {
    for (CNWindow* window : position) Show(window, false);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%05d", value);
  // The value 42 prints as "00042", so position 3 shows its 4, position 4 its 2 and the three
  // before them 0. The loop reads exactly five characters, which the padding guarantees for any
  // value.
  for (int i = 0; i < 5; ++i) {
    const char c = text[i];
    Show(digits[i][c >= '0' && c <= '9' ? c - '0' : 0], true);
  }
}

// Shows hearts 0 to count - 1 and hides the rest.
void ShowHearts(const std::array<CNWindow*, 6>& hearts, int count) {
  for (int i = 0; i < static_cast<int>(hearts.size()); ++i) Show(hearts[i], i < count);
}

// A fraction of 0 or less hides frame and fill together, and one above 1 draws a full bar. Only
// the fill's width changes; its height stays as the layout gave it.
void ShowBar(CNWindow* frame, CNWindow* fill, float fraction) {
  const bool shown = fraction > 0.0f;
  Show(frame, shown);
  Show(fill, shown);
  if (!shown || fill == nullptr) return;
  fill->SetSize(static_cast<int>(std::min(fraction, 1.0f) * kFullBarWidth), fill->GetHeight());
  fill->SetPosition(fill->GetX(), fill->GetY());
}
}  // namespace

// Window names count positions from the right, the arrays from the left, hence 4 - position:
// "7_0", the 7 of the units, lands in ScoreDigits[4][7]. Hud must exist by now. All digits start
// hidden until the first SetCoins and SetScore.
void CNShipRenderer::CacheDigitWindows() {
  char name[16];
  for (int position = 4; position >= 0; --position) {
    for (int digit = 0; digit < 10; ++digit) {
      std::snprintf(name, sizeof name, "%d_%d_2", digit, position);
      CNWindow*& coin = CoinDigits[4 - position][digit];
      coin = Hud->FindWindowAs<CNWindow>(name);
      std::snprintf(name, sizeof name, "%d_%d", digit, position);
      CNWindow*& score = ScoreDigits[4 - position][digit];
      score = Hud->FindWindowAs<CNWindow>(name);
      Show(coin, false);
      Show(score, false);
    }
  }
}

// The pointers are borrowed from Hud and stay valid only as long as it does, which is why
// ReleaseAll empties hud_ along with it. The code that uses them accepts null for a window the
// layout lacks.
void CNShipRenderer::CacheHudWindows() {
  char name[16];
  for (int i = 0; i < 6; ++i) {
    std::snprintf(name, sizeof name, "heart%d", i);
    hud_.hearts[i] = Hud->FindWindowAs<CNWindow>(name);
    std::snprintf(name, sizeof name, "heart%d_2", i);
    hud_.hearts2[i] = Hud->FindWindowAs<CNWindow>(name);
  }
  hud_.lifeBar = Hud->FindWindowAs<CNWindow>("lifebar");
  hud_.lifeBarFill = Hud->FindWindowAs<CNWindow>("lifebar2");
  hud_.lifeBar2 = Hud->FindWindowAs<CNWindow>("lifebard");
  hud_.lifeBar2Fill = Hud->FindWindowAs<CNWindow>("lifebard2");
  hud_.bossBar = Hud->FindWindowAs<CNWindow>("lifebar_boss");
  hud_.bossBarFill = Hud->FindWindowAs<CNWindow>("lifebar_boss2");
  hud_.bossLabel = Hud->FindWindowAs<CNWindow>("guard");
  hud_.corpseIcon = Hud->FindWindowAs<CNWindow>("corpse");
  hud_.corpseCount = Hud->FindWindowAs<CNTextBox>("corpse_count");
  hud_.corpseIcon2 = Hud->FindWindowAs<CNWindow>("corpse_2");
  hud_.corpseCount2 = Hud->FindWindowAs<CNTextBox>("corpse_count_2");
  hud_.droneCount = Hud->FindWindowAs<CNTextBox>("drone_count");
  hud_.droneIcon2 = Hud->FindWindowAs<CNWindow>("drone_2");
  hud_.droneCount2 = Hud->FindWindowAs<CNTextBox>("drone_count_2");
}

void CNShipRenderer::SetCoins(int coins) {
  // The cap applies to the stored amount as well as to the display, so coins beyond it are lost.
  Coins = std::min(coins, kLargestCounter);
  ShowDigits(CoinDigits, Coins);
}

void CNShipRenderer::SetScore(int score) {
  Score = std::min(score, kLargestCounter);
  ShowDigits(ScoreDigits, Score);
}

void CNShipRenderer::SetLives(int lives) {
  // The limit is one more than MaxLives: with MaxLives 3, a call with 7 stores 4 and lights hearts
  // 0 to 3. There are six heart windows, so a higher count still shows six.
  Player1Lives = std::min(MaxLives + 1, lives);
  ShowHearts(hud_.hearts, Player1Lives);
}

void CNShipRenderer::SetLives2(int lives) {
  // The second player's limit is a constant of its own and does not grow with MaxLives.
  Player2Lives = std::min(lives, kMostPlayer2Lives);
  ShowHearts(hud_.hearts2, Player2Lives);
}

void CNShipRenderer::SetLifeBar(float fraction) { ShowBar(hud_.lifeBar, hud_.lifeBarFill, fraction); }

void CNShipRenderer::SetLifeBar2(float fraction) { ShowBar(hud_.lifeBar2, hud_.lifeBar2Fill, fraction); }

void CNShipRenderer::SetBossLifeBar(float fraction) {
  // BossBar keeps the fraction as given; only the drawn width is capped at 1.
  BossBar = fraction;
  ShowBar(hud_.bossBar, hud_.bossBarFill, fraction);
  Show(hud_.bossLabel, fraction > 0.0f);
}

namespace {
// The ship counts as well as the lives, so a second player flying the last ship with no lives left
// still has counters.
bool PlayerTwoInPlay() { return Config.TwoPlayers != 0 && (Player2Lives > 0 || Player2Ship != nullptr); }
}  // namespace

void CNShipRenderer::UpdateWreckCounters(float dt) {
  // Each full counter blinks with its icon; both run on the one timer.
  auto blink = [this, dt](std::int32_t held, CNWindow* icon, CNWindow* count) {
    // False tells the caller that this counter is not full and that its windows must be shown
    // steadily.
    if (held != MaxHeldCorpses) return false;
    CounterBlinkTimer += dt;
    if (CounterBlinkTimer >= kBlinkSeconds) {
      CounterBlinkTimer = 0.0f;
      // Icon and count are flipped rather than set, so they blink in step only if they were
      // equally visible before.
      Flip(icon);
      Flip(count);
    }
    return true;
  };
  // A blink can stop in its hidden half when the held wrecks drop below the limit, so both windows
  // are shown again each frame.
  if (!blink(Player1HeldCorpses, hud_.corpseIcon, hud_.corpseCount)) {
    Show(hud_.corpseIcon, true);
    Show(hud_.corpseCount, true);
  }
  // Only the icons are hidden here; UpdateCounterTexts, called right after in the frame, hides the
  // two count boxes.
  if (!PlayerTwoInPlay()) {
    Show(hud_.corpseIcon2, false);
    Show(hud_.droneIcon2, false);
  } else if (!blink(Player2HeldCorpses, hud_.corpseIcon2, hud_.corpseCount2)) {
    Show(hud_.corpseIcon2, true);
    Show(hud_.corpseCount2, true);
    Show(hud_.droneIcon2, true);
  }
}

void CNShipRenderer::UpdateCounterTexts() {
  // A text box lays its text out anew when set, so a counter is set only when its text changes.
  auto set = [this](int slot, CNTextBox* box, int value, int limit) {
    if (box == nullptr) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", value, limit);
    // Each slot remembers the last text of one box, so no two boxes may share a slot. ReleaseAll
    // empties the slots, otherwise a newly loaded box would stay blank while its value was
    // unchanged.
    if (counterTexts_[slot] == std::string_view(text)) return;
    counterTexts_[slot] = text;
    (void)box->SetText(counterTexts_[slot]);
  };
  set(0, hud_.droneCount, static_cast<int>(Player1Drones.size()), MaxDrones);
  set(1, hud_.corpseCount, Player1HeldCorpses, MaxHeldCorpses);
  // While the second player is out, slots 2 and 3 keep their texts and so do the boxes, so they
  // still agree when the player returns.
  if (PlayerTwoInPlay()) {
    // Only the drone count is shown here. The wreck count's visibility belongs to
    // UpdateWreckCounters, and showing it here would cancel the hidden half of its blink.
    Show(hud_.droneCount2, true);
    set(2, hud_.droneCount2, static_cast<int>(Player2Drones.size()), MaxDrones);
    set(3, hud_.corpseCount2, Player2HeldCorpses, MaxHeldCorpses);
  } else {
    Show(hud_.droneCount2, false);
    Show(hud_.corpseCount2, false);
  }
}
