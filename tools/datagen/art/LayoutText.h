#pragma once
// The text of one window block of a layout (".int") file.
#include <string>

namespace datagen {

struct WindowBlock {
  std::string tag = "window";  // "window", "button", "textbox" or "cursor"
  std::string name;
  std::string texels;  // size and texel keys (LayoutTexels, ButtonTexels), or a text box's keys
  int x = 0, y = 0;
  bool placed = true;  // false: no "x"/"y" (no quad until the code places it)
  std::string effect = "window.fx";
  std::string texture;  // with the effect; none when empty
  bool visible = true;
  bool active = false;
};

std::string BlockText(const WindowBlock& block);

}  // namespace datagen
