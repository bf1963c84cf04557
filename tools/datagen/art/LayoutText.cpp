/*
 * Writes keys only where a block departs from the defaults; texels is inserted as it is, so it
 * must bring its own closing newline.
 */
#include "tools/datagen/art/LayoutText.h"

namespace datagen {

std::string BlockText(const WindowBlock& b) {
  std::string text = "[" + b.tag + "]\nname = " + b.name + "\n" + b.texels;
  if (b.placed) text += "x = " + std::to_string(b.x) + "\ny = " + std::to_string(b.y) + "\n";
  if (!b.texture.empty()) text += "effect = " + b.effect + "\ntexture1 = " + b.texture + "\n";
  if (!b.visible) text += "visible = false\n";
  if (!b.active) text += "active = false\n";
  return text + "[/" + b.tag + "]\n";
}

}  // namespace datagen
