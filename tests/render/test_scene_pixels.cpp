// The 3D pass drawn headless and read back: meshes, sprites and particles through their effects,
// opaque before transparent, depth shared with the frame's windows, lights and cube textures.
// Every frame is also saved as a PNG under build/scene-frames for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/AppState.h"
#include "engine/render/NGameObject.h"
#include "engine/render/NParticleSystem.h"
#include "engine/render/NSprite.h"
#include "platform/gpu/FramePng.h"
#include "tests/render/SceneFixture.h"
#include "tools/harness/AllocationCounter.h"
#include "tools/scene3d/MeshFileWriter.h"

namespace {

class ScenePixelTest : public SceneTest {
 protected:
  // A square facing the camera, 2 * half wide, at the given place.
  CN3DObject* Square(const std::string& effect, const std::string& texture, const Vector3& at, float half,
                     std::uint32_t colour, bool transparent = false) {
    MeshNodeSpec spec = GridMesh("square" + std::to_string(object_.GetParts().size()), 1, 2 * half, colour);
    std::unique_ptr<CN3DObject> node = CNGameObject::CreateMeshObject(spec.name, spec.vertices, spec.indices, nullptr);
    node->SetEffectName(effect);
    node->SetTextureName(texture, 0);
    node->SetTransparent(transparent);
    node->SetLocalMatrix(MatrixTranslation(at.x, at.y, at.z));
    CN3DObject* raw = node.get();
    object_.AddObject(std::move(node));
    return raw;
  }
  // Updates the object (which submits it), draws the frame and keeps it as a PNG.
  void Draw(const char* picture) {
    ASSERT_EQ(object_.Update(0.0f), S_OK);
    Submit();
    ASSERT_EQ(Graphics.Render(), S_OK);
    const std::filesystem::path folder = std::filesystem::path(SKYVARRE_TOOLS_DIR).parent_path() / "scene-frames";
    std::filesystem::create_directories(folder);
    const std::vector<std::uint32_t> pixels = Frame();
    EXPECT_TRUE(gpu::SaveFramePng((folder / (std::string(picture) + ".png")).string(), pixels, kWidth, kHeight));
  }
  static bool Near(std::uint32_t got, std::uint32_t want, int tolerance = 2) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
    }
    return true;
  }
  CNGameObject object_{"scene"};
};

TEST_F(ScenePixelTest, AMeshDrawsItsVertexColourAndTextureWhereItLies) {
  Square("scene_flat.fx", "scene_white.tga", {0, 0, 0}, 4, 0xFF30A050u);
  Square("scene_flat.fx", "scene_checker.tga", {-9, 6, 0}, 3, 0xFFFFFFFFu);
  Draw("mesh");
  EXPECT_EQ(Rgb(32, 24), 0x30A050u);
  EXPECT_EQ(Rgb(2, 2), 0u) << "nothing drawn there";
  // The checker square covers x -12..-6, y 3..9: its texels are the checker's two colours.
  const std::uint32_t texel = Rgb(12, 7);
  EXPECT_TRUE(texel == 0xF08A24u || texel == 0x1A2A6Cu) << std::hex << texel;
}

TEST_F(ScenePixelTest, TransparentNodesBlendOverOpaqueOnesAfterThemWhateverTheirEffects) {
  // "scene_blend.fx" sorts before "scene_flat.fx": only the queues put the opaque square first.
  Square("scene_blend.fx", "scene_white.tga", {0, 0, 0}, 3, 0x8000FF00u, true);
  Square("scene_flat.fx", "scene_white.tga", {0, 0, 5}, 8, 0xFFFF0000u);
  Draw("transparent");
  EXPECT_TRUE(Near(Rgb(32, 24), 0x7F8000u)) << std::hex << Rgb(32, 24);
  EXPECT_EQ(Rgb(32, 14), 0xFF0000u) << "the opaque square alone";
  ASSERT_EQ(Graphics.GetDrawRanges(false).size(), 0u) << "the ranges last until the frame is drawn";
}

TEST_F(ScenePixelTest, NearerGeometryHidesFartherGeometryWhateverTheOrder) {
  Square("scene_flat.fx", "scene_white.tga", {0, 0, 0}, 3, 0xFF0000FFu);
  Square("scene_flat.fx", "scene_white.tga", {0, 0, 4}, 6, 0xFFFF0000u);
  Square("scene_flat.fx", "scene_white.tga", {0, 0, -4}, 1, 0xFF00FF00u);
  Draw("depth");
  EXPECT_EQ(Rgb(32, 24), 0x00FF00u);
  EXPECT_EQ(Rgb(32, 24 - 5), 0x0000FFu);
  EXPECT_EQ(Rgb(32, 24 - 9), 0xFF0000u);
}

TEST_F(ScenePixelTest, WindowsAndMeshesShareTheFramesDepth) {
  Square("scene_flat.fx", "scene_white.tga", {0, 0, 0}, 4, 0xFF0000FFu);
  // Windows lie at depth 1, behind every mesh: a depth-tested window is hidden where the mesh is,
  // one drawn without the depth test covers it.
  Window("scene_window.fx", "scene_white.tga", 20, 20, 24, 8, 0xFFFFFF00u, 2, 2);
  Window("test_opaque.fx", "scene_white.tga", 28, 30, 8, 8, 0xFFFF00FFu, 2, 2);
  Draw("windows");
  EXPECT_EQ(Rgb(32, 22), 0x0000FFu) << "the mesh hides the window";
  EXPECT_EQ(Rgb(21, 22), 0xFFFF00u) << "beside the mesh the window shows";
  EXPECT_EQ(Rgb(32, 33), 0xFF00FFu) << "a window over the mesh";
}

TEST_F(ScenePixelTest, TheMaterialAndTheLightsLightAMesh) {
  // Material white, ambient 0.5 (the device's default states): a light of 0.25 shining straight on
  // the square adds its 0.05 ambient and its 0.25 diffuse.
  ASSERT_EQ(Graphics.SetDirectionalLight({0, 0, 1}, {0.25f, 0.25f, 0.25f, 1}), S_OK);
  ASSERT_EQ(Graphics.AddPointLight(1, {0, 0, -100}, {1, 1, 1, 1}, 5.0f, 0.1f), S_OK);
  Square("scene_lit.fx", "scene_white.tga", {-6, 0, 0}, 3, 0xFF0000FFu);
  Draw("lit");
  EXPECT_TRUE(Near(Rgb(20, 24), 0xCCCCCCu)) << std::hex << Rgb(20, 24) << " (the vertex colour is not the material)";
  ASSERT_EQ(Graphics.DisableLight(0), S_OK);
  EXPECT_EQ(object_.Update(0.0f), S_OK);
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_TRUE(Near(Rgb(20, 24), 0x808080u)) << std::hex << Rgb(20, 24) << " (the far point light is out of range)";
}

TEST_F(ScenePixelTest, CubeTexturesAreLookedUpAlongTheReflectedEyeRayInEitherQueue) {
  // The eye looks along +z at squares facing it: the ray comes back along -z, the yellow face.
  CN3DObject* opaque = Square("scene_env.fx", "scene_sky.dds", {-6, 0, 0}, 3, 0xFFFFFFFFu);
  opaque->SetTextureType(0, 1);
  CN3DObject* transparent = Square("scene_env.fx", "scene_sky.dds", {6, 0, 0}, 3, 0xFFFFFFFFu, true);
  transparent->SetTextureType(0, 1);
  Draw("cube");
  EXPECT_EQ(Rgb(20, 24), 0xFFFF00u);
  EXPECT_EQ(Rgb(44, 24), 0xFFFF00u);
  // Turned half way round the y axis, the square sends the ray to +x: red.
  opaque->SetLocalMatrix(MatrixMultiply(MatrixRotationY(-0.7853982f), MatrixTranslation(-6, 0, 0)));
  Draw("cube-turned");
  EXPECT_EQ(Rgb(20, 24), 0xFF0000u);
}

TEST_F(ScenePixelTest, ABillboardFacesTheCameraFromAnySide) {
  auto sprite = std::make_unique<CNSprite>(3.0f, 3.0f);
  sprite->SetEffectName("scene_flat.fx");
  sprite->SetTextureName("scene_white.tga", 0);
  object_.AddObject(std::move(sprite));
  for (const Vector3& eye : {Vector3{0, 0, -10}, Vector3{10, 0, 0}, Vector3{-7, 7, 0}}) {
    LookFrom(eye);
    Draw("sprite");
    EXPECT_EQ(Rgb(32, 24), 0xFFFFFFu) << eye.x << "," << eye.y << "," << eye.z;
    EXPECT_EQ(Rgb(32, 24 - 9), 0u) << eye.x << "," << eye.y << "," << eye.z;
  }
}

TEST_F(ScenePixelTest, ParticlesWithTailsGlowOverTheScene) {
  ElapsedTime = 0;  // the system's clock starts at its construction
  Square("scene_flat.fx", "scene_white.tga", {0, 0, 3}, 24, 0xFF202040u);
  ParticleSettings s;
  s.emitDirection = {0, 6, 0};
  s.gravity = {0, -4, 0};
  s.coneAngle = 60;
  s.perSecond = 40;
  s.timeToLive = 2;
  s.scale = 0.6f;
  s.tail = 3;
  s.colour = 0xFFFFC040u;
  auto system = std::make_unique<CNParticleSystem>("sparks", s);
  system->SetEffectName("scene_glow.fx");
  system->SetTextureName("scene_dot.tga", 0);
  system->SetTransparent(true);
  system->SetBox(CNOBB({0, 0, 0, 1}, {0, 0, 0, 1}));
  object_.AddObject(std::move(system));
  object_.SetPosition({0, -6, 0});
  object_.UpdateTransform();
  // Past one time to live the system is steady: as many particles die as are born.
  for (int frame = 0; frame < 90; ++frame) {
    ElapsedTime += 1.0f / 30;
    EXPECT_EQ(object_.Update(1.0f / 30), S_OK);
    ASSERT_EQ(Graphics.Render(), S_OK);
  }
  // Steady frames of the whole scene, particles born and dying, allocate nothing.
  allocations::StartCounting();
  for (int frame = 0; frame < 30; ++frame) {
    ElapsedTime += 1.0f / 30;
    EXPECT_EQ(object_.Update(1.0f / 30), S_OK);
    EXPECT_EQ(Graphics.Render(), S_OK);
  }
  EXPECT_EQ(allocations::StopCounting(), 0u);
  Draw("particles");
  int glowing = 0;
  const std::vector<std::uint32_t> pixels = Frame();
  for (std::uint32_t p : pixels) glowing += ((p >> 16) & 255) > 0x60 ? 1 : 0;
  EXPECT_GT(glowing, 40) << "the sparks add light over the backdrop";
  EXPECT_EQ(pixels[2] & 0xFFFFFFu, 0x202040u) << "the backdrop away from the sparks";
}

TEST_F(ScenePixelTest, WhatCannotBeDrawnIsLeftOutAndTheFrameGoesOn) {
  Square("missing.fx", "scene_white.tga", {-6, 0, 0}, 3, 0xFFFF0000u);
  Square("scene_flat.fx", "scene_white.tga", {6, 0, 0}, 3, 0xFF00FF00u);
  // Behind the camera: the object's bounds are out of view, nothing is queued.
  CNGameObject behind("behind");
  MeshNodeSpec spec = GridMesh("far", 1, 2, 0xFFFFFFFFu);
  behind.CreateObject("far", spec.vertices, spec.indices, nullptr, nullptr)->SetEffectName("scene_flat.fx");
  behind.SetPosition({0, 0, -30});
  behind.UpdateTransform();
  Graphics.AddGameObject(&behind);
  EXPECT_FALSE(Graphics.HasSceneObjects());
  testing::internal::CaptureStderr();
  Draw("left-out");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Rgb(20, 24), 0u);
  EXPECT_EQ(Rgb(44, 24), 0x00FF00u);
}

TEST_F(ScenePixelTest, TextureGroupsBecomeOneRangeEachWithIndicesRebased) {
  Square("scene_flat.fx", "scene_white.tga", {-6, 0, 0}, 1, 0xFFFFFFFFu);
  Square("scene_flat.fx", "scene_white.tga", {6, 0, 0}, 1, 0xFFFFFFFFu);
  Square("scene_flat.fx", "scene_checker.tga", {0, 6, 0}, 1, 0xFFFFFFFFu);
  Square("scene_blend.fx", "scene_white.tga", {0, -6, 0}, 1, 0xFFFFFFFFu, true);
  ASSERT_EQ(object_.Update(0.0f), S_OK);
  ASSERT_EQ(Graphics.FillBuffers(), S_OK);
  const std::span<const DrawRange> opaque = Graphics.GetDrawRanges(false);
  const std::span<const DrawRange> transparent = Graphics.GetDrawRanges(true);
  ASSERT_EQ(opaque.size(), 2u);
  ASSERT_EQ(transparent.size(), 1u);
  // "scene_checker.tga" sorts before "scene_white.tga".
  EXPECT_EQ(opaque[0].vertexCount, 4u);
  EXPECT_EQ(opaque[1].firstVertex, 4u);
  EXPECT_EQ(opaque[1].vertexCount, 8u);
  EXPECT_EQ(opaque[1].indexCount, 12u);
  EXPECT_EQ(transparent[0].firstVertex, 12u) << "the transparent geometry follows the opaque";
  EXPECT_EQ(transparent[0].firstIndex, 18u);
  ASSERT_EQ(Graphics.Render(), S_OK);
}

}  // namespace
