// How a frame's windows become batches, and what Render does when it cannot draw.
#include "tests/render/RendererFixture.h"

namespace {

// Checks how queued windows become draw batches, and what a frame leaves behind when it cannot be
// drawn. The tests create windows, queue them with Submit, and let FillBuffers or Render turn the
// queue into vertex and index ranges, which ExpectBatches compares with a table.
// RenderWindowsCount is shared state that holds the count of the last filled frame. The later
// tests take away the device or its buffers and then render again without that loss, so that
// anything wrongly kept would show as a count or a pixel.
struct Expected {
  std::string effect, texture;
  std::uint32_t firstVertex, firstIndex, vertexCount, indexCount;
};

// The size assertion guards the indexing below. When it fails it returns from this helper only,
// and the calling test goes on.
void ExpectBatches(const std::vector<Expected>& expected) {
  const auto batches = Graphics.GetWindowBatches();
  ASSERT_EQ(batches.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    const WindowBatch& b = batches[i];
    EXPECT_EQ(b.effect, e.effect) << i;
    EXPECT_EQ(b.texture, e.texture) << i;
    EXPECT_EQ(b.firstVertex, e.firstVertex) << i;
    EXPECT_EQ(b.firstIndex, e.firstIndex) << i;
    EXPECT_EQ(b.vertexCount, e.vertexCount) << i;
    EXPECT_EQ(b.indexCount, e.indexCount) << i;
  }
}

TEST_F(RendererTest, ConsecutiveWindowsOfOneEffectAndTextureShareABatch) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> windows;  // effect, texture
    std::vector<Expected> batches;
  };
  // A window is one quad of 4 vertices and 6 indices, so T T T gives 12 and 18, and U starts at
  // vertex 12, index 18. The last T opens a batch of its own, because only neighbours merge and
  // the drawing order must hold. The effectless window still takes up its 4 vertices and 6
  // indices, which is why the batch after it starts at 8 and 12 and does not join the first.
  const Case cases[] = {
      {"T T T U T",
       {{"a.fx", "t"}, {"a.fx", "t"}, {"a.fx", "t"}, {"a.fx", "u"}, {"a.fx", "t"}},
       {{"a.fx", "t", 0, 0, 12, 18}, {"a.fx", "u", 12, 18, 4, 6}, {"a.fx", "t", 16, 24, 4, 6}}},
      {"A B A",
       {{"a.fx", "t"}, {"b.fx", "t"}, {"a.fx", "t"}},
       {{"a.fx", "t", 0, 0, 4, 6}, {"b.fx", "t", 4, 6, 4, 6}, {"a.fx", "t", 8, 12, 4, 6}}},
      {"an effectless window is copied but not drawn",
       {{"a.fx", "t"}, {"", "t"}, {"a.fx", "t"}},
       {{"a.fx", "t", 0, 0, 4, 6}, {"a.fx", "t", 8, 12, 4, 6}}},
      {"no texture name", {{"a.fx", ""}, {"a.fx", ""}}, {{"a.fx", "", 0, 0, 8, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows_.clear();
    for (auto [effect, texture] : c.windows) {
      CNWindow* w = Window(effect, nullptr, 0, 0, 4, 4);
      // An empty name never reaches SetTexture, so the last case covers windows that were given no
      // texture at all.
      if (*texture) w->SetTexture(texture, 0);
    }
    // googletest allows one stderr capture at a time, so each must be ended before the next
    // begins. The text is dropped unread here.
    testing::internal::CaptureStderr();
    Submit();
    // The batches are read between FillBuffers and Render, since they are gone once Render has
    // returned.
    ASSERT_EQ(Graphics.FillBuffers(), S_OK);
    testing::internal::GetCapturedStderr();
    // Counts the windows copied into the buffers, not those drawn: the case with the effectless
    // window expects 3 here but only two batches.
    EXPECT_EQ(RenderWindowsCount, static_cast<int>(c.windows.size()));
    ExpectBatches(c.batches);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Graphics.Render(), S_OK);
    testing::internal::GetCapturedStderr();
  }
}

TEST_F(RendererTest, OnlyVisibleWindowsWithGeometryAreQueued) {
  Window("test_opaque.fx", "test_white.tga", 0, 0, 9, 9)->SetVisible(false);
  // Never positioned: indices without vertices.
  windows_.push_back(std::make_unique<CNWindow>("unplaced", 9, 9, 0, 0, 4, 4));
  // With an effect set, the missing vertices are the only thing that can keep this window out.
  windows_.back()->SetEffect("test_opaque.fx");
  Window("test_opaque.fx", "test_white.tga", 20, 0, 9, 9, 0xFF00FF00u);
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(RenderWindowsCount, 1);
  EXPECT_EQ(Rgb(3, 3), 0u);
  EXPECT_EQ(Rgb(23, 3), 0x00FF00u);
}

TEST_F(RendererTest, WhatDoesNotFitTheBuffersIsLeftOut) {
  // 16,385 quads: one more than 65,536 vertices hold.
  for (int i = 0; i < 16385; ++i) Window("test_opaque.fx", nullptr, i % 60, 0, 2, 2);
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  // 16,384 quads of 4 vertices fill the 65,536 exactly. The window too many is dropped whole, and
  // Render still succeeds.
  EXPECT_EQ(RenderWindowsCount, 16384);
  ASSERT_EQ(Graphics.GetWindowBatches().size(), 0u) << "the batches end with the frame";
}

TEST_F(RendererTest, ALostDeviceDrawsNothingAndForgetsTheQueues) {
  Window("test_opaque.fx", "test_white.tga", 0, 0, 9, 9);
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  ASSERT_EQ(RenderWindowsCount, 1);
  // With two windows queued, a filled frame would raise the count to 2, so a count still at 1
  // shows that the lost frame never got as far as filling.
  Window("test_opaque.fx", "test_white.tga", 20, 0, 9, 9);
  Submit();
  Graphics.GetDevice()->MarkLost();
  EXPECT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(RenderWindowsCount, 1) << "keeps the last filled frame's count";
  // The activation's reset brings the device back; nothing of the lost frame is left queued.
  Graphics.Reset();
  // Nothing was submitted since the lost frame, so a queue that had survived would give a count of
  // 2 and a white pixel here.
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(RenderWindowsCount, 0);
  EXPECT_EQ(Rgb(3, 3), 0u);
}

TEST_F(RendererTest, AFrameWithoutItsBuffersDrawsNothingAndForgetsTheQueues) {
  Window("test_opaque.fx", "test_white.tga", 0, 0, 9, 9);
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  ASSERT_EQ(Rgb(3, 3), 0xFFFFFFu);
  // As after a reset whose buffers could not be made again.
  Graphics.ReleaseBuffers();
  Submit();
  EXPECT_EQ(Graphics.Render(), S_OK);
  ASSERT_EQ(Graphics.CreateBuffers(), S_OK);
  // No Submit comes before this Render, so only a leftover of the frame without buffers could
  // paint the pixel.
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(Rgb(3, 3), 0u) << "nothing of the frame without buffers was kept";
}

TEST_F(RendererTest, AResetWhoseBuffersFailDrawsNothingUntilALaterResetMakesThem) {
  Window("test_opaque.fx", "test_white.tga", 0, 0, 9, 9);
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  const std::vector<std::uint32_t> white = Frame();
  ASSERT_EQ(Rgb(3, 3), 0xFFFFFFu);
  windows_.clear();
  // The window is now red, so any frame drawn from here on differs from the white picture kept
  // above.
  Window("test_opaque.fx", "test_white.tga", 0, 0, 9, 9, 0xFFFF0000u);

  gpu::FailNextBufferCreations(1);
  testing::internal::CaptureStderr();
  Graphics.Reset();
  const std::string messages = testing::internal::GetCapturedStderr();
  // Takes back a failure that the reset may not have used up, so that it cannot hit a later buffer
  // creation.
  gpu::FailNextBufferCreations(0);
  EXPECT_NE(messages.find("NGRAPHICS"), std::string::npos) << messages;
  EXPECT_NE(messages.find("E_OUTOFMEMORY"), std::string::npos) << messages;
  Submit();
  EXPECT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(Frame(), white) << "nothing drawn or presented without the buffers";
  // A second frame shows that Render does not make the buffers itself: they come back only with
  // the next Reset.
  Submit();
  EXPECT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(Frame(), white) << "nor in the frames after, until a reset";

  Graphics.Reset();
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(Rgb(3, 3), 0xFF0000u);
}

TEST_F(RendererTest, ReleaseIsSafeTwiceAndResetHarmlessWithoutADevice) {
  Graphics.Release();
  Graphics.Release();
  // Reset must not create a device either, which the null device below confirms.
  Graphics.Reset();
  EXPECT_EQ(Graphics.GetDevice(), nullptr);
  EXPECT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(Graphics.GetTextureManager(), nullptr);
}

TEST_F(RendererTest, InitCreatesADeviceOfTheConfiguredSizeWithTheDefaultStates) {
  gpu::Device* d = Graphics.GetDevice();
  EXPECT_EQ(d->BackBufferWidth(), kWidth);
  EXPECT_EQ(d->BackBufferHeight(), kHeight);
  EXPECT_EQ(Graphics.GetWindow(), window_);
  using namespace gpu;
  EXPECT_EQ(d->GetSamplerState(0, SamplerState::MipFilter), filter::Linear);
  EXPECT_EQ(d->GetSamplerState(0, SamplerState::AddressV), address::Clamp);
  // Sampler 0 clamps while sampler 1 still wraps, the Direct3D default, so the setup must not
  // spill over to the second stage.
  EXPECT_EQ(d->GetSamplerState(1, SamplerState::AddressU), address::Wrap);
  EXPECT_EQ(d->GetTextureStageState(0, StageState::ColorOp), top::Modulate);
  EXPECT_EQ(d->GetTextureStageState(0, StageState::AlphaOp), top::Disable);
  EXPECT_EQ(d->GetTextureStageState(0, StageState::ColorArg2), ta::Diffuse);
  EXPECT_EQ(d->GetTextureStageState(1, StageState::ColorOp), top::Disable);
  EXPECT_EQ(d->GetRenderState(RenderState::CullMode), cull::CCW);
  EXPECT_EQ(d->GetRenderState(RenderState::Ambient), 0xFF808080u);
  EXPECT_EQ(d->GetRenderState(RenderState::ZEnable), 1u);
  EXPECT_EQ(d->GetRenderState(RenderState::ZFunc), cmp::LessEqual);
  EXPECT_EQ(d->GetMaterial().power, 20.0f);
}

}  // namespace
