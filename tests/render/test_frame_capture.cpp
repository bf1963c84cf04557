// The drawn frame read back during a real run, and saved as a picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Config.h"
#include "platform/gpu/FramePng.h"
#include "platform/gpu/ImageDecode.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tools/harness/FrameCapture.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"

namespace {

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
    const std::uint32_t rgb = (image.rgba[i * 4] << 16) | (image.rgba[i * 4 + 1] << 8) | image.rgba[i * 4 + 2];
    EXPECT_EQ(rgb, argb[i] & 0x00FFFFFFu) << i;
  }
  EXPECT_FALSE(gpu::SaveFramePng("bad.png", argb, 4, 2));
  EXPECT_FALSE(gpu::SaveFramePng("missing/folder/frame.png", argb, 3, 2));
}

TEST(FrameCapture, ARunDrawsFramesOfTheScreenSize) {
  harness::GameFolder game(SKYVARRE_GAME_DATA_DIR);
  harness::RunOptions options;
  options.frames = 3;
  int captured = 0;
  options.afterFrame = [&captured](const harness::FrameView& view) {
    if (!view.completed) return;
    const harness::Frame frame = harness::CaptureFrame();
    EXPECT_EQ(frame.width, Config.ScreenWidth);
    EXPECT_EQ(frame.height, Config.ScreenHeight);
    EXPECT_EQ(frame.argb.size(), static_cast<std::size_t>(frame.width) * frame.height);
    ++captured;
  };
  harness::RunGame(game.Path(), options);
  EXPECT_EQ(captured, 3);
  EXPECT_TRUE(harness::CaptureFrame().argb.empty()) << "the renderer is released when the program ends";
}

}  // namespace
