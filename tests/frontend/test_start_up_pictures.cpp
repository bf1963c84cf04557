// Start-up loads the pictures its first frame draws: the screens made behind it name theirs and
// load them when they are first drawn.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/NGraphics.h"
#include "engine/render/NTextureManager.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"

namespace {

TEST(StartUpPictures, TheFirstFrameLoadsTheSplashPictureButNotTheLoadScreensSlotFonts) {
  const harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  harness::RunOptions options;
  options.frames = 1;
  options.keepFrames = false;
  std::map<std::string, int> widths;
  options.afterFrame = [&widths](const harness::FrameView&) {
    for (const char* name : {"black.tga", "derby.tga", "derby3.tga"}) {
      widths[name] = Graphics.GetTextureManager()->GetImageInfo(name).width;
    }
  };
  harness::RunGame(folder.Path(), options);
  EXPECT_GT(widths["black.tga"], 0);
  EXPECT_EQ(widths["derby.tga"], 0);
  EXPECT_EQ(widths["derby3.tga"], 0);
}

}  // namespace
