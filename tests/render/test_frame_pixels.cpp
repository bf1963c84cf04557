// Frames drawn headless and read back: what the windows of a frame put on exactly which pixels.
#include <cstdlib>

#include "tests/render/RendererFixture.h"

namespace {

// Draws small windows into a headless frame and compares the pixels read back with values worked
// out by hand. The tests add windows, queue them with Submit, call Render and then read single
// pixels through Rgb or the whole picture through Frame. The expected colours follow from the
// texture, the vertex colour and the blending of the effect. Windows that are not meant to mix
// stand apart, so each pixel tells about one of them.
TEST_F(RendererTest, AWindowSamplesItsTexelsAtDirect3DsPixelCentres) {
  // A 3 x 3 window spans x 9.5 .. 11.5 and y 19.5 .. 21.5: pixel centres 10 and 11 sample texel
  // columns 0.75 and 2.25 of the 4 x 2 grid, rows 20 and 21 texel rows 0.75 and 2.25 (clamped).
  // Without the half pixel the quad would cover other pixels and sample other texels.
  Window("test_opaque.fx", "test_grid.tga", 10, 20, 3, 3, 0xFFFFFFFFu, 4, 2);
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(Rgb(10, 20), 0xFF0000u);
  EXPECT_EQ(Rgb(11, 20), 0x0000FFu);
  EXPECT_EQ(Rgb(10, 21), 0x800000u);
  EXPECT_EQ(Rgb(11, 21), 0x000080u);
  // One neighbour on each side stays black: a window of 3 x 3 covers just 2 x 2 pixels.
  for (auto [x, y] : {std::pair{9, 20}, {12, 20}, {10, 19}, {10, 22}}) EXPECT_EQ(Rgb(x, y), 0u) << x << "," << y;
}

TEST_F(RendererTest, VertexColourModulatesTextureColourAndAlpha) {
  Window("test_opaque.fx", "test_white.tga", 0, 0, 9, 9, 0xFF808080u);
  // Red at alpha 0x80 over the black background gives 255 * 128 / 255 = 0x80 in the red channel.
  Window("test_blend.fx", "test_white.tga", 10, 0, 9, 9, 0x80FF0000u);
  Window("test_opaque.fx", "test_grid.tga", 20, 0, 9, 9, 0xFF00FF00u, 4, 2);
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(Rgb(2, 2), 0x808080u);
  EXPECT_EQ(Rgb(12, 2), 0x800000u);
  // Texel 0 is red: times green it is black; texel 1 is green and stays green.
  EXPECT_EQ(Rgb(20, 0), 0x000000u);
  EXPECT_EQ(Rgb(21, 0), 0x00FF00u);
}

TEST_F(RendererTest, EachBlendModeOfTheEffectsMixesAsItSays) {
  struct Case {
    const char* effect;
    std::uint32_t expected;
  };
  // Half-transparent white over grey 0x40.
  const Case cases[] = {{"test_blend.fx", 0xA0A0A0u}, {"test_add.fx", 0xC0C0C0u}, {"test_opaque.fx", 0xFFFFFFu}};
  int x = 0;
  for (const Case& c : cases) {
    // An opaque grey window goes first, so that each effect has a known colour beneath it to mix
    // with.
    Window("test_opaque.fx", "test_white.tga", x, 0, 9, 9, 0xFF404040u);
    Window(c.effect, "test_half.tga", x, 0, 9, 9);
    x += 10;
  }
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  x = 0;
  // Blending gives about 255 * 0.5 + 64 * 0.5 = 160, or 0xA0. Adding gives 64 + 128 = 192, or
  // 0xC0, and the opaque effect ignores alpha and stays at 255.
  for (const Case& c : cases) {
    const std::uint32_t got = Rgb(x + 3, 3);
    // The channels are compared one by one with a tolerance of 1 for rounding. On the packed
    // value, a difference of one in red would count as 65,536.
    for (int shift : {0, 8, 16}) {
      EXPECT_LE(std::abs(int((got >> shift) & 255) - int((c.expected >> shift) & 255)), 1)
          << c.effect << std::hex << " got " << got;
    }
    x += 10;
  }
}

TEST_F(RendererTest, LaterWindowsCoverEarlierOnesAcrossBatches) {
  Window("test_opaque.fx", "test_white.tga", 0, 0, 21, 11, 0xFFFF0000u);
  Window("test_blend.fx", "test_white.tga", 5, 0, 21, 11, 0xFF00FF00u);
  // This window shares its effect and texture with the first one. If batches were gathered by
  // effect, it would be drawn before the green one, and pixel 12, which lies in all three windows,
  // would come out green.
  Window("test_opaque.fx", "test_white.tga", 10, 0, 21, 11, 0xFF0000FFu);
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(Rgb(2, 5), 0xFF0000u);
  EXPECT_EQ(Rgb(7, 5), 0x00FF00u);
  EXPECT_EQ(Rgb(12, 5), 0x0000FFu);
}

TEST_F(RendererTest, AMissingTextureDrawsTheWindowInItsVertexColour) {
  testing::internal::CaptureStderr();
  Window("test_opaque.fx", "nothing_here.tga", 0, 0, 9, 9, 0xFF123456u);
  Window("test_opaque.fx", "", 10, 0, 9, 9, 0xFF654321u);
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  testing::internal::GetCapturedStderr();
  // The colour arrives unchanged, as if multiplied by a white texture. A skipped window would
  // leave 0 here.
  EXPECT_EQ(Rgb(3, 3), 0x123456u);
  EXPECT_EQ(Rgb(13, 3), 0x654321u);
}

TEST_F(RendererTest, AnEffectThatCannotDrawSkipsOnlyItsOwnBatch) {
  // Three ways to fail are covered: this effect is well formed but declares no texture other than
  // "other", the next lacks the semicolon after None, and missing.fx is never written.
  folder_.Write("Data/Effects/notex0.fx", "texture other; technique T { pass { CullMode = None; } }");
  folder_.Write("Data/Effects/broken.fx", "technique T { pass { CullMode = None } }");
  Window("test_opaque.fx", "test_white.tga", 0, 0, 9, 9, 0xFFFF0000u);
  Window("missing.fx", "test_white.tga", 10, 0, 9, 9);
  Window("broken.fx", "test_white.tga", 20, 0, 9, 9);
  Window("notex0.fx", "test_white.tga", 30, 0, 9, 9);
  Window("test_opaque.fx", "test_white.tga", 40, 0, 9, 9, 0xFF0000FFu);
  Submit();
  testing::internal::CaptureStderr();
  ASSERT_EQ(Graphics.Render(), S_OK);
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Rgb(3, 3), 0xFF0000u);
  for (int x : {13, 23, 33}) EXPECT_EQ(Rgb(x, 3), 0u) << x;
  EXPECT_EQ(Rgb(43, 3), 0x0000FFu);
  // All five windows were copied into the buffers. The count says nothing about which of them were
  // drawn.
  EXPECT_EQ(RenderWindowsCount, 5);
  for (const char* m : {"missing.fx", "broken.fx", "notex0.fx"}) EXPECT_NE(messages.find(m), std::string::npos) << m;
}

TEST_F(RendererTest, ADeviceResetKeepsThePictureIdentical) {
  auto draw = [this] {
    Window("test_opaque.fx", "test_grid.tga", 3, 3, 30, 20, 0xFFFFFFFFu, 4, 2);
    Window("test_blend.fx", "test_half.tga", 10, 10, 30, 30, 0xFF80FF80u);
    Window("test_add.fx", "test_half.tga", 20, 5, 20, 20, 0xFFFF8000u);
    Submit();
    EXPECT_EQ(Graphics.Render(), S_OK);
    // Without this, the second call would queue the windows of the first as well and draw a
    // different picture.
    windows_.clear();
    return Frame();
  };
  const auto before = draw();
  Graphics.Reset();
  // A Direct3D reset puts sampler states back to their defaults, where addressing wraps, so
  // reading Clamp shows that the renderer has set its own states again.
  EXPECT_EQ(Graphics.GetDevice()->GetSamplerState(0, gpu::SamplerState::AddressU), gpu::address::Clamp);
  EXPECT_EQ(draw(), before);
}

TEST_F(RendererTest, AnEmptyFrameIsClearedToBlack) {
  Window("test_opaque.fx", "test_white.tga", 0, 0, 30, 30);
  Submit();
  ASSERT_EQ(Graphics.Render(), S_OK);
  ASSERT_EQ(Rgb(5, 5), 0xFFFFFFu);
  // The window still exists but was not submitted again, so this frame has an empty queue and must
  // wipe the white one.
  ASSERT_EQ(Graphics.Render(), S_OK);
  EXPECT_EQ(Frame(), std::vector<std::uint32_t>(kWidth * kHeight, 0xFF000000u));
}

}  // namespace
