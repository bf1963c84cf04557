#pragma once
// The 3D tier's generated scene: effect files, textures, a DDS cube map, mesh files and object
// description files written into a game folder's Data, for the tests, the benchmarks and the viewer.
#include <filesystem>

// Data\Effects: "scene_flat.fx" (unlit, depth tested and written, point sampled), "scene_lit.fx"
// (lit by the material and lights), "scene_env.fx" (a cube texture along the reflected eye ray),
// "scene_glow.fx" (added over the scene, depth tested, not written), "scene_blend.fx" (blended,
// depth tested, not written), "scene_overlay.fx" (a blended window over everything) and
// "scene_window.fx" (a window that the shared depth can hide).
void WriteSceneEffects(const std::filesystem::path& game);

// Data\Textures: "scene_checker.tga" (8 x 8, orange and dark blue squares of 2 texels),
// "scene_white.tga" (2 x 2 white), "scene_dot.tga" (16 x 16 white dot fading out to its edge) and the
// cube map "scene_sky.dds" (+x red, -x cyan, +y green, -y magenta, +z blue, -z yellow).
void WriteSceneTextures(const std::filesystem::path& game);

// Data\Objects: "crate.msh" (a box with a lid child), "mirror.msh" (a box) and the object files
// "crate.obj" (the crate with a glowing sprite and a beam), "mirror.obj" (the box with the sky cube
// map) and "sparks.obj" (a fountain of particles with tails), plus the effects and textures.
void WriteDemoScene(const std::filesystem::path& game);
