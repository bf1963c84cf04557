#include "engine/core/NCommandManager.h"
#include "game/world/Game.h"
#include "platform/media/FfmpegLibraries.h"
#include "tests/shell/ShellFixture.h"
#include "tools/harness/AllocationCounter.h"

TEST_F(GameFolderTest, SteadyFramesOfTheShellAndTheGameAllocateNothing) {
  Game game;
  testing::internal::CaptureStderr();
  ASSERT_EQ(game.Init(nullptr, "Skyvarre"), S_OK) << testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStderr();
  // The channels the frame reads exist from the first frames on.
  CommandManager.Post("change_game_mode", "in_game", "1", 0);
  CommandManager.Post("input", "save_coords", "", 0);
  for (int i = 0; i < 30; ++i) {
    environment_.Clock().Advance(1.0 / 60.0);
    ASSERT_EQ(game.Frame(), S_OK);
  }
  // FFmpeg's libraries load behind the first frames (their initialisers allocate): steady frames follow.
  ASSERT_TRUE(platform::LoadFfmpeg());
  allocations::StartCounting();
  for (int i = 0; i < 120; ++i) {
    environment_.Clock().Advance(1.0 / 60.0);
    EXPECT_EQ(game.Frame(), S_OK);
  }
  EXPECT_EQ(allocations::StopCounting(), 0u);
}
