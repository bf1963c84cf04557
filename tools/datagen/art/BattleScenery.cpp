// The battle's scenery: the layer pictures of every theme and "backs.int" with the windows of
// every layer set of "layers.txt" ("<layer>" and its copy "<layer>_1"); the wall panels and
// "stenka.int" ("back00", "back01"). All hidden: the level script shows the sets and the wall.
#include <string>

#include "tools/datagen/Module.h"
#include "tools/datagen/ScreenSizes.h"
#include "tools/datagen/art/BackgroundArt.h"
#include "tools/datagen/art/LayoutText.h"
#include "tools/datagen/world/WorldTables.h"

namespace {
using namespace datagen;

std::string ThemeName(Theme theme) {
  switch (theme) {
    case Theme::OuterRim:
      return "rim";
    case Theme::EmberBelt:
      return "ember";
    case Theme::VioletReach:
      return "violet";
    case Theme::HiveSpace:
      return "hive";
  }
  return "rim";
}

// The layer pictures of a set, far to near.
std::string LayerTexture(const LayerSetRecord& set, std::size_t layer) {
  const char* kinds[] = {"_far.tga", set.planet ? "_planet.tga" : "_wisps.tga", "_near.tga"};
  return "back_" + ThemeName(set.theme) + kinds[std::min<std::size_t>(layer, 2)];
}

// A full-width strip showing the middle band of a 768-texel picture on a shorter screen.
std::string StripTexels(const ScreenSize& size) {
  return "width = " + std::to_string(kStripWidth) + "\nheight = " + std::to_string(size.height) +
         "\ntx = 0\nty = " + std::to_string((kStripHeight - size.height) / 2) +
         "\ntwidth = " + std::to_string(kStripWidth) + "\ntheight = " + std::to_string(kStripHeight) + "\n";
}

std::string BacksLayout(const ScreenSize& size) {
  std::string text;
  for (const LayerSetRecord& set : LayerSets()) {
    for (std::size_t i = 0; i < set.layers.size(); ++i) {
      for (const std::string& name : {set.layers[i].window, set.layers[i].window + "_1"}) {
        WindowBlock block;
        block.name = name;
        block.texels = StripTexels(size);
        block.effect = i == 0 ? "opaque.fx" : "window.fx";
        block.texture = LayerTexture(set, i);
        block.visible = false;
        text += BlockText(block);
      }
    }
  }
  return text;
}

std::string WallLayout(const ScreenSize& size) {
  std::string text;
  for (int half = 0; half < 2; ++half) {
    WindowBlock block;
    block.name = "back0" + std::to_string(half);
    block.texels = StripTexels(size);
    block.x = 1024 * (half + 1);
    block.texture = "wall" + std::to_string(half) + ".tga";
    block.visible = false;
    text += BlockText(block);
  }
  return text;
}

void WriteScenery(Output& out) {
  for (Theme theme : {Theme::OuterRim, Theme::EmberBelt, Theme::VioletReach, Theme::HiveSpace}) {
    const std::string stem = "Data/Textures/back_" + ThemeName(theme);
    out.Write(stem + "_far.tga", EncodeTga(FarLayer(theme)));
    out.Write(stem + "_planet.tga", EncodeTga(MiddleLayer(theme, true)));
    out.Write(stem + "_wisps.tga", EncodeTga(MiddleLayer(theme, false)));
    out.Write(stem + "_near.tga", EncodeTga(NearLayer(theme)));
  }
  for (int half = 0; half < 2; ++half)
    out.Write("Data/Textures/wall" + std::to_string(half) + ".tga", EncodeTga(WallPanel(half)));
  for (const ScreenSize& size : kScreenSizes) {
    out.WriteText(LayoutFolder(size) + "backs.int", BacksLayout(size));
    out.WriteText(LayoutFolder(size) + "stenka.int", WallLayout(size));
  }
}

}  // namespace

DATAGEN_MODULE("battle-scenery", WriteScenery, "art/BattleScenery.cpp", "art/BackgroundArt.cpp", "art/BackgroundArt.h",
               "art/LayoutText.cpp", "art/LayoutText.h", "art/Layer.cpp", "art/Layer.h", "art/Shapes.cpp",
               "art/Shapes.h", "RgbaImage.cpp", "RgbaImage.h", "world/BattleTables.h", "world/BattleTables.cpp");
