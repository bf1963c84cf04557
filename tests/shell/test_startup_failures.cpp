// Start-up stops at its first failing step with that step's message, and no later step runs.
#include <gtest/gtest.h>

#include <cstdio>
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
  // An earlier test of this process may have loaded the GL library already: the case runs in a
  // process of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto stopsAtTheGraphics = [] {
    // A driver that offers no OpenGL 3.3 context, as on an old machine.
    ::setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
    harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
    fs::remove(folder.Path() / "Data" / "zevlin.act");
    const std::string messages = StartupMessages(folder);
    std::fputs(messages.c_str(), stderr);
    return messages.ends_with("Can't init graphics\n") && messages.find("Can't load actions") == std::string::npos;
  };
  EXPECT_EXIT(std::_Exit(stopsAtTheGraphics() ? 0 : 1), testing::ExitedWithCode(0), "Can't init graphics");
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
