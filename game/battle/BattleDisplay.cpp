/*
 * Turns battle values into visible windows of the HUD layout. CacheDigitWindows and CacheWindows
 * look the windows up by name once, and the Show and Update methods then only switch, resize or
 * retext them through the stored pointers. A window the layout lacks stays null and is skipped.
 * The pointers are not owned, so ForgetWindows has to run before a deleted layout's windows could
 * be used again.
 */
#include "game/battle/BattleDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/Config.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NTextBox.h"
#include "engine/ui/NWindow.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"

namespace {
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
  // Clearing all fifty windows first means the previous value need not be remembered.
  for (auto& position : digits) {
    for (CNWindow* window : position) Show(window, false);
  }
  char text[16];
  // Zero padding fills all five places: 42 gives "00042". A negative value keeps its sign as a
  // character, so -42 gives "-0042" and shows 00042. Only the first five characters are read.
  std::snprintf(text, sizeof text, "%05d", value);
  for (int i = 0; i < 5; ++i) {
    const char c = text[i];
    Show(digits[i][c >= '0' && c <= '9' ? c - '0' : 0], true);
  }
}

// Shows hearts 0 to count - 1 and hides the rest.
void ShowHearts(const std::array<CNWindow*, 6>& hearts, int count) {
  // A count of zero or less hides the whole row, and six or more shows all of it.
  for (int i = 0; i < static_cast<int>(hearts.size()); ++i) Show(hearts[i], i < count);
}

// An empty bar disappears together with its frame. Otherwise the fill's width is the fraction of
// 117 pixels, cut to whole pixels: 0.5 gives 58, and anything above 1 stays at 117.
void ShowBar(CNWindow* frame, CNWindow* fill, float fraction) {
  const bool shown = fraction > 0.0f;
  Show(frame, shown);
  Show(fill, shown);
  if (!shown || fill == nullptr) return;
  fill->SetSize(static_cast<int>(std::min(fraction, 1.0f) * kFullBarWidth), fill->GetHeight());
  fill->SetPosition(fill->GetX(), fill->GetY());
}
}  // namespace

void BattleDisplay::CacheDigitWindows(CNInterface& hud) {
  char name[16];
  // Names count positions from the right, while the arrays run from the left, hence 4 - position.
  // "7_4" is the score's leftmost 7 and lands in ScoreDigits[0][7]; "7_0_2" is the coins'
  // rightmost 7 and lands in CoinDigits[4][7].
  for (int position = 4; position >= 0; --position) {
    for (int digit = 0; digit < 10; ++digit) {
      std::snprintf(name, sizeof name, "%d_%d_2", digit, position);
      CNWindow*& coin = CoinDigits[4 - position][digit];
      coin = hud.FindWindowAs<CNWindow>(name);
      std::snprintf(name, sizeof name, "%d_%d", digit, position);
      CNWindow*& score = ScoreDigits[4 - position][digit];
      score = hud.FindWindowAs<CNWindow>(name);
      // Digits start hidden, so nothing shows until the first ShowCoins or ShowScore.
      Show(coin, false);
      Show(score, false);
    }
  }
}

void BattleDisplay::CacheWindows(CNInterface& hud) {
  char name[16];
  for (int i = 0; i < 6; ++i) {
    std::snprintf(name, sizeof name, "heart%d", i);
    Windows.hearts[i] = hud.FindWindowAs<CNWindow>(name);
    std::snprintf(name, sizeof name, "heart%d_2", i);
    Windows.hearts2[i] = hud.FindWindowAs<CNWindow>(name);
  }
  Windows.lifeBar = hud.FindWindowAs<CNWindow>("lifebar");
  Windows.lifeBarFill = hud.FindWindowAs<CNWindow>("lifebar2");
  Windows.lifeBar2 = hud.FindWindowAs<CNWindow>("lifebard");
  Windows.lifeBar2Fill = hud.FindWindowAs<CNWindow>("lifebard2");
  Windows.bossBar = hud.FindWindowAs<CNWindow>("lifebar_boss");
  Windows.bossBarFill = hud.FindWindowAs<CNWindow>("lifebar_boss2");
  Windows.bossLabel = hud.FindWindowAs<CNWindow>("guard");
  Windows.corpseIcon = hud.FindWindowAs<CNWindow>("corpse");
  Windows.corpseCount = hud.FindWindowAs<CNTextBox>("corpse_count");
  Windows.corpseIcon2 = hud.FindWindowAs<CNWindow>("corpse_2");
  Windows.corpseCount2 = hud.FindWindowAs<CNTextBox>("corpse_count_2");
  Windows.droneCount = hud.FindWindowAs<CNTextBox>("drone_count");
  Windows.droneIcon2 = hud.FindWindowAs<CNWindow>("drone_2");
  Windows.droneCount2 = hud.FindWindowAs<CNTextBox>("drone_count_2");
}

// Level 3 looks for "guard3" and falls back to the common "guard". The old label is hidden before
// the pointer changes, because ShowBossBar reaches only the current one. The new label is not
// shown here; that waits for the next ShowBossBar.
void BattleDisplay::ChooseBossLabel(CNInterface& hud, int level) {
  char name[24];
  std::snprintf(name, sizeof name, "guard%d", level);
  CNWindow* own = hud.FindWindowAs<CNWindow>(name);
  Show(Windows.bossLabel, false);
  Windows.bossLabel = own != nullptr ? own : hud.FindWindowAs<CNWindow>("guard");
}

void BattleDisplay::ForgetWindows() {
  Windows = HudWindows{};
  for (Digits* digits : {&CoinDigits, &ScoreDigits}) {
    for (auto& position : *digits) position.fill(nullptr);
  }
  // The remembered texts must go too: a new layout's box would otherwise stay unset while its
  // count still equals the old one.
  for (std::string& text : CounterTexts) text.clear();
}

void BattleDisplay::ShowCoins(int coins) { ShowDigits(CoinDigits, coins); }

void BattleDisplay::ShowScore(int score) { ShowDigits(ScoreDigits, score); }

void BattleDisplay::ShowLives(int count) { ShowHearts(Windows.hearts, count); }

void BattleDisplay::ShowLives2(int count) { ShowHearts(Windows.hearts2, count); }

void BattleDisplay::ShowLifeBar(float fraction) { ShowBar(Windows.lifeBar, Windows.lifeBarFill, fraction); }

void BattleDisplay::ShowLifeBar2(float fraction) { ShowBar(Windows.lifeBar2, Windows.lifeBar2Fill, fraction); }

void BattleDisplay::ShowBossBar(float fraction) {
  // The fraction is stored as given, without the limit of 1 that the drawn width has.
  BossBar = fraction;
  ShowBar(Windows.bossBar, Windows.bossBarFill, fraction);
  Show(Windows.bossLabel, fraction > 0.0f);
}

namespace {
// The second player still counts while the last ship exists, even with no lives left.
bool PlayerTwoInPlay() { return Config.TwoPlayers != 0 && (Player2Lives > 0 || Player2Ship != nullptr); }
}  // namespace

void BattleDisplay::UpdateWreckCounters(float dt) {
  // Each full counter blinks with its icon; both run on the one timer.
  auto blink = [this, dt](std::int32_t held, CNWindow* icon, CNWindow* count) {
    // False means the counter is not full and the caller must show both windows, as blinking may
    // have left them hidden. True tells it to leave them alone, or it would undo the flip.
    if (held != MaxHeldCorpses) return false;
    CounterBlinkTimer += dt;
    // The timer restarts from zero and drops any excess: with dt 0.1 and one full counter, the
    // flip comes on every third update.
    if (CounterBlinkTimer >= kBlinkSeconds) {
      CounterBlinkTimer = 0.0f;
      Flip(icon);
      Flip(count);
    }
    return true;
  };
  if (!blink(Player1HeldCorpses, Windows.corpseIcon, Windows.corpseCount)) {
    Show(Windows.corpseIcon, true);
    Show(Windows.corpseCount, true);
  }
  if (!PlayerTwoInPlay()) {
    // Only the icons are hidden here; UpdateCounterTexts hides the second player's two text boxes.
    Show(Windows.corpseIcon2, false);
    Show(Windows.droneIcon2, false);
  } else if (!blink(Player2HeldCorpses, Windows.corpseIcon2, Windows.corpseCount2)) {
    Show(Windows.corpseIcon2, true);
    Show(Windows.corpseCount2, true);
    Show(Windows.droneIcon2, true);
  }
}

void BattleDisplay::UpdateCounterTexts() {
  // A text box lays its text out anew when set, so a counter is set only when its text changes.
  auto set = [this](int slot, CNTextBox* box, int value, int limit) {
    if (box == nullptr) return;
    // Two ints of up to 11 characters, the slash and the terminator need 24 bytes, so the text
    // always fits.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", value, limit);
    // The stored text starts empty and a formatted one never is, so the first update after
    // ForgetWindows always sets the box.
    if (CounterTexts[slot] == std::string_view(text)) return;
    CounterTexts[slot] = text;
    box->SetText(CounterTexts[slot]);
  };
  set(0, Windows.droneCount, static_cast<int>(Player1Drones.size()), MaxDrones);
  set(1, Windows.corpseCount, Player1HeldCorpses, MaxHeldCorpses);
  if (PlayerTwoInPlay()) {
    // Only the drone box is shown here. The wreck box's visibility belongs to UpdateWreckCounters,
    // and showing it here would break its blinking.
    Show(Windows.droneCount2, true);
    set(2, Windows.droneCount2, static_cast<int>(Player2Drones.size()), MaxDrones);
    set(3, Windows.corpseCount2, Player2HeldCorpses, MaxHeldCorpses);
  } else {
    Show(Windows.droneCount2, false);
    Show(Windows.corpseCount2, false);
  }
}
