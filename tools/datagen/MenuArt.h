#pragma once
// The front end's pictures: the deep-space backdrop behind every menu, the start pictures, the
// logo, the window icon, and "menu.tga", one texture holding everything a menu screen draws
// besides its backdrop and its fonts, so that a screen's art draws in one batch:
//   "cursor"                      32 x 32 pointer, tip at its top-left texel
//   "button", "_lit", "_pressed"  240 x 40 menu button looks
//   "small", "_lit", "_pressed"   120 x 32 button looks
//   "step", "_lit", "_pressed"    32 x 32 square button looks (the "-" and "+" of a slider)
//   "lights_off"                  6 unlit lights in a row, 150 x 16; "light" one lit, 22 x 16
//   "cross"                       24 x 24 red mark of an item the coins cannot buy
//   "coin"                        20 x 20 gold coin
//   "panel_<w>x<h>"               the panels of the layouts (kMenuPanels)
//   "<key>", "_lit", "_pressed"   the looks of a toggle button with the text of key painted on
//                                 (kLabelledButtons): such a button hides with its label
#include <utility>

#include "tools/datagen/TextureAtlas.h"

#define DATAGEN_MENU_ART_SOURCES                                                                           \
  "MenuArt.cpp", "MenuArt.h", "InterfaceArt.cpp", "InterfaceArt.h", "InterfaceAtlas.cpp", "TextureAtlas.cpp", \
      "TextureAtlas.h", "RgbaImage.cpp", "RgbaImage.h", "Strings.cpp", "Strings.h", "BitmapFontRasterizer.h"

namespace datagen {

constexpr const char* MenuAtlasFile = "menu.tga";
// Light n (1 to 6) of a row starts this many texels from the row's left edge.
constexpr int kLightPitch = 25;

constexpr std::pair<int, int> kMenuPanels[] = {{300, 340}, {420, 300}, {520, 380}, {560, 420},
                                               {380, 200}, {300, 360}, {460, 120}, {560, 120}};

// The toggles' texts and their buttons' widths; every one is kLabelledButtonHeight high.
struct LabelledButton {
  const char* key;
  int width;
};
constexpr LabelledButton kLabelledButtons[] = {{"options_one_player", 232}, {"options_two_players", 232},
                                               {"options_mouse_p1", 232},   {"options_mouse_p2", 232},
                                               {"shop_buy", 84},            {"shop_hints_on", 136},
                                               {"shop_hints_off", 136}};
constexpr int kLabelledButtonHeight = 30;

const TextureAtlas& MenuAtlas();

// The backdrop: near-black blue, slow nebulae, stars and a large distant planet.
RgbaImage SpaceBackdrop(int width, int height, unsigned seed);

// Draws text in a DejaVu face (e.g. "DejaVuSans-Bold.ttf") with its baseline at baseline, centred
// on centreX, in a vertical gradient from top to bottom colour.
void PaintText(RgbaImage& image, const char* face, float pixelHeight, int centreX, int baseline, const char* text,
               Rgba top, Rgba bottom);

// The game's emblem: a stylised ship over the name, on transparency; lit glows brighter.
RgbaImage Emblem(int width, int height, bool lit);

}  // namespace datagen
