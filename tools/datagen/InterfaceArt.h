#pragma once
// The look of the interface: translucent dark panels with thin cyan edges, buttons with normal,
// lit and pressed looks, and the pointer. Screens draw their art of any size with these.
#include <string>

#include "tools/datagen/RgbaImage.h"
#include "tools/datagen/TextureAtlas.h"

#define DATAGEN_INTERFACE_ATLAS_SOURCES                                                                \
  "InterfaceAtlas.cpp", "InterfaceArt.cpp", "InterfaceArt.h", "TextureAtlas.cpp", "TextureAtlas.h", \
      "RgbaImage.cpp", "RgbaImage.h"

namespace datagen {

enum class ButtonLook { Normal, Lit, Pressed };

void DrawPanel(RgbaImage& image, int x, int y, int width, int height);
void DrawButton(RgbaImage& image, int x, int y, int width, int height, ButtonLook look);
// A pointer arrow whose tip is the top-left texel.
void DrawPointer(RgbaImage& image);
// A button's three looks as the pictures "<name>", "<name>_lit" and "<name>_pressed".
void AddButtonLooks(TextureAtlas& atlas, const std::string& name, int width, int height);

// The interface's pictures in one texture, "interface.tga", so that a screen's panels, buttons and
// pointer draw in one batch:
//   "cursor"        32 x 32, the "normal" pointer, tip at its top-left texel
//   "button_large"  240 x 40, with "button_large_lit" and "button_large_pressed"
//   "button_small"  120 x 32, with "button_small_lit" and "button_small_pressed"
//   "panel"         256 x 256;  "panel_wide"  512 x 256
// Modules that lay out screens take the texel keys from it (LayoutTexels, ButtonTexels) and list
// DATAGEN_INTERFACE_ATLAS_SOURCES among their sources, so that new art re-runs them.
constexpr const char* InterfaceAtlasFile = "interface.tga";
const TextureAtlas& InterfaceAtlas();

}  // namespace datagen
