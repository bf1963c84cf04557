#pragma once
// The renderer with the 3D tier's generated effects and textures and a camera at (0, 0, -10)
// looking along +z with y up (a quarter turn of view each way on a 4:3 frame).
#include "tests/render/RendererFixture.h"
#include "tools/scene3d/SceneFixture.h"

class SceneTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    WriteSceneEffects(folder_.Path());
    WriteSceneTextures(folder_.Path());
    LookFrom({0, 0, -10});
  }
  void LookFrom(const Vector3& eye, const Vector3& target = {0, 0, 0}) {
    ASSERT_EQ(Graphics.SetCamera(CameraRecord(eye, target, {0, 1, 0}, 1.5707964f, 1.0f, 100.0f)), S_OK);
  }
};
