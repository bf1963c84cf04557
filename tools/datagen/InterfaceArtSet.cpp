// The shared interface art in Data/Textures (all drawn with the "window.fx" effect):
//   cursor.tga        32 x 32, the "normal" cursor, tip at texel 0,0
//   button_large.tga  256 x 128: a 240 x 40 button, normal at y 0, lit at y 40, pressed at y 80
//   button_small.tga  128 x 128: a 120 x 32 button, normal at y 0, lit at y 32, pressed at y 64
//   panel.tga         256 x 256 panel;  panel_wide.tga  512 x 256 panel
// and a layout that shows every kind of element, Data/Interface/640x480/uitest.int.
#include <string>

#include "tools/datagen/InterfaceArt.h"
#include "tools/datagen/Module.h"

namespace {
void WriteTexture(datagen::Output& out, const char* name, const datagen::RgbaImage& image) {
  out.Write(std::string("Data/Textures/") + name, datagen::EncodeTga(image));
}

datagen::RgbaImage Panel(int width, int height) {
  datagen::RgbaImage image(width, height);
  datagen::DrawPanel(image, 0, 0, width, height);
  return image;
}

const char* const TestLayout =
    "[window]\nname = back\nwidth = 512\nheight = 256\ntx = 0\nty = 0\ntwidth = 512\ntheight = 256\n"
    "x = 64\ny = 40\neffect = window.fx\ntexture1 = panel_wide.tga\nactive = false\n[/window]\n"
    "[textbox]\nname = caption\nwidth = 480\nheight = 44\nnormal = title\nlinespace = 0\ncentered = 1\n"
    "x = 80\ny = 52\ntext = uitest_caption\nactive = false\n[/textbox]\n"
    "[textbox]\nname = body\nwidth = 464\nheight = 120\nnormal = text\nlinespace = 2\n"
    "x = 88\ny = 104\ntext = uitest_body\nactive = false\n[/textbox]\n"
    "[button]\nname = ok\nwidth = 240\nheight = 40\ntx = 0\nty = 0\nlx = 0\nly = 40\npx = 0\npy = 80\n"
    "twidth = 256\ntheight = 128\nx = 200\ny = 320\neffect = window.fx\ntexture1 = button_large.tga\n[/button]\n"
    "[textbox]\nname = ok_label\nwidth = 240\nheight = 30\nnormal = derby\nlinespace = 0\ncentered = 1\n"
    "x = 200\ny = 328\ntext = uitest_ok\nactive = false\n[/textbox]\n"
    "[textbox]\nname = entry\nwidth = 464\nheight = 30\nnormal = derby\nlit = derby_lit\nlinespace = 0\n"
    "x = 88\ny = 250\ntext = uitest_entry\n[/textbox]\n"
    "[cursor]\nname = normal\nwidth = 32\nheight = 32\ntx = 0\nty = 0\ntwidth = 32\ntheight = 32\n"
    "effect = window.fx\ntexture1 = cursor.tga\n[/cursor]\n";

void WriteInterfaceArt(datagen::Output& out) {
  datagen::RgbaImage cursor(32, 32);
  datagen::DrawPointer(cursor);
  WriteTexture(out, "cursor.tga", cursor);
  WriteTexture(out, "button_large.tga", datagen::ButtonTexture(256, 128, 240, 40));
  WriteTexture(out, "button_small.tga", datagen::ButtonTexture(128, 128, 120, 32));
  WriteTexture(out, "panel.tga", Panel(256, 256));
  WriteTexture(out, "panel_wide.tga", Panel(512, 256));
  out.WriteText("Data/Interface/640x480/uitest.int", TestLayout);
}
}  // namespace

DATAGEN_MODULE("interface_art", WriteInterfaceArt, "InterfaceArtSet.cpp", "InterfaceArt.cpp", "InterfaceArt.h",
               "RgbaImage.cpp", "RgbaImage.h");
