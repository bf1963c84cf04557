#pragma once
// A generated screen of many windows, buttons and text boxes over a small font, in a temporary
// game folder; shared by the frame tests and the benchmarks.
#include <memory>
#include <string>

#include "engine/ui/NInterface.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/FontFixture.h"

// Windows in a grid of 40 x 30 pixel cells, every third a button, every tenth a text box.
inline std::string GridLayout(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const std::string position = "x = " + std::to_string(i % 16 * 40) + "\ny = " + std::to_string(i / 16 * 30) + "\n";
    const std::string name = "name = w" + std::to_string(i) + "\n";
    if (i % 10 == 9) {
      text += "[textbox]\n" + name + "width = 38\nheight = 28\nnormal = f\nlit = f\n" + position +
              "text = grid_text\n[/textbox]\n";
    } else if (i % 3 == 2) {
      text += "[button]\n" + name + "width = 38\nheight = 28\nlx = 0\nly = 28\npx = 0\npy = 56\ntwidth = 64\n"
              "theight = 128\neffect = window.fx\ntexture1 = button.tga\n" + position + "[/button]\n";
    } else {
      text += "[window]\n" + name + "width = 38\nheight = 28\ntwidth = 64\ntheight = 32\neffect = window.fx\n"
              "texture1 = panel.tga\n" + position + "[/window]\n";
    }
  }
  return text + "[cursor]\nname = normal\nwidth = 32\nheight = 32\ntwidth = 32\ntheight = 32\n"
                "effect = window.fx\ntexture1 = cursor.tga\n[/cursor]\n";
}

class ScreenFixture {
 public:
  explicit ScreenFixture(int windows) {
    folder.Write("Data/Interface/Fonts/f.fnt", FontFile(4));
    folder.Write("Data/Interface/640x480/grid.int", GridLayout(windows));
  }
  std::unique_ptr<CNInterface> Load() const {
    auto screen = std::make_unique<CNInterface>();
    screen->LoadLayout("grid.int");
    screen->SetState("normal");
    screen->SetActive(true);
    return screen;
  }
  TempFolder folder;
};
