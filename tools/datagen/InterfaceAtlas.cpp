/*
 * Builds the shared interface texture on first use and hands out a reference to that one atlas
 * from then on. Pictures are painted into images of their exact size, added under their names, and
 * packed once the last is in.
 */
#include "tools/datagen/InterfaceArt.h"

namespace datagen {
namespace {
RgbaImage Panel(int width, int height) {
  RgbaImage image(width, height);
  DrawPanel(image, 0, 0, width, height);
  return image;
}

RgbaImage Button(int width, int height, ButtonLook look) {
  RgbaImage image(width, height);
  DrawButton(image, 0, 0, width, height, look);
  return image;
}

TextureAtlas MakeInterfaceAtlas() {
  TextureAtlas atlas;
  RgbaImage cursor(32, 32);
  DrawPointer(cursor);
  atlas.Add("cursor", std::move(cursor));
  AddButtonLooks(atlas, "button_large", 240, 40);
  AddButtonLooks(atlas, "button_small", 120, 32);
  atlas.Add("panel", Panel(256, 256));
  atlas.Add("panel_wide", Panel(512, 256));
  atlas.Pack();
  return atlas;
}
}  // namespace

// Layout::Button in MenuLayouts.cpp rebuilds the names with these same suffixes, so they must
// change together.
void AddButtonLooks(TextureAtlas& atlas, const std::string& name, int width, int height) {
  atlas.Add(name, Button(width, height, ButtonLook::Normal));
  atlas.Add(name + "_lit", Button(width, height, ButtonLook::Lit));
  atlas.Add(name + "_pressed", Button(width, height, ButtonLook::Pressed));
}

const TextureAtlas& InterfaceAtlas() {
  static const TextureAtlas atlas = MakeInterfaceAtlas();
  return atlas;
}

}  // namespace datagen
