/*
 * Composes the layout file for a 640 x 480 test window as one string and writes it. Texture
 * rectangles are looked up in the interface atlas by name, so they follow the art when it is
 * rearranged, while positions and text box sizes are fixed here.
 */
#include "tools/testdata/WidgetLayout.h"

#include <string>

#include "tools/datagen/InterfaceArt.h"
#include "tools/datagen/Module.h"

namespace testdata {

void WriteWidgetLayout(const std::filesystem::path& game) {
  using datagen::ButtonTexels;
  using datagen::LayoutTexels;
  const datagen::TextureAtlas& atlas = datagen::InterfaceAtlas();
  // Shared by the panel, the button and the cursor, so all three name the atlas their rectangles
  // come from.
  const std::string texture = std::string("texture1 = ") + datagen::InterfaceAtlasFile + "\n";
  // The helpers' text must end with a line break, because the next key follows directly. The label
  // shares the button's x of 200 and starts 8 pixels lower, so the two have to move together.
  const std::string layout =
      "[window]\nname = back\n" + LayoutTexels(atlas, "panel_wide") + "x = 64\ny = 40\neffect = window.fx\n" +
      texture + "active = false\n[/window]\n" +
      "[textbox]\nname = caption\nwidth = 480\nheight = 44\nnormal = title\nlinespace = 0\ncentered = 1\n"
      "x = 80\ny = 52\ntext = uitest_caption\nactive = false\n[/textbox]\n"
      "[textbox]\nname = body\nwidth = 464\nheight = 120\nnormal = text\nlinespace = 2\n"
      "x = 88\ny = 104\ntext = uitest_body\nactive = false\n[/textbox]\n"
      "[button]\nname = ok\n" +
      ButtonTexels(atlas, "button_large", "button_large_lit", "button_large_pressed") +
      "x = 200\ny = 320\neffect = window.fx\n" + texture + "[/button]\n" +
      "[textbox]\nname = ok_label\nwidth = 240\nheight = 30\nnormal = derby\nlinespace = 0\ncentered = 1\n"
      "x = 200\ny = 328\ntext = uitest_ok\nactive = false\n[/textbox]\n"
      "[textbox]\nname = entry\nwidth = 464\nheight = 30\nnormal = derby\nlit = derby_lit\nlinespace = 0\n"
      "x = 88\ny = 250\ntext = uitest_entry\n[/textbox]\n"
      "[cursor]\nname = normal\n" +
      LayoutTexels(atlas, "cursor") + "effect = window.fx\n" + texture + "[/cursor]\n";
  datagen::Output(game).WriteText("Data/Interface/640x480/uitest.int", layout);
}

}  // namespace testdata
