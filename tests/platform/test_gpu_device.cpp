#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "engine/render/ScreenVertex.h"
#include "platform/system/Clock.h"
#include "tests/platform/GpuDevice.h"
#include "tools/testdata/ArgbTga.h"

namespace {

using namespace gpu;

// A quad over pixels [x, x + w) x [y, y + h) in Direct3D pixel coordinates, wound like a window
// (indices 0, 2, 1, 0, 3, 2 over top-left, top-right, bottom-right, bottom-left) unless `clockwise`.
struct Quad {
  float x, y, w, h;
  std::uint32_t colour = 0xFFFFFFFFu;
  float z = 1.0f;
  bool clockwise = false;
};

class DeviceTest : public GpuDeviceTest {
 protected:
  void SetUp() override {
    GpuDeviceTest::SetUp();
    // 64 vertices of 28 bytes, and below 96 indices of 2 bytes, make room for 16 quads, the most
    // that one Draw call may be given.
    ASSERT_EQ(device_->CreateVertexBuffer(28 * 64, kUsageDynamic, kFvfScreenVertex, Pool::Default, &vertices_), S_OK);
    ASSERT_EQ(device_->CreateIndexBuffer(2 * 96, kUsageDynamic, Format::Index16, Pool::Default, &indices_), S_OK);
  }
  void TearDown() override {
    // Buffers and texture go before the base class releases the device that made them.
    vertices_.reset();
    indices_.reset();
    texture_.reset();
    GpuDeviceTest::TearDown();
  }

  // A lockable 32-bit texture of the given B, G, R, A pixels (ARGB words), top row first.
  Texture* MakeTexture(int w, int h, std::span<const std::uint32_t> argb, Format format = Format::A8R8G8B8) {
    // The fixture owns the texture, so the returned pointer holds only until the next MakeTexture
    // or TearDown. A test that needs several textures at once must keep its own.
    EXPECT_EQ(device_->CreateTexture(w, h, format, &texture_), S_OK);
    void* bits = nullptr;
    int pitch = 0;
    EXPECT_EQ(texture_->LockRect(&bits, &pitch), S_OK);
    // One copy fills all rows, so argb must hold w * h pixels of four bytes and the rows must lie
    // w * 4 bytes apart.
    std::memcpy(bits, argb.data(), argb.size_bytes());
    EXPECT_EQ(texture_->UnlockRect(), S_OK);
    return texture_.get();
  }

  // `sceneBegun`: the caller began the scene (before its clear), else Draw begins it.
  void Draw(std::span<const Quad> quads, bool sceneBegun = false) {
    void* v = nullptr;
    void* i = nullptr;
    ASSERT_EQ(vertices_->Lock(&v), S_OK);
    ASSERT_EQ(indices_->Lock(&i), S_OK);
    auto* out = static_cast<ScreenVertex*>(v);
    auto* index = static_cast<std::uint16_t*>(i);
    for (std::size_t q = 0; q < quads.size(); ++q) {
      const Quad& s = quads[q];
      // Direct3D puts pixel centres at whole coordinates, so the edges move back by half a pixel.
      // A quad with x = 10 and w = 4 runs from 9.5 to 13.5 and covers the centres 10 to 13.
      const float l = s.x - 0.5f, r = s.x + s.w - 0.5f, t = s.y - 0.5f, b = s.y + s.h - 0.5f;
      // Texture coordinates run from 0 to 1 over the quad, so a quad as large as its texture in
      // pixels shows each texel once.
      out[q * 4 + 0] = {l, t, s.z, 1, s.colour, 0, 0};
      out[q * 4 + 1] = {r, t, s.z, 1, s.colour, 1, 0};
      out[q * 4 + 2] = {r, b, s.z, 1, s.colour, 1, 1};
      out[q * 4 + 3] = {l, b, s.z, 1, s.colour, 0, 1};
      const std::uint16_t ccw[6] = {0, 2, 1, 0, 3, 2}, cw[6] = {0, 1, 2, 0, 2, 3};
      // The indices count from the start of the buffer: quad 1 uses vertices 4 to 7 and indices 6
      // to 11. The draw calls below therefore keep a base vertex of 0 and move only the ranges.
      for (int k = 0; k < 6; ++k) index[q * 6 + k] = static_cast<std::uint16_t>((s.clockwise ? cw : ccw)[k] + q * 4);
    }
    // Unlock is given the number of bytes filled: 4 * 28 = 112 per quad here, and 6 * 2 = 12 per
    // quad for the indices.
    ASSERT_EQ(vertices_->Unlock(quads.size() * 4 * 28), S_OK);
    ASSERT_EQ(indices_->Unlock(quads.size() * 12), S_OK);
    if (!sceneBegun) {
      ASSERT_EQ(device_->BeginScene(), S_OK);
    }
    ASSERT_EQ(device_->SetFVF(kFvfScreenVertex), S_OK);
    ASSERT_EQ(device_->SetStreamSource(0, vertices_.get(), 0, 28), S_OK);
    ASSERT_EQ(device_->SetIndices(indices_.get()), S_OK);
    // One draw call per quad, in the order given, so a later quad lies over an earlier one unless
    // the depth test stops it.
    for (std::size_t q = 0; q < quads.size(); ++q) {
      ASSERT_EQ(device_->DrawIndexedTriangleList(0, static_cast<std::uint32_t>(q * 4), 4,
                                                 static_cast<std::uint32_t>(q * 6), 2),
                S_OK);
    }
    ASSERT_EQ(device_->EndScene(), S_OK);
  }

  void Clear(std::uint32_t argb) { ASSERT_EQ(device_->Clear(kClearTarget | kClearZBuffer, argb, 1.0f, 0), S_OK); }

  std::unique_ptr<VertexBuffer> vertices_;
  std::unique_ptr<IndexBuffer> indices_;
  std::unique_ptr<Texture> texture_;
};

TEST_F(DeviceTest, MakesAContextAndClearsTheTarget) {
  // Puts the GL implementation in the test log, which helps when pixels differ between machines.
  std::printf("GL renderer: %s\n", device_->RendererName());
  Clear(0xFF336699u);
  EXPECT_EQ(Pixel(0, 0), 0xFF336699u);
  EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1), 0xFF336699u);
}

TEST_F(DeviceTest, TexturedQuadCoversExactlyItsPixelsWithOneTexelEach) {
  const std::uint32_t texels[8] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu,
                                   0xFF800000u, 0xFF008000u, 0xFF000080u, 0xFF808080u};
  device_->SetTexture(0, MakeTexture(4, 2, texels));
  device_->SetRenderState(RenderState::CullMode, cull::None);
  Clear(0xFF000000u);
  const Quad quad{10, 20, 4, 2};
  Draw({&quad, 1});
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(10 + x, 20 + y), texels[y * 4 + x]) << x << "," << y;
  }
  // Pixels just outside the left, right, top and bottom edges, and one below the last column. They
  // must keep the clear colour; a quad placed half a pixel or more off would touch some of them or
  // miss texels above.
  for (auto [x, y] : {std::pair{9, 20}, {14, 20}, {10, 19}, {10, 22}, {13, 22}}) {
    EXPECT_EQ(Pixel(x, y), 0xFF000000u) << x << "," << y;
  }
}

// A texture made or refilled while a frame is drawn (a video frame, a texture loaded on first use)
// must not replace what the draws after it sample.
TEST_F(DeviceTest, ATextureMadeBetweenDrawsLeavesTheBoundTexturesAlone) {
  // Returns a texture the caller owns instead of using texture_, since three of them must be alive
  // together.
  auto solid = [this](std::uint32_t argb) {
    std::unique_ptr<Texture> texture;
    EXPECT_EQ(device_->CreateTexture(1, 1, Format::A8R8G8B8, &texture), S_OK);
    void* bits = nullptr;
    int pitch = 0;
    EXPECT_EQ(texture->LockRect(&bits, &pitch), S_OK);
    std::memcpy(bits, &argb, sizeof argb);
    EXPECT_EQ(texture->UnlockRect(), S_OK);
    return texture;
  };
  const auto blue = solid(0xFF0000FFu), red = solid(0xFFFF0000u);
  device_->SetRenderState(RenderState::CullMode, cull::None);
  Clear(0xFF000000u);
  const Quad quads[3] = {{0, 0, 4, 4}, {10, 0, 4, 4}, {20, 0, 4, 4}};
  device_->SetTexture(0, blue.get());
  Draw({&quads[0], 1});
  device_->SetTexture(0, red.get());
  Draw({&quads[1], 1});
  // Uploading to a texture in OpenGL usually means binding it first. The third draw sets no
  // texture of its own, so it must still find red bound after this one is made and filled.
  const auto green = solid(0xFF00FF00u);
  Draw({&quads[2], 1});
  EXPECT_EQ(Pixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(Pixel(11, 1), 0xFFFF0000u);
  EXPECT_EQ(Pixel(21, 1), 0xFFFF0000u) << "the texture made after the second draw is not the one sampled";
}

TEST_F(DeviceTest, DefaultCullingDropsQuadsWoundCounterClockwiseOnScreen) {
  struct Case {
    std::uint32_t cullMode;
    bool clockwise;
    bool drawn;
  };
  // The mode names the winding that is dropped: CCW keeps the clockwise quad and CW keeps the
  // other. None is tried with the winding that CCW drops.
  for (const Case c : {Case{cull::CCW, false, false}, Case{cull::CCW, true, true}, Case{cull::CW, false, true},
                       Case{cull::CW, true, false}, Case{cull::None, false, true}}) {
    device_->SetRenderState(RenderState::CullMode, c.cullMode);
    Clear(0xFF000000u);
    const Quad quad{4, 4, 8, 8, 0xFFFFFFFFu, 1.0f, c.clockwise};
    Draw({&quad, 1});
    EXPECT_EQ(Pixel(6, 6), c.drawn ? 0xFFFFFFFFu : 0xFF000000u) << c.cullMode << " " << c.clockwise;
  }
}

TEST_F(DeviceTest, TextureStagesCombineTextureDiffuseAndFactor) {
  struct Case {
    const char* what;
    // Modulate multiplies channels as fractions of 255: red 0xFF * 0x80 gives 0x80, green 0 * 0x60
    // gives 0, blue 0xFF * 0x20 gives 0x20, and alpha 0x80 * 0x40 gives 0x20. Add stops at 255, so
    // blue 0xFF + 0x20 stays 0xFF. In stage 0 there is no earlier result, so Current means the
    // diffuse colour.
    std::uint32_t colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
    std::uint32_t expected;
  };
  // Texel 0x80FF00FF (alpha 128), diffuse 0x40806020, factor 0xC0102030.
  const Case cases[] = {
      {"device default: modulate, texture alpha", top::Modulate, ta::Texture, ta::Current, top::SelectArg1,
       ta::Texture, ta::Current, 0x80800020u},
      {"alpha disabled gives the diffuse alpha", top::Modulate, ta::Texture, ta::Diffuse, top::Disable, ta::Texture,
       ta::Current, 0x40800020u},
      {"modulate both", top::Modulate, ta::Texture, ta::Diffuse, top::Modulate, ta::Texture, ta::Diffuse,
       0x20800020u},
      {"select diffuse", top::SelectArg2, ta::Texture, ta::Diffuse, top::SelectArg2, ta::Texture, ta::Diffuse,
       0x40806020u},
      {"add saturates", top::Add, ta::Texture, ta::Diffuse, top::SelectArg1, ta::Texture, ta::Current, 0x80FF60FFu},
      {"texture factor", top::SelectArg1, ta::TFactor, ta::Diffuse, top::SelectArg1, ta::TFactor, ta::Current,
       0xC0102030u},
      {"colour disabled draws the diffuse colour", top::Disable, ta::Texture, ta::Diffuse, top::SelectArg1,
       ta::Texture, ta::Current, 0x40806020u},
  };
  const std::uint32_t texel = 0x80FF00FFu;
  device_->SetTexture(0, MakeTexture(1, 1, {&texel, 1}));
  device_->SetRenderState(RenderState::CullMode, cull::None);
  device_->SetRenderState(RenderState::TextureFactor, 0xC0102030u);
  for (const Case& c : cases) {
    // All six stage states are set for every case, so nothing carries over from the case before.
    device_->SetTextureStageState(0, StageState::ColorOp, c.colorOp);
    device_->SetTextureStageState(0, StageState::ColorArg1, c.colorArg1);
    device_->SetTextureStageState(0, StageState::ColorArg2, c.colorArg2);
    device_->SetTextureStageState(0, StageState::AlphaOp, c.alphaOp);
    device_->SetTextureStageState(0, StageState::AlphaArg1, c.alphaArg1);
    device_->SetTextureStageState(0, StageState::AlphaArg2, c.alphaArg2);
    Clear(0x00000000u);
    const Quad quad{0, 0, 8, 8, 0x40806020u};
    // Blending is not enabled, so the frame receives the stage result itself and the alpha can be
    // compared too.
    Draw({&quad, 1});
    EXPECT_EQ(Pixel(3, 3), c.expected) << c.what;
  }
}

TEST_F(DeviceTest, BlendModesMixWithTheFrame) {
  struct Case {
    const char* what;
    // For "alpha blend" the source weighs 128/255 and the frame 127/255: red 255 and 64 give about
    // 160 (0xA0), green 128 and 32 about 80 (0x50), blue 0 and 16 about 8.
    std::uint32_t src, dest;
    std::uint32_t expected;
  };
  // Frame 0xFF402010 under a quad of colour 0x80FF8000 (alpha 128).
  const Case cases[] = {
      {"alpha blend", blend::SrcAlpha, blend::InvSrcAlpha, 0xBFA05008u},
      {"additive", blend::One, blend::One, 0xFFFFA010u},
      {"additive by alpha", blend::SrcAlpha, blend::One, 0xFFC06010u},
      {"opaque", blend::One, blend::Zero, 0x80FF8000u},
  };
  device_->SetRenderState(RenderState::CullMode, cull::None);
  // With no texture bound, the stage must hand on the quad's own colour: SelectArg2 takes the
  // diffuse colour, and the disabled alpha operation lets the diffuse alpha of 128 through to the
  // blender.
  device_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg2);
  device_->SetTextureStageState(0, StageState::ColorArg2, ta::Diffuse);
  device_->SetTextureStageState(0, StageState::AlphaOp, top::Disable);
  device_->SetRenderState(RenderState::AlphaBlendEnable, 1);
  for (const Case& c : cases) {
    device_->SetRenderState(RenderState::SrcBlend, c.src);
    device_->SetRenderState(RenderState::DestBlend, c.dest);
    Clear(0xFF402010u);
    const Quad quad{0, 0, 8, 8, 0x80FF8000u};
    Draw({&quad, 1});
    const std::uint32_t got = Pixel(3, 3);
    // Each channel within one step of the exact value: the blender rounds its own way.
    for (int shift : {0, 8, 16}) {
      // Shifts 0, 8 and 16 are blue, green and red; the alpha in the expected words is not
      // compared.
      const int g = (got >> shift) & 255, e = (c.expected >> shift) & 255;
      EXPECT_LE(std::abs(g - e), 1) << c.what << " channel " << shift << " got " << std::hex << got;
    }
  }
}

TEST_F(DeviceTest, AlphaTestDiscardsFragmentsThatFailTheReference) {
  const std::uint32_t texels[2] = {0x80FFFFFFu, 0x81FFFFFFu};
  device_->SetTexture(0, MakeTexture(2, 1, texels));
  device_->SetRenderState(RenderState::CullMode, cull::None);
  device_->SetRenderState(RenderState::AlphaTestEnable, 1);
  device_->SetRenderState(RenderState::AlphaRef, 0x80);
  // Greater is strict: alpha 0x80 equals the reference and is discarded, while 0x81, one step
  // above, is drawn.
  device_->SetRenderState(RenderState::AlphaFunc, cmp::Greater);
  Clear(0xFF000000u);
  const Quad quad{0, 0, 2, 1};
  Draw({&quad, 1});
  EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(Pixel(1, 0), 0x81FFFFFFu);
}

// A picture's mip levels are made only when a mip filter samples it: a 32-texel checkerboard of
// black and white drawn on 4 x 4 pixels shows its texels without a mip filter, and with one the
// level of 4 x 4 texels, every texel the average grey; the same texture goes from the first to the
// second.
TEST_F(DeviceTest, PicturesGetTheirMipLevelsWhenAMipFilterSamplesThem) {
  constexpr int kSide = 32;
  std::vector<std::uint32_t> checkerboard(kSide * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) checkerboard[y * kSide + x] = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
  }
  gpu::DecodedImage image;
  ASSERT_TRUE(gpu::DecodeImage(testdata::ArgbTga(kSide, kSide, checkerboard), &image));
  ASSERT_EQ(device_->CreateTextureFromImage(image, &texture_), S_OK);
  device_->SetTexture(0, texture_.get());
  device_->SetRenderState(RenderState::CullMode, cull::None);
  device_->SetSamplerState(0, SamplerState::MinFilter, filter::Point);
  struct Case {
    std::uint32_t mipFilter;
    bool grey;
  };
  for (const Case& c : {Case{filter::None, false}, Case{filter::Point, true}, Case{filter::Linear, true}}) {
    device_->SetSamplerState(0, SamplerState::MipFilter, c.mipFilter);
    Clear(0xFF0000FFu);
    const Quad quad{0, 0, 4, 4};
    Draw({&quad, 1});
    const int red = (Pixel(1, 1) >> 16) & 255;
    if (c.grey) {
      EXPECT_NEAR(red, 128, 2) << "mip filter " << c.mipFilter;
    } else {
      EXPECT_TRUE(red == 0 || red == 255) << red;
    }
  }
}

// A picture goes to the driver in bands of whole rows, none above a MiB, each told to the caller
// once taken, after the whole picture (read for its tiles before the driver's storage is made):
// a caller can let a mapped file's pages go band by band, and every band's texels arrive.
TEST_F(DeviceTest, PicturesGoToTheDriverInBandsTheCallerHearsOf) {
  constexpr int kSide = 1024, kRows = 600;
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(kSide) * kRows);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kSide; ++x) texels[static_cast<std::size_t>(y) * kSide + x] = 0xFF000000u | y << 10 | x;
  }
  const std::vector<std::uint8_t> file = testdata::ArgbTga(kSide, kRows, texels);
  gpu::DecodedImage image;
  ASSERT_TRUE(gpu::DecodeImageForUpload(file, &image));
  std::vector<std::span<const std::uint8_t>> told;
  ASSERT_EQ(device_->CreateTextureFromImage(image, &texture_, [&told](auto read) { told.push_back(read); }), S_OK);
  ASSERT_GE(told.size(), 4u);
  EXPECT_EQ(told[0].data(), image.pixels.data());
  EXPECT_EQ(told[0].size(), image.pixels.size());
  const std::uint8_t* next = image.pixels.data();
  for (std::size_t band = 1; band < told.size(); ++band) {
    EXPECT_EQ(told[band].data(), next) << band;
    EXPECT_LE(told[band].size(), std::size_t{1} << 20) << band;
    EXPECT_EQ(told[band].size() % (kSide * 4), 0u) << band;
    next += told[band].size();
  }
  EXPECT_EQ(next, image.pixels.data() + image.pixels.size());
  // Point sampled over the whole frame, pixel (x, y) shows texel (16x + 8, 12.5y + 6.25).
  device_->SetTexture(0, texture_.get());
  device_->SetRenderState(RenderState::CullMode, cull::None);
  Clear(0xFF000000u);
  const Quad quad{0, 0, kWidth, kHeight};
  Draw({&quad, 1});
  for (int y = 0; y < kHeight; ++y) {
    const int row = (25 * y + 12) / 2;
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(Pixel(x, y), texels[static_cast<std::size_t>(row) * kSide + 16 * x + 8]) << x << "," << y;
    }
  }
}

// A frame that asks for a depth buffer (one with 3D draws) follows Direct3D: z = 1 passes against
// the cleared depth 1, and a nearer quad hides a farther one drawn after it. Without one, as in
// every frame of windows alone, the later quad covers the earlier one.
TEST_F(DeviceTest, DepthFollowsDirect3DsLessOrEqualOnlyInFramesWithADepthBuffer) {
  // No depth state is set here, so the comparison and the depth writes are the device's defaults.
  device_->SetRenderState(RenderState::CullMode, cull::None);
  device_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg2);
  device_->SetTextureStageState(0, StageState::ColorArg2, ta::Diffuse);
  // The last two quads share their pixels: green at depth 0.25 comes first, then blue at 0.5. With
  // depth, blue fails against 0.25 and green stays; without it, blue is drawn over green.
  const Quad quads[3] = {{0, 0, 4, 4, 0xFFFF0000u, 1.0f}, {8, 0, 4, 4, 0xFF00FF00u, 0.25f},
                         {8, 0, 4, 4, 0xFF0000FFu, 0.5f}};
  for (const auto& [depthBuffer, covering] : {std::pair{true, 0xFF00FF00u}, {false, 0xFF0000FFu}}) {
    SCOPED_TRACE(depthBuffer);
    // The choice of a depth buffer is made when the scene begins, so the clear must follow to
    // reach that buffer, and Draw is told not to begin a second scene.
    ASSERT_EQ(device_->BeginScene(depthBuffer), S_OK);
    Clear(0xFF000000u);
    Draw(quads, true);
    EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(Pixel(9, 1), covering);
  }
}

TEST_F(DeviceTest, ResetRestoresTheDefaultStatesAndEndsALoss) {
  device_->SetRenderState(RenderState::CullMode, cull::None);
  device_->SetSamplerState(0, SamplerState::MinFilter, filter::Linear);
  device_->MarkLost();
  // Failing HRESULT values are negative, so a result below 0 means the call was refused. While the
  // device is lost, Clear must be refused as well.
  EXPECT_LT(device_->TestCooperativeLevel(), 0);
  EXPECT_LT(device_->Clear(kClearTarget, 0, 1.0f, 0), 0);
  // The fixture still holds its default-pool buffers here. Direct3D itself refuses a reset in that
  // situation, but this device must accept it.
  ASSERT_EQ(device_->Reset(parameters_), S_OK);
  EXPECT_EQ(device_->TestCooperativeLevel(), S_OK);
  EXPECT_EQ(device_->GetRenderState(RenderState::CullMode), cull::CCW);
  EXPECT_EQ(device_->GetSamplerState(0, SamplerState::MinFilter), filter::Point);
  // Stage 1 starts disabled, unlike stage 0, so by default only one texture stage takes part.
  EXPECT_EQ(device_->GetTextureStageState(1, StageState::ColorOp), top::Disable);
}

TEST_F(DeviceTest, SixteenBitFramesQuantiseToRgb565) {
  parameters_.backBufferFormat = Format::R5G6B5;
  parameters_.windowed = false;
  ASSERT_EQ(device_->Reset(parameters_), S_OK);
  // White must come back as 255 in every channel: the 31 steps are spread over the full range,
  // where a plain shift back would give 31 * 8 = 248.
  Clear(0xFFFFFFFFu);
  EXPECT_EQ(Pixel(0, 0), 0xFFFFFFFFu);
  Clear(0xFF0C0C0Cu);
  // 12 keeps 1 of 31 red and blue steps and 3 of 63 green steps.
  EXPECT_EQ(Pixel(0, 0), 0xFF080C08u);
}

TEST_F(DeviceTest, AdapterOffersThirtyTwoBitAndRgb565Only) {
  for (auto [format, offered] : {std::pair{Format::A8R8G8B8, true}, {Format::X8R8G8B8, true},
                                 {Format::R5G6B5, true}, {Format::X1R5G5B5, false}, {Format::A1R5G5B5, false}}) {
    EXPECT_EQ(SUCCEEDED(adapter_->CheckDeviceType(format, format, false)), offered) << static_cast<int>(format);
  }
}

// The driver's copy of a buffer grows with what the frames fill: a frame that fills more than
// every frame before it draws the vertices past what those frames held.
TEST_F(DeviceTest, AFrameFillingMoreThanTheFramesBeforeDrawsAllItFills) {
  constexpr std::size_t kQuads = 1024;  // 112 KiB of vertices
  ASSERT_EQ(device_->CreateVertexBuffer(28 * 4 * kQuads, kUsageDynamic, kFvfScreenVertex, Pool::Default, &vertices_),
            S_OK);
  ASSERT_EQ(device_->CreateIndexBuffer(12 * kQuads, kUsageDynamic, Format::Index16, Pool::Default, &indices_), S_OK);
  device_->SetRenderState(RenderState::CullMode, cull::None);
  Clear(0xFF000000u);
  const Quad small{10, 10, 4, 4, 0xFF00FF00u};
  Draw({&small, 1});
  std::vector<Quad> many(kQuads, Quad{-60, -60, 4, 4, 0xFF0000FFu});
  many.back() = Quad{20, 10, 4, 4, 0xFFFF0000u};
  Draw(many);
  EXPECT_EQ(Pixel(11, 11), 0xFF00FF00u);
  EXPECT_EQ(Pixel(21, 11), 0xFFFF0000u);
}

TEST_F(DeviceTest, DrawsOutsideTheBuffersAreRefused) {
  ASSERT_EQ(device_->BeginScene(), S_OK);
  EXPECT_EQ(device_->SetFVF(kFvfScreenVertex), S_OK);
  EXPECT_EQ(device_->SetStreamSource(0, vertices_.get(), 0, 28), S_OK);
  EXPECT_EQ(device_->SetIndices(indices_.get()), S_OK);
  // Two triangles read six indices: 92 + 6 = 98 runs past the 96 in the buffer.
  EXPECT_LT(device_->DrawIndexedTriangleList(0, 0, 4, 92, 2), 0);
  // The index range fits here, but vertices 60 to 67 run past the 64 in the buffer.
  EXPECT_LT(device_->DrawIndexedTriangleList(0, 60, 8, 0, 2), 0);
  EXPECT_EQ(device_->EndScene(), S_OK);
}

}  // namespace

namespace {

// Object vertices go through world, view and projection; row vectors, Direct3D's clip depth 0..1.
TEST_F(GpuDeviceTest, ObjectVerticesAreTransformedByWorldViewAndProjection) {
  using namespace gpu;
  struct Vertex {
    float x, y, z, nx, ny, nz;
    std::uint32_t diffuse, specular;
    float u0, v0, u1, v1;
  };
  // 24 bytes of position and normal, 8 of colours and 16 of texture coordinates. The buffer size
  // and the stride below repeat 48 as a number, so a changed struct must stop the build here.
  static_assert(sizeof(Vertex) == 48);
  std::unique_ptr<VertexBuffer> vertices;
  std::unique_ptr<IndexBuffer> indices;
  ASSERT_EQ(device_->CreateVertexBuffer(48 * 3, kUsageDynamic, kFvfObjectVertex, Pool::Default, &vertices), S_OK);
  ASSERT_EQ(device_->CreateIndexBuffer(6, kUsageDynamic, Format::Index16, Pool::Default, &indices), S_OK);
  void* v = nullptr;
  void* i = nullptr;
  ASSERT_EQ(vertices->Lock(&v), S_OK);
  // A triangle round the origin in its own space; the world matrix moves it right by half the view.
  const Vertex triangle[3] = {{-0.25f, -0.25f, 0.5f, 0, 0, 1, 0xFF00FF00u, 0, 0, 0, 0, 0},
                              {0.0f, 0.25f, 0.5f, 0, 0, 1, 0xFF00FF00u, 0, 0, 0, 0, 0},
                              {0.25f, -0.25f, 0.5f, 0, 0, 1, 0xFF00FF00u, 0, 0, 0, 0, 0}};
  std::memcpy(v, triangle, sizeof triangle);
  ASSERT_EQ(vertices->Unlock(sizeof triangle), S_OK);
  ASSERT_EQ(indices->Lock(&i), S_OK);
  const std::uint16_t order[3] = {0, 1, 2};
  std::memcpy(i, order, sizeof order);
  ASSERT_EQ(indices->Unlock(sizeof order), S_OK);
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // With row vectors the translation stands in the last row, so element 12 adds 0.5 to x. A device
  // that read the matrix transposed would not move the triangle this way.
  const float right[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1};
  device_->SetTransform(TransformType::World, right);
  // With view and projection left as identity, world positions are already clip positions, and z =
  // 0.5 lies inside the 0 to 1 depth range.
  device_->SetTransform(TransformType::View, identity);
  device_->SetTransform(TransformType::Projection, identity);
  device_->SetRenderState(RenderState::CullMode, cull::None);
  // Unlit: the vertex colour as it stands (lit without lights it would be black).
  device_->SetRenderState(RenderState::Lighting, 0);
  device_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg2);
  device_->SetTextureStageState(0, StageState::ColorArg2, ta::Diffuse);
  ASSERT_EQ(device_->Clear(kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0), S_OK);
  ASSERT_EQ(device_->BeginScene(), S_OK);
  EXPECT_EQ(device_->SetFVF(kFvfObjectVertex), S_OK);
  EXPECT_EQ(device_->SetStreamSource(0, vertices.get(), 0, 48), S_OK);
  EXPECT_EQ(device_->SetIndices(indices.get()), S_OK);
  ASSERT_EQ(device_->DrawIndexedTriangleList(0, 0, 3, 0, 1), S_OK);
  ASSERT_EQ(device_->EndScene(), S_OK);
  // The centre of the view is (32, 24); the triangle's middle lands half a view-width right of it.
  EXPECT_EQ(Pixel(48, 24), 0xFF00FF00u);
  // After the move the triangle covers clip x from 0.25 to 0.75 and y from -0.25 to 0.25, that is
  // columns 40 to 56 and rows 18 to 30. This pixel is where its middle would be without the world
  // matrix; (48, 5) lies above it.
  EXPECT_EQ(Pixel(32, 24), 0xFF000000u);
  EXPECT_EQ(Pixel(48, 5), 0xFF000000u);
}

}  // namespace

namespace {

// A clock that moves only by Advance and by the sleeps it is asked for, which it records.
class RecordingClock final : public platform::ClockSource {
 public:
  std::int64_t Counter() override { return ticks; }
  // A tick is one microsecond, which is why Milliseconds divides by 1000 and Sleep multiplies by
  // it.
  std::int64_t Frequency() override { return 1000000; }
  std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(ticks / 1000); }
  void Sleep(std::uint32_t milliseconds) override {
    sleeps.push_back(milliseconds);
    // The sleep must move the clock, or code that waits until a set time would find that no time
    // had passed.
    ticks += std::int64_t{milliseconds} * 1000;
  }
  // The test adds to this directly to let frame time pass.
  std::int64_t ticks = 0;
  std::vector<std::uint32_t> sleeps;
};

TEST_F(GpuDeviceTest, PresentsWithVsyncWaitOutARefreshWhenTheSwapDoesNot) {
  RecordingClock clock;
  // The source is set for the whole process and points at a local object, so it has to be taken
  // out again before the test returns.
  platform::SetClockSource(&clock);
  parameters_.interval = gpu::PresentInterval::One;
  ASSERT_EQ(device_->Reset(parameters_), S_OK);
  // There is no earlier present to keep a distance from, so this one must not sleep.
  ASSERT_EQ(device_->Present(), S_OK);
  clock.ticks += 4000;
  ASSERT_EQ(device_->Present(), S_OK);
  clock.ticks += 20000;  // a frame slower than the display: no wait
  ASSERT_EQ(device_->Present(), S_OK);
  device_->SetPresentInterval(gpu::PresentInterval::Immediate);
  // No time has passed since the last present, so with One this would wait; Immediate must not.
  ASSERT_EQ(device_->Present(), S_OK);
  platform::SetClockSource(nullptr);
  // Of the four presents, only the second, 4 ms after the first, may sleep.
  ASSERT_EQ(clock.sleeps.size(), 1u);
  // 60 Hz unless the display says otherwise: the rest of 16.6 ms after 4 ms.
  EXPECT_GE(clock.sleeps[0], 11u);
  EXPECT_LE(clock.sleeps[0], 13u);
}

}  // namespace
