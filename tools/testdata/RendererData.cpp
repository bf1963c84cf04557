/*
 * Writes three window effects and three small textures into a test's game folder through one
 * Output object. The effects come from a table and differ in blending, while the textures are
 * drawn in memory and encoded as TGA.
 */
#include "tools/testdata/RendererData.h"

#include <string>

#include "tools/datagen/Module.h"
#include "tools/datagen/RgbaImage.h"
#include "tools/datagen/WindowEffect.h"

namespace testdata {
namespace {

struct TestEffect {
  const char* file;
  datagen::WindowLook look;
};

// Each row becomes one file under Data/Effects, so a new effect needs only a new row.
constexpr TestEffect kEffects[] = {
    {"test_blend.fx", {"Tests: blended, point sampled.", datagen::kAlphaBlend, "Point"}},
    {"test_add.fx", {"Tests: additive, point sampled.", datagen::kAdditive, "Point"}},
    {"test_opaque.fx", {"Tests: opaque, point sampled.", datagen::kOpaque, "Point"}},
};

// With all 16 texels alike, the sampled position cannot affect the result.
datagen::RgbaImage Filled(datagen::Rgba colour) {
  datagen::RgbaImage image(4, 4);
  image.FillRect(0, 0, 4, 4, colour);
  return image;
}

datagen::RgbaImage Grid() {
  datagen::RgbaImage grid(4, 2);
  const datagen::Rgba texels[8] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255},
                                   {128, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 128, 255}, {128, 128, 128, 255}};
  // Fills row by row: index 5 lands in column 1, row 1, and is dark green.
  for (int i = 0; i < 8; ++i) grid.At(i % 4, i / 4) = texels[i];
  return grid;
}

}  // namespace

void WriteRendererData(const std::filesystem::path& game) {
  datagen::Output out(game);
  for (const TestEffect& effect : kEffects) {
    out.WriteText(std::string("Data/Effects/") + effect.file, datagen::WindowEffectText(effect.look));
  }
  out.Write("Data/Textures/test_white.tga", datagen::EncodeTga(Filled({255, 255, 255, 255})));
  // Alpha 128 of 255 is about 0.502, slightly more than half.
  out.Write("Data/Textures/test_half.tga", datagen::EncodeTga(Filled({255, 255, 255, 128})));
  out.Write("Data/Textures/test_grid.tga", datagen::EncodeTga(Grid()));
}

}  // namespace testdata
