#pragma once
// What the drawing tests draw with, written into a test's own game folder:
// - "Data/Effects/test_blend.fx", "test_add.fx", "test_opaque.fx": the window effects' passes
//   (blended, additive, opaque), point sampled so that every pixel shows exactly one texel;
// - "Data/Textures/test_white.tga" (4 x 4 white), "test_half.tga" (4 x 4 white at alpha 128) and
//   "test_grid.tga" (4 x 2 texels each of its own colour: red, green, blue, white over dark red,
//   dark green, dark blue, grey), which shows where every texel landed.
#include <filesystem>

namespace testdata {

void WriteRendererData(const std::filesystem::path& game);

}  // namespace testdata
