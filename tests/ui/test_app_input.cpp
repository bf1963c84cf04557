// The input of the running game: start-up needs the bindings, and a frame turns the keyboard and
// the mouse into "keyboard" and "mouse" commands before anything reads them.
#include <filesystem>

#include "engine/core/NCommandManager.h"
#include "game/world/Game.h"
#include "tests/shell/ShellFixture.h"

namespace {
// Takes the frame's commands just before the bus ages them.
class BusSnapshot : public CNFrameObserver {
 public:
  void FrameBegin() override {}
  void BeforeAgeing() override {
    posts.clear();
    for (const char* channel : {"keyboard", "mouse"}) {
      if (std::vector<Command>* entries = CommandManager.Get(channel)) {
        for (const Command& c : *entries) posts.push_back(std::string(channel) + " " + c.command + " " + c.parameter);
      }
    }
  }
  std::vector<std::string> posts;
};

class AppInput : public GameFolderTest {
 protected:
  void TearDown() override { CNApp::FrameObserver = nullptr; }
};
}  // namespace

TEST_F(AppInput, StartupStopsWithoutTheActionBindings) {
  std::filesystem::remove(folder_.Path() / "Data" / "zevlin.act");
  CNApp app;
  testing::internal::CaptureStderr();
  EXPECT_EQ(app.Init(nullptr, "test"), E_FAIL);
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(messages.ends_with("Can't load actions\n")) << messages;
}

TEST_F(AppInput, AFramePostsTheBoundKeysAndTheMouse) {
  Game game;
  testing::internal::CaptureStderr();
  const HRESULT started = game.Init(nullptr, "Skyvarre");
  const std::string messages = testing::internal::GetCapturedStderr();
  ASSERT_EQ(started, S_OK) << messages;
  BusSnapshot snapshot;
  CNApp::FrameObserver = &snapshot;
  Inject(harness::ScriptEvent::Kind::KeyDown, "Space");
  harness::ScriptEvent move;
  move.kind = harness::ScriptEvent::Kind::MouseMove;
  move.x = 10;
  move.y = 4;
  injector_.Inject(move);
  environment_.Clock().Advance(0.02);
  ASSERT_EQ(game.Frame(), S_OK);
  EXPECT_EQ(snapshot.posts, (std::vector<std::string>{"keyboard fire down", "mouse move 15,6"}));
}
