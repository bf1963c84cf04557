#pragma once
// The in-game display's pictures in one texture, "hud_art.tga": score and coin digits, hearts,
// the energy bars of both players and of a boss, the wreck, drone and coin icons, and the help
// pop-up's panel and buttons (their labels painted in).
#include <span>

#include "tools/datagen/TextureAtlas.h"

namespace datagen {

constexpr const char* kHudTexture = "hud_art.tga";
constexpr int kBarFill = 117;  // the battle screen's full bar width

// The name over the boss bar in a level with a boss of its own: the picture and the display's
// window "guard<level>", as wide as kCaptionWidth.
struct BossCaption {
  int level;
  const char* name;
};
constexpr int kCaptionWidth = 160;
std::span<const BossCaption> BossCaptions();

// Pictures: "digit<d>", "coin_digit<d>", "heart", "bar_frame", "bar_fill", "bar_fill_2",
// "boss_frame", "boss_fill", "guard" (for any other boss), "guard<level>", "icon_wreck", "icon_drone", "icon_coin", "help_panel",
// and "continue", "hints_off", "hints_on" each with "_lit" and "_pressed".
TextureAtlas HudAtlas();

}  // namespace datagen
