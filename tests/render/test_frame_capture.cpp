// The drawn frame read back during a real run, and saved as a picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Config.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NWindow.h"
#include "platform/gpu/FramePng.h"
#include "platform/gpu/ImageDecode.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tools/harness/FrameCapture.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"
#include "tools/testdata/RendererData.h"

namespace {

// The picture is written under a relative name and read back from the temporary folder, so that
// name has to resolve there while the folder object lives.
TEST(FramePng, SavesThePixelsItWasGiven) {
  TempFolder folder;
  const std::vector<std::uint32_t> argb = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80123456u, 0xFFFFFFFFu, 0xFF000000u};
  ASSERT_TRUE(gpu::SaveFramePng("frame.png", argb, 3, 2));
  const std::vector<std::uint8_t> bytes = ReadFileBytes(folder.Path() / "frame.png");
  gpu::DecodedImage image;
  ASSERT_TRUE(gpu::DecodeImage(bytes, &image));
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    // Decoded pixels are four bytes each, red first, so they are packed into 0xRRGGBB before
    // comparing. Alpha is left out: 0x80123456 is expected back as 0x123456.
    const std::uint32_t rgb = (image.pixels[i * 4] << 16) | (image.pixels[i * 4 + 1] << 8) | image.pixels[i * 4 + 2];
    EXPECT_EQ(rgb, argb[i] & 0x00FFFFFFu) << i;
  }
  // Six pixels cannot fill 4 x 2, and a folder that does not exist cannot take the file; both must
  // be reported as false.
  EXPECT_FALSE(gpu::SaveFramePng("bad.png", argb, 4, 2));
  EXPECT_FALSE(gpu::SaveFramePng("missing/folder/frame.png", argb, 3, 2));
}

TEST(FramePng, EncodesPixelsWithAlphaAndRefusesPixelsThatDoNotFit) {
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
  gpu::DecodedImage image;
  ASSERT_TRUE(gpu::DecodeImage(gpu::EncodePng(rgba, 2, 2, 4), &image));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  // Alpha counts here, and the blue pixel with alpha 0 must keep its 255, so colour may not be
  // multiplied by alpha on the way.
  EXPECT_EQ(std::vector<std::uint8_t>(image.pixels.begin(), image.pixels.end()), rgba);
  struct Refused {
    const char* what;
    std::size_t bytes;
    int width, height, channels;
  };
  // Each case breaks one rule: 2 x 2 x 4 needs 16 bytes, not 15, while 8 and 0 bytes do match
  // their sizes and leave only the channel count or the zero width to refuse.
  const Refused cases[] = {{"too few bytes", 15, 2, 2, 4}, {"two channels", 8, 2, 2, 2}, {"no width", 0, 0, 2, 4}};
  for (const Refused& c : cases) {
    EXPECT_TRUE(gpu::EncodePng(std::vector<std::uint8_t>(c.bytes, 7), c.width, c.height, c.channels).empty()) << c.what;
  }
}

// What the renderer drew, top row first: a small known window drawn in the run's own device.
TEST(FrameCapture, ARunsFramesAreCapturedAndSavedAsDrawn) {
  harness::GameFolder game(SKYVARRE_GAME_DATA_DIR);
  testdata::WriteRendererData(game.Path());
  harness::RunOptions options;
  options.frames = 3;
  int captured = 0;
  harness::Frame probed;
  gpu::DecodedImage saved;
  // Runs inside RunGame, while the renderer is still up, and leaves its results in the locals
  // above for the checks that follow. A failed ASSERT in here leaves only this callback, so the
  // sizes are checked again after the run.
  options.afterFrame = [&](const harness::FrameView& view) {
    if (!view.completed) return;
    const harness::Frame frame = harness::CaptureFrame();
    EXPECT_EQ(frame.width, Config.ScreenWidth);
    EXPECT_EQ(frame.height, Config.ScreenHeight);
    EXPECT_EQ(frame.argb.size(), static_cast<std::size_t>(frame.width) * frame.height);
    ++captured;
    if (view.frame != 1) return;
    // The queue reads a window's geometry when the frame is drawn, so this local must live until
    // Render returns.
    CNWindow probe("probe", 8, 4, 0, 0, 4, 4);
    probe.SetEffect("test_opaque.fx");
    probe.SetTexture("test_white.tga", 0);
    probe.colour = 0xFF3366CCu;
    probe.SetPosition(0, 0);
    Graphics.AddWindow(&probe);
    ASSERT_EQ(Graphics.Render(), S_OK);
    probed = harness::CaptureFrame();
    ASSERT_TRUE(harness::SaveFrame("probe.png"));
    std::ifstream in("probe.png", std::ios::binary);
    ASSERT_TRUE(gpu::DecodeImage(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {}), &saved));
  };
  harness::RunGame(game.Path(), options);
  EXPECT_EQ(captured, 3);
  ASSERT_EQ(probed.argb.size(), static_cast<std::size_t>(probed.width) * probed.height);
  ASSERT_EQ(saved.width, probed.width);
  ASSERT_EQ(saved.height, probed.height);
  struct Pixel {
    int x, y;
    std::uint32_t rgb;
  };
  // The window's quad spans width - 1 by height - 1 pixels from its corner.
  const Pixel pixels[] = {{0, 0, 0x3366CCu}, {6, 2, 0x3366CCu}, {7, 0, 0}, {0, 3, 0},
                          {probed.width - 1, probed.height - 1, 0}};
  // An 8 x 4 window covers columns 0 to 6 and rows 0 to 2: (6, 2) is its last pixel, (7, 0) and
  // (0, 3) the first ones outside. Rows stored bottom first would fail at (0, 0).
  for (const Pixel& p : pixels) {
    const std::size_t i = static_cast<std::size_t>(p.y) * probed.width + p.x;
    EXPECT_EQ(probed.argb[i] & 0x00FFFFFFu, p.rgb) << p.x << "," << p.y;
    // The same index serves both pictures because their sizes were asserted equal above.
    const std::uint32_t png = (saved.pixels[i * 4] << 16) | (saved.pixels[i * 4 + 1] << 8) | saved.pixels[i * 4 + 2];
    EXPECT_EQ(png, p.rgb) << "saved " << p.x << "," << p.y;
  }
  EXPECT_TRUE(harness::CaptureFrame().argb.empty()) << "the renderer is released when the program ends";
}

}  // namespace
