// The in-game display "interface.int" at every screen size, over "hud_art.tga": player 1's score,
// hearts, energy bar and wreck and drone counters at the top left, player 2's at the top right,
// the coins at the bottom left, the boss bar at the top centre, and the help pop-up in the middle.
// What the battle screen shows on demand (digits, hearts, bars, the pop-up) starts hidden.
#include <string>

#include "tools/datagen/InterfaceArt.h"
#include "tools/datagen/Module.h"
#include "tools/datagen/ScreenSizes.h"
#include "tools/datagen/art/HudArt.h"
#include "tools/datagen/art/LayoutText.h"
#include "tools/datagen/world/WorldTables.h"

namespace {
using namespace datagen;

constexpr int kDigitStep = 13, kHeartStep = 18;
// A text box prints only the lines that fit whole: the "hud" font's cell and the line spacing.
constexpr int kCounterHeight = 26;

class Display {
 public:
  Display(const TextureAtlas& atlas, const ScreenSize& size) : atlas_(atlas), size_(size) {}

  void Picture(const std::string& name, const std::string& picture, int x, int y, bool visible) {
    WindowBlock block;
    block.name = name;
    block.texels = LayoutTexels(atlas_, picture);
    block.x = x;
    block.y = y;
    block.texture = kHudTexture;
    block.visible = visible;
    text_ += BlockText(block);
  }
  void Button(const std::string& name, const std::string& picture, int x, int y) {
    WindowBlock block;
    block.tag = "button";
    block.name = name;
    block.texels = ButtonTexels(atlas_, picture, picture + "_lit", picture + "_pressed");
    block.x = x;
    block.y = y;
    block.texture = kHudTexture;
    block.visible = false;
    block.active = true;
    text_ += BlockText(block);
  }
  void Text(const std::string& name, const std::string& font, int x, int y, int width, int height, bool visible,
            const std::string& key = "") {
    WindowBlock block;
    block.tag = "textbox";
    block.name = name;
    block.texels = "width = " + std::to_string(width) + "\nheight = " + std::to_string(height) + "\nnormal = " + font +
                   "\nlinespace = 2\n" + (key.empty() ? "" : "text = " + key + "\n");
    block.x = x;
    block.y = y;
    // A text box draws with its font, but the loader sets every element's texture: naming the
    // font's own spares the game a lookup of a texture without a name.
    block.texture = font + ".tga";
    block.effect = "font.fx";
    block.visible = visible;
    text_ += BlockText(block);
  }
  // Five places of ten digits each, all digits of a place on one spot, units rightmost.
  void Counter(const std::string& suffix, const std::string& picture, int x, int y) {
    for (int place = 0; place < 5; ++place) {
      for (int digit = 0; digit <= 9; ++digit) {
        Picture(std::to_string(digit) + "_" + std::to_string(place) + suffix, picture + std::to_string(digit),
                x + (4 - place) * kDigitStep, y, false);
      }
    }
  }
  void Hearts(const std::string& suffix, int x, int step) {
    for (int i = 0; i <= 5; ++i) Picture("heart" + std::to_string(i) + suffix, "heart", x + i * step, 32, false);
  }
  void Bar(const std::string& frame, const std::string& fill, const std::string& frameArt, const std::string& fillArt,
           int x, int y) {
    Picture(frame, frameArt, x, y, false);
    Picture(fill, fillArt, x + 4, y + 3, false);
  }
  void Cursor() {
    WindowBlock block;
    block.tag = "cursor";
    block.name = "normal";
    block.texels = LayoutTexels(InterfaceAtlas(), "cursor");
    block.placed = false;
    block.texture = InterfaceAtlasFile;
    text_ += BlockText(block);
  }

  std::string Layout() {
    const int w = size_.width, h = size_.height;
    // Pictures first and the text boxes after them, so that the display draws in few batches.
    Counter("", "digit", 12, 6);
    Hearts("", 12, kHeartStep);
    Bar("lifebar", "lifebar2", "bar_frame", "bar_fill", 10, 52);
    Picture("corpse", "icon_wreck", 10, 68, true);
    Picture("drone", "icon_drone", 84, 68, true);
    Hearts("_2", w - 30, -kHeartStep);
    Bar("lifebard", "lifebard2", "bar_frame", "bar_fill_2", w - 135, 52);
    Picture("corpse_2", "icon_wreck", w - 148, 68, false);
    Picture("drone_2", "icon_drone", w - 74, 68, false);
    Picture("coin", "icon_coin", 10, h - 30, true);
    Counter("_2", "coin_digit", 34, h - 31);
    Picture("guard", "guard", w / 2 - 45, 6, false);
    for (const BossCaption& caption : BossCaptions()) {
      const std::string name = "guard" + std::to_string(caption.level);
      Picture(name, name, w / 2 - kCaptionWidth / 2, 6, false);
    }
    Bar("lifebar_boss", "lifebar_boss2", "boss_frame", "boss_fill", w / 2 - 62, 22);
    Text("corpse_count", "hud", 32, 66, 48, kCounterHeight, true);
    Text("drone_count", "hud", 106, 66, 48, kCounterHeight, true);
    Text("corpse_count_2", "hud", w - 126, 66, 48, kCounterHeight, false);
    Text("drone_count_2", "hud", w - 52, 66, 48, kCounterHeight, false);
    // The help pop-up.
    const int px = (w - 440) / 2, py = (h - 240) / 2;
    Picture("helpers", "help_panel", px, py, false);
    Text("menu", "title", px + 20, py + 12, 400, 44, false, "help_title");
    Text("text", "text", px + 24, py + 58, 392, 124, false);
    Button("control", "hints_off", px + 20, py + 192);
    Button("control2", "hints_on", px + 20, py + 192);
    Button("continue", "continue", px + 270, py + 192);
    Cursor();
    return text_;
  }

 private:
  const TextureAtlas& atlas_;
  ScreenSize size_;
  std::string text_;
};

void WriteDisplay(Output& out) {
  const TextureAtlas atlas = HudAtlas();
  atlas.Write(out, kHudTexture);
  for (const ScreenSize& size : kScreenSizes)
    out.WriteText(LayoutFolder(size) + "interface.int", Display(atlas, size).Layout());
}

}  // namespace

DATAGEN_MODULE("battle-display", WriteDisplay, "art/BattleDisplay.cpp", "art/HudArt.cpp", "art/HudArt.h",
               "art/TextArt.cpp", "art/TextArt.h", "art/LayoutText.cpp", "art/LayoutText.h", DATAGEN_INTERFACE_ATLAS_SOURCES);
