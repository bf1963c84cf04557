// Textures the renderer's code names ("black.tga", the fade layer's) and small textures with known
// texels for the drawing tests.
#include "tools/datagen/Module.h"
#include "tools/datagen/RgbaImage.h"

namespace {

datagen::RgbaImage Filled(int width, int height, datagen::Rgba colour) {
  datagen::RgbaImage image(width, height);
  image.FillRect(0, 0, width, height, colour);
  return image;
}

void WriteRenderTextures(datagen::Output& out) {
  out.Write("Data/Textures/black.tga", datagen::EncodeTga(Filled(8, 8, {0, 0, 0, 255})));
  out.Write("Data/Textures/test_white.tga", datagen::EncodeTga(Filled(4, 4, {255, 255, 255, 255})));
  // 4 x 2 texels, each its own colour: a quad shows where every texel landed.
  datagen::RgbaImage grid(4, 2);
  const datagen::Rgba texels[8] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},   {255, 255, 255, 255},
                                   {128, 0, 0, 255},   {0, 128, 0, 255},   {0, 0, 128, 255},   {128, 128, 128, 255}};
  for (int i = 0; i < 8; ++i) grid.At(i % 4, i / 4) = texels[i];
  out.Write("Data/Textures/test_grid.tga", datagen::EncodeTga(grid));
  // Half-transparent white: what blending does shows directly.
  out.Write("Data/Textures/test_half.tga", datagen::EncodeTga(Filled(4, 4, {255, 255, 255, 128})));
}

}  // namespace

DATAGEN_MODULE("render-textures", WriteRenderTextures, "RenderTextures.cpp", "RgbaImage.cpp");
