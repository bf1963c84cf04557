// The textures the renderer's code names: "black.tga", the fade layer's.
#include "tools/datagen/Module.h"
#include "tools/datagen/RgbaImage.h"

namespace {

void WriteRenderTextures(datagen::Output& out) {
  datagen::RgbaImage black(8, 8);
  black.FillRect(0, 0, 8, 8, {0, 0, 0, 255});
  out.Write("Data/Textures/black.tga", datagen::EncodeTga(black));
}

}  // namespace

DATAGEN_MODULE("render-textures", WriteRenderTextures, "RenderTextures.cpp", "RgbaImage.cpp");
