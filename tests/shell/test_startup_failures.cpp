// Start-up stops at its first failing step with that step's message, and no later step runs.
// Each case is its own process: the GL library reads its environment when it first loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/NApp.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/RunEnvironment.h"

namespace {
namespace fs = std::filesystem;

std::string StartupMessages(const harness::GameFolder& folder) {
  harness::RunEnvironment environment(folder.Path());
  CNApp app;
  testing::internal::CaptureStderr();
  EXPECT_EQ(app.Init(nullptr, "test"), E_FAIL);
  return testing::internal::GetCapturedStderr();
}

TEST(StartupFailure, NoUsableGraphicsContextStopsBeforeTheBindingsAreRead) {
  // A driver that offers no OpenGL 3.3 context, as on an old machine.
  ::setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  fs::remove(folder.Path() / "Data" / "zevlin.act");
  const std::string messages = StartupMessages(folder);
  EXPECT_TRUE(messages.ends_with("Can't init graphics\n")) << messages;
  EXPECT_EQ(messages.find("Can't load actions"), std::string::npos) << messages;
}

TEST(StartupFailure, MissingBindingsStopBeforeTheStringsAreRead) {
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  fs::remove(folder.Path() / "Data" / "zevlin.act");
  fs::remove(folder.Path() / "Data" / "zevlin.str");
  const std::string messages = StartupMessages(folder);
  EXPECT_TRUE(messages.ends_with("Can't load actions\n")) << messages;
  EXPECT_EQ(messages.find("Can't load strings"), std::string::npos) << messages;
}
}  // namespace
