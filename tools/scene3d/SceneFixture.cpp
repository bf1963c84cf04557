/*
 * Generates the effects, textures, meshes and object descriptions of a small 3D scene and writes
 * them below a game folder. WriteDemoScene calls the other two writers first and then adds the
 * objects, whose descriptions refer to effects, textures and meshes by file name; a file renamed
 * in one place must be renamed in the others. The effects share one template, Effect, and differ
 * only in the state lines put into its single pass.
 */
#include "tools/scene3d/SceneFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/Module.h"
#include "tools/scene3d/CubeDdsWriter.h"
#include "tools/scene3d/MeshFileWriter.h"
#include "tools/testdata/ArgbTga.h"

namespace {

// Carries binary data in a string; building it from a range keeps the zero bytes.
std::string Bytes(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

// One technique of one pass over texture "tex0".
std::string Effect(const std::string& states) {
  // The states must be whole lines, each with its newline, as they are pasted into the pass. Stage
  // 1 is switched off, so stage 0 alone decides colour and alpha.
  return "texture tex0;\n\ntechnique Main\n{\n  pass P0\n  {\n    Texture[0] = <tex0>;\n" + states +
         "    ColorOp[1] = Disable;\n    AlphaOp[1] = Disable;\n  }\n}\n";
}

// Texture times diffuse, for colour and alpha alike: a white diffuse leaves the texture as it is,
// and a lower diffuse alpha fades it.
const char* const kModulate =
    "    ColorOp[0] = Modulate;\n    ColorArg1[0] = Texture;\n    ColorArg2[0] = Diffuse;\n"
    "    AlphaOp[0] = Modulate;\n    AlphaArg1[0] = Texture;\n    AlphaArg2[0] = Diffuse;\n";
// Without a mip filter only the top level is sampled.
const char* const kPoint = "    MinFilter[0] = Point;\n    MagFilter[0] = Point;\n    MipFilter[0] = None;\n";
const char* const kLinear = "    MinFilter[0] = Linear;\n    MagFilter[0] = Linear;\n    MipFilter[0] = Linear;\n";
const char* const kDepthWritten = "    ZEnable = True;\n    ZWriteEnable = True;\n    ZFunc = LessEqual;\n";
// Hidden by nearer things but leaving no depth behind, so what is drawn later is not cut off by
// these surfaces.
const char* const kDepthTested = "    ZEnable = True;\n    ZWriteEnable = False;\n    ZFunc = LessEqual;\n";

// Writes a file under the game folder, creating its folders.
void WriteGameFile(const std::filesystem::path& game, const std::string& relative, const std::string& bytes) {
  datagen::Output(game).WriteText(relative, bytes);
}

}  // namespace

void WriteSceneEffects(const std::filesystem::path& game) {
  // Culling the counter-clockwise triangles keeps the clockwise fronts that BoxMesh and GridMesh
  // produce.
  const std::string opaque = std::string(kDepthWritten) + "    AlphaBlendEnable = False;\n    CullMode = CCW;\n";
  WriteGameFile(game, "Data/Effects/scene_flat.fx",
                Effect(opaque + "    Lighting = False;\n" + kModulate + kPoint +
                       "    AddressU[0] = Clamp;\n    AddressV[0] = Clamp;\n"));
  // Wrapping is needed for the floor, whose texture coordinates run from 0 to 6.
  WriteGameFile(game, "Data/Effects/scene_lit.fx",
                Effect(opaque + "    Lighting = True;\n" + kModulate + kLinear +
                       "    AddressU[0] = Wrap;\n    AddressV[0] = Wrap;\n"));
  // SelectArg1 passes one argument through unmixed: the colour is the texture's alone, the alpha
  // the diffuse one's.
  WriteGameFile(game, "Data/Effects/scene_env.fx",
                Effect(opaque +
                       "    Lighting = False;\n    ColorOp[0] = SelectArg1;\n    ColorArg1[0] = Texture;\n"
                       "    AlphaOp[0] = SelectArg1;\n    AlphaArg1[0] = Diffuse;\n" +
                       kPoint));
  // The glow and blend effects differ in the destination factor and the filter. For a source of
  // 200 at alpha 128 over a scene value of 100, glow gives about 100 + 100 = 200 and blend about
  // 100 + 50 = 150.
  const std::string blended = std::string(kDepthTested) + "    Lighting = False;\n    CullMode = None;\n" +
                              "    AlphaBlendEnable = True;\n    SrcBlend = SrcAlpha;\n";
  WriteGameFile(game, "Data/Effects/scene_glow.fx", Effect(blended + "    DestBlend = One;\n" + kModulate + kLinear));
  WriteGameFile(game, "Data/Effects/scene_blend.fx",
                Effect(blended + "    DestBlend = InvSrcAlpha;\n" + kModulate + kPoint));
  WriteGameFile(game, "Data/Effects/scene_overlay.fx",
                Effect("    ZEnable = False;\n    ZWriteEnable = False;\n    CullMode = None;\n"
                       "    AlphaBlendEnable = True;\n    SrcBlend = SrcAlpha;\n    DestBlend = InvSrcAlpha;\n" +
                       std::string(kModulate) + kPoint));
  // Tested against the depth but not blended, so it covers what it passes, whatever its alpha.
  WriteGameFile(
      game, "Data/Effects/scene_window.fx",
      Effect(std::string(kDepthTested) + "    CullMode = None;\n    AlphaBlendEnable = False;\n" + kModulate + kPoint));
}

void WriteSceneTextures(const std::filesystem::path& game) {
  std::vector<std::uint32_t> checker(64);
  // The halved column and row number the 2 x 2 squares, and an odd sum is blue. Pixel 2 has 1 + 0
  // and is blue; pixel 18 (column 2, row 2) has 1 + 1 and is orange.
  for (int i = 0; i < 64; ++i) checker[i] = ((i % 8) / 2 + (i / 8) / 2) % 2 ? 0xFF1A2A6Cu : 0xFFF08A24u;
  WriteGameFile(game, "Data/Textures/scene_checker.tga", Bytes(testdata::ArgbTga(8, 8, checker)));
  WriteGameFile(game, "Data/Textures/scene_white.tga", Bytes(testdata::SolidTga(2, 2, 0xFFFFFFFFu)));
  std::vector<std::uint32_t> dot(256);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // 7.5 is the middle of pixels 0 to 15, so the dot is symmetrical. Pixel (7, 7) gets alpha
      // 252. At the corner d * d is 2, and fmax stops the negative result from reaching the
      // unsigned cast.
      const float d = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f) / 7.5f;
      const auto alpha = static_cast<std::uint32_t>(255.0f * std::fmax(0.0f, 1.0f - d * d));
      // Clear pixels stay white too, so linear filtering does not darken the rim of the dot.
      dot[y * 16 + x] = alpha << 24 | 0x00FFFFFFu;
    }
  }
  WriteGameFile(game, "Data/Textures/scene_dot.tga", Bytes(testdata::ArgbTga(16, 16, dot)));
  WriteGameFile(game, "Data/Textures/scene_sky.dds",
                Bytes(WriteCubeDds(8, {0xFFFF0000u, 0xFF00FFFFu, 0xFF00FF00u, 0xFFFF00FFu, 0xFF0000FFu, 0xFFFFFF00u})));
  // Shaded, so each face also shows which way up it is, unlike the flat faces of the sky map.
  WriteGameFile(
      game, "Data/Textures/scene_dusk.dds",
      Bytes(WriteCubeDds(32, {0xFFE07850u, 0xFF5078C8u, 0xFFF0D0A0u, 0xFF302840u, 0xFFC06090u, 0xFF60A0D0u}, true)));
}

void WriteDemoScene(const std::filesystem::path& game) {
  WriteSceneEffects(game);
  WriteSceneTextures(game);
  MeshNodeSpec crate = BoxMesh("Crate", {1, 1, 1}, 0xFFFFFFFFu);
  MeshNodeSpec lid = BoxMesh("Lid", {0.6f, 0.15f, 0.6f}, 0xFFFFFFFFu);
  // A node has no position of its own, so the vertices are moved. The lid then spans y = 1.0 to
  // 1.3 and rests on the crate's top at y = 1. This must come before the push_back, which copies
  // the lid.
  for (ObjectVertex& v : lid.vertices) v.y += 1.15f;
  crate.children.push_back(lid);
  // Written with the header block, while the mirror and the floor go without, so the scene
  // contains both header forms.
  WriteGameFile(game, "Data/Objects/crate.msh", Bytes(WriteMeshFile({crate}, true)));
  WriteGameFile(game, "Data/Objects/mirror.msh",
                Bytes(WriteMeshFile({BoxMesh("mirror", {0.9f, 0.9f, 0.9f}, 0xFFFFFFFFu)})));
  // The sections "crate" and "lid" bear the mesh node names in lower case. The first point of the
  // beam, y = 1.3, is the top of the lid, so the two must change together.
  WriteGameFile(
      game, "Data/Objects/crate.obj",
      "object = crate.msh\n"
      "[crate]\ntexturefile1 = scene_checker.tga\neffectfile = scene_lit.fx\n"
      "[lid]\ntexturefile1 = scene_white.tga\neffectfile = scene_lit.fx\n"
      "[sprite]\n0.8 0.8\ntexturefile1 = scene_dot.tga\neffectfile = scene_glow.fx\ntype = 1\n"
      "[autosprite2]\n0 1.3 0\n0 3.2 0\n0.12\ntexturefile1 = scene_dot.tga\neffectfile = scene_glow.fx\ntype = 1\n");
  WriteGameFile(game, "Data/Objects/mirror.obj",
                "object = mirror.msh\n[mirror]\ntexturefile1 = scene_dusk.dds,cube\neffectfile = scene_env.fx\n");
  // 12 cells give 169 vertices and 864 indices. The mesh stands upright in the x-y plane, from -7
  // to 7, so lying flat is up to whoever places it.
  WriteGameFile(game, "Data/Objects/floor.msh", Bytes(WriteMeshFile({GridMesh("floor", 12, 14.0f, 0xFFFFFFFFu)})));
  WriteGameFile(game, "Data/Objects/floor.obj",
                "object = floor.msh\n[floor]\ntexturefile1 = scene_checker.tga\neffectfile = scene_lit.fx\n");
  // This object has no mesh file. As an unsigned 32-bit number the colour -13312 is 0xFFFFCC00.
  WriteGameFile(game, "Data/Objects/sparks.obj",
                "object = particles\n"
                "[fountain]\nposition = 0 0 0\nemitdir = 0 3.2 0\ngravity = 0 -3 0\npersecond = 90\n"
                "timetolive = 1.4\nconeangle = 50\nscale = 0.09\ntail = 3\ncolor = -13312\n"
                "texturefile1 = scene_dot.tga\neffectfile = scene_glow.fx\ntype = 1\n");
}
