/*
 * Drives the game's application object with a stepped clock and injected window events, and checks
 * its startup, frames, entity list and shutdown. Frame tests call StartApp, queue input, step the
 * clock and run one Frame at a time, then read the process-wide DeltaTime, ElapsedTime and
 * AppActive. Frame returns S_OK to go on and E_FAIL when the game has to end. Settings are written
 * to a file in the game folder, so the tests use a temporary copy of that folder.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "platform/system/SdlWindow.h"
#include "platform/system/Window.h"
#include "tests/shell/ShellFixture.h"

namespace fs = std::filesystem;

namespace {
class AppTest : public GameFolderTest {
 protected:
  // A failed ASSERT here leaves only this function; the calling test runs on.
  void StartApp() {
    testing::internal::CaptureStderr();
    const HRESULT hr = app_.Init(nullptr, "test");
    startupMessages_ = testing::internal::GetCapturedStderr();
    ASSERT_EQ(hr, S_OK) << startupMessages_;
  }
  // The clock moves before the frame, so the frame measures exactly this many seconds since the
  // last reading.
  HRESULT StepFrame(double seconds = 0.02) {
    environment_.Clock().Advance(seconds);
    return app_.Frame();
  }
  // Typed characters arrive as commands under "interface". Get gives null for a name without a
  // list, which counts as no keys.
  std::size_t Keys() {
    const std::vector<Command>* keys = CommandManager.Get("interface");
    return keys != nullptr ? keys->size() : 0;
  }
  TestApp app_;
  std::string startupMessages_;
};

// Records its updates into a shared log and returns a fixed result.
class ScriptedEntity : public CNGameEntity {
 public:
  // The log is held by reference and must outlive each Update call.
  ScriptedEntity(int id, HRESULT result, std::vector<int>& log, int* deletions = nullptr)
      : id_(id), result_(result), log_(log), deletions_(deletions) {}
  ~ScriptedEntity() override {
    if (deletions_ != nullptr) ++*deletions_;
  }
  HRESULT Update(float) override {
    log_.push_back(id_);
    return result_;
  }

 private:
  int id_;
  HRESULT result_;
  std::vector<int>& log_;
  int* deletions_;
};
}  // namespace

TEST_F(AppTest, StartupWritesDefaultSettingsWhenThereAreNoneAndZeroesTheTimes) {
  // Values other than 0 show that startup itself resets the times.
  DeltaTime = 1.0f;
  ElapsedTime = 2.0f;
  StartApp();
  EXPECT_TRUE(fs::exists("zevlin.cfg"));
  EXPECT_EQ(DeltaTime, 0.0f);
  EXPECT_EQ(ElapsedTime, 0.0f);
  EXPECT_EQ(app_.HighResolutionTimer, 1);
  EXPECT_NE(app_.MainWindow, nullptr);
}

TEST_F(AppTest, TheClientAreaHasTheScreenSizeOfTheSettings) {
  struct Case {
    std::uint8_t fullScreen;
    Uint32 flag;
  };
  const Case cases[] = {{0, SDL_WINDOW_RESIZABLE}, {1, SDL_WINDOW_FULLSCREEN_DESKTOP}};
  for (const Case& c : cases) {
    Config.ScreenWidth = 800;
    Config.ScreenHeight = 600;
    Config.FullScreen = c.fullScreen;
    TestApp app;
    platform::CloseSystem();
    ASSERT_EQ(app.CreateAppWindow(nullptr, "Skyvarre"), S_OK);
    SDL_Window* window = platform::MainSdlWindow();
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Skyvarre");
    EXPECT_NE(SDL_GetWindowFlags(window) & c.flag, 0u) << int{c.fullScreen};
    // The size is checked for the window only: desktop full screen takes the size of the desktop,
    // not 800 x 600.
    if (c.fullScreen == 0) {
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(window, &w, &h);
      EXPECT_EQ(w, 800);
      EXPECT_EQ(h, 600);
    }
  }
}

TEST_F(AppTest, AFrameWithoutMessagesMeasuresTimeAndRunsTheExitTest) {
  StartApp();
  EXPECT_EQ(StepFrame(0.02), S_OK);
  EXPECT_FLOAT_EQ(DeltaTime, 0.02f);
  EXPECT_EQ(StepFrame(0.05), S_OK);
  EXPECT_FLOAT_EQ(DeltaTime, 0.05f);
  EXPECT_FLOAT_EQ(ElapsedTime, 0.07f);
  CommandManager.Post("exit", "", "", 0);
  EXPECT_EQ(StepFrame(), E_FAIL);
  // The ending frame still counts its own 0.02 s on top of 0.07, so time is measured even when the
  // exit test fails the frame.
  EXPECT_FLOAT_EQ(ElapsedTime, 0.09f);
}

TEST_F(AppTest, AnExitPostEndsEveryLaterFrameEvenAfterItAgedOut) {
  StartApp();
  CommandManager.Post("exit", "", "", 0);
  EXPECT_EQ(StepFrame(), E_FAIL);
  // Update drops the old post, but the name keeps its list, so Get gives an empty list and not
  // null. The next frame must end all the same.
  CommandManager.Update();
  ASSERT_NE(CommandManager.Get("exit"), nullptr);
  EXPECT_TRUE(CommandManager.Get("exit")->empty());
  EXPECT_EQ(StepFrame(), E_FAIL);
}

TEST_F(AppTest, OneMessagePerFrame) {
  StartApp();
  Type("abc");
  // Three characters are three messages, taken one per frame; the fourth frame finds none, and the
  // count stays at 3.
  const std::size_t expected[] = {1, 2, 3, 3};
  for (std::size_t count : expected) {
    EXPECT_EQ(StepFrame(), S_OK);
    EXPECT_EQ(Keys(), count);
  }
}

TEST_F(AppTest, TheActivationFrameRunsWithZeroTime) {
  StartApp();
  Window("focus-lost");
  StepFrame(0.02);
  EXPECT_EQ(AppActive, 0);
  EXPECT_FLOAT_EQ(DeltaTime, 0.02f);
  Window("focus-gained");
  // The half second away goes into ElapsedTime, 0.02 + 0.5 = 0.52, but not into DeltaTime, so
  // nothing that moves by DeltaTime jumps when the window comes back.
  StepFrame(0.5);
  EXPECT_EQ(AppActive, 1);
  EXPECT_EQ(DeltaTime, 0.0f);
  EXPECT_FLOAT_EQ(ElapsedTime, 0.52f);
  StepFrame(0.02);
  EXPECT_FLOAT_EQ(DeltaTime, 0.02f);
}

TEST_F(AppTest, ClosingTheWindowEndsTheFrameAfterTheDestroy) {
  StartApp();
  Type("a");
  // The close waits behind the character already queued, so the game ends on the third frame and
  // not on the first.
  Window("close");
  EXPECT_EQ(StepFrame(), S_OK);  // the character
  EXPECT_EQ(StepFrame(), S_OK);  // WM_DESTROY asks for WM_QUIT
  EXPECT_EQ(StepFrame(), E_FAIL);
}

namespace {
// A clock without a performance counter, its milliseconds about to wrap.
class MillisecondClock final : public platform::ClockSource {
 public:
  std::int64_t Counter() override { return 0; }
  // A frequency of 0 stands for a missing performance counter and makes startup choose the
  // millisecond clock.
  std::int64_t Frequency() override { return 0; }
  std::uint32_t Milliseconds() override { return ms; }
  void Sleep(std::uint32_t) override {}
  std::uint32_t ms = 0xFFFFFF00u;
};
}  // namespace

TEST_F(AppTest, WithoutAPerformanceCounterTheMillisecondClockTimesFramesAcrossItsWrap) {
  MillisecondClock clock;
  // Must be set before StartApp, because startup picks the timer.
  platform::SetClockSource(&clock);
  StartApp();
  EXPECT_EQ(app_.HighResolutionTimer, 0);
  // 0xFFFFFF00 + 0x200 wraps to 0x100. Unsigned 32-bit subtraction still gives 0x200, or 512 ms.
  clock.ms += 0x200;  // wraps past 2^32
  EXPECT_EQ(app_.Frame(), S_OK);
  EXPECT_FLOAT_EQ(DeltaTime, 0.512f);
  clock.ms += 16;
  EXPECT_EQ(app_.Frame(), S_OK);
  EXPECT_FLOAT_EQ(DeltaTime, 0.016f);
  // The platform layer holds the address of a local clock, so the fixture's clock goes back in
  // before that one dies.
  platform::SetClockSource(&environment_.Clock());
}

TEST_F(AppTest, EntityUpdatesStopAtTheFirstFailureAndReportIt) {
  struct Case {
    const char* name;
    std::vector<HRESULT> results;
    std::vector<int> updated;
    HRESULT returned;
  };
  const Case cases[] = {
      {"empty list", {}, {}, S_OK},
      {"all succeed, the last result counts", {S_OK, S_FALSE}, {0, 1}, S_FALSE},
      {"the failure ends the walk", {S_OK, E_INVALIDARG, S_OK}, {0, 1}, E_INVALIDARG},
  };
  for (const Case& c : cases) {
    std::vector<int> log;
    for (std::size_t i = 0; i < c.results.size(); ++i) {
      app_.Entities.push_back(std::make_unique<ScriptedEntity>(static_cast<int>(i), c.results[i], log));
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(app_.UpdateEntities(0.1f), c.returned) << c.name;
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, c.updated) << c.name;
    // The report has to start with this text exactly when the walk failed. S_FALSE is a success
    // code, so the second case must print no such report.
    EXPECT_EQ(report.find("DXError if NAPP on line ") == 0, FAILED(c.returned)) << c.name << report;
    // Deletes this case's entities while their log still exists and leaves an empty list for the
    // next case.
    app_.Shutdown();
  }
}

TEST_F(AppTest, ShutdownDeletesEachEntityOnceAndLeavesAnEmptyList) {
  std::vector<int> log;
  int deletions = 0;
  app_.Entities.push_back(std::make_unique<ScriptedEntity>(0, S_OK, log, &deletions));
  app_.Entities.push_back(std::make_unique<ScriptedEntity>(1, S_OK, log, &deletions));
  app_.Shutdown();
  // The second call must find nothing to delete, so the count stays at 2.
  app_.Shutdown();
  EXPECT_EQ(deletions, 2);
  EXPECT_TRUE(app_.Entities.empty());
  EXPECT_EQ(app_.UpdateEntities(0.1f), S_OK) << "nothing is left to update";
  EXPECT_TRUE(log.empty());
}

TEST_F(AppTest, StartupFailsOnTheFirstFailingStepWithItsMessage) {
  // Taking the class name first makes the application's own registration fail, which stops startup
  // at the window step.
  WNDCLASS taken;
  taken.lpfnWndProc = &CNApp::WindowProc;
  taken.lpszClassName = "ZevlinWindowClass";
  ASSERT_TRUE(platform::RegisterClass(taken));
  testing::internal::CaptureStderr();
  EXPECT_EQ(app_.Init(nullptr, "test"), E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't create window\n");
  EXPECT_EQ(app_.MainWindow, nullptr);
}

TEST(AppLifetime, TheDestructorSavesTheSettingsEvenAfterAFailedStartup) {
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  // Without the strings file startup fails, though the object still has settings to save.
  fs::remove(folder.Path() / "Data" / "zevlin.str");
  harness::RunEnvironment environment(folder.Path());
  {
    CNApp app;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Init(nullptr, "test"), E_FAIL);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Can't load strings\n"), std::string::npos);
    // Removes any settings file written so far, so the one read below can come only from the
    // destructor.
    fs::remove("zevlin.cfg");
    // Changed after the failed startup: the destructor must save the values as they stand at that
    // moment.
    Config.ScreenWidth = 800;
  }
  // The inner block has ended, so the destructor has already run and the file is complete.
  std::ifstream saved("zevlin.cfg");
  std::string first;
  std::getline(saved, first);
  EXPECT_EQ(first, "ScreenWidth 800");
}
