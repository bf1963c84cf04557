// What the frame queue holds between a window's submission and Render: the names as they were at
// submission, the geometry as it is when the frame is drawn, and nothing of a window that went.
#include "tests/render/RendererFixture.h"

namespace {

TEST_F(RendererTest, ASubmittedWindowKeepsItsNamesOfSubmissionTime) {
  CNWindow* w = Window("test_opaque.fx", "test_white.tga", 0, 0, 9, 9);
  Submit();
  // The texture list grows well past its capacity and the effect changes after submission.
  w->SetTexture("test_grid.tga", 0);
  for (int k = 1; k < 64; ++k) w->SetTexture("test_other_" + std::to_string(k) + ".tga", k);
  w->PushEffect("test_blend.fx");
  ASSERT_EQ(Graphics.FillBuffers(), S_OK);
  const auto batches = Graphics.GetWindowBatches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].effect, "test_opaque.fx");
  EXPECT_EQ(batches[0].texture, "test_white.tga");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Graphics.Render(), S_OK);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Rgb(3, 3), 0xFFFFFFu) << "drawn white and opaque, as submitted";
}

TEST_F(RendererTest, ASubmittedWindowIsDrawnWhereItIsWhenTheFrameIsDrawn) {
  CNWindow* w = Window("test_opaque.fx", "test_white.tga", 0, 0, 9, 9);
  Submit();
  w->SetPosition(20, 0);
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(Rgb(3, 3), 0u);
  EXPECT_EQ(Rgb(23, 3), 0xFFFFFFu);
}

TEST_F(RendererTest, AWindowDestroyedBeforeRenderLeavesTheQueue) {
  Window("test_opaque.fx", "test_white.tga", 0, 0, 9, 9, 0xFF00FF00u);
  Window("test_opaque.fx", "test_white.tga", 20, 0, 9, 9);
  Window("test_opaque.fx", "test_white.tga", 40, 0, 9, 9, 0xFF0000FFu);
  Submit();
  Graphics.AddWindow(windows_[0].get());  // queued twice: both entries go
  windows_.erase(windows_.begin());
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(RenderWindowsCount, 2);
  EXPECT_EQ(Rgb(3, 3), 0u);
  EXPECT_EQ(Rgb(23, 3), 0xFFFFFFu);
  EXPECT_EQ(Rgb(43, 3), 0x0000FFu) << "the windows after it keep their order and place";
}

TEST_F(RendererTest, NothingIsQueuedWhileNoDeviceCouldDrawIt) {
  Graphics.Release();
  Window("test_opaque.fx", "test_white.tga", 0, 0, 9, 9);
  for (int frame = 0; frame < 3; ++frame) Submit();  // frames of updates without a renderer
  ASSERT_EQ(Graphics.Init(window_), S_OK);
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(RenderWindowsCount, 0);
  EXPECT_EQ(Rgb(3, 3), 0u);
}

}  // namespace
