// What the settings file keeps when the window closes while the front end holds the sound effects
// muted: the player's own volume, never the mute.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "game/frontend/NGameInterface.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/FileBytes.h"

namespace {
std::unique_ptr<CNScreenManager> MakeScreenManager() { return std::make_unique<CNGameInterface>(); }

struct MuteCase {
  const char* what;
  // The screen switched to after start-up; none leaves the start-up as it stands.
  std::optional<std::string> screen;
  bool outro;  // the outro is started over the menus
};
void PrintTo(const MuteCase& c, std::ostream* out) { *out << c.what; }

class GameShutdown : public GameFolderTest, public testing::WithParamInterface<MuteCase> {};

TEST_P(GameShutdown, TheSettingsFileKeepsThePlayersSoundVolume) {
  std::ofstream(folder_.Path() / "zevlin.cfg") << "SoundVolume 0.30\n";
  {
    Game game(MakeScreenManager);
    testing::internal::CaptureStderr();
    const HRESULT hr = game.Init(nullptr, "Skyvarre");
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_EQ(hr, S_OK) << messages;
    auto& manager = static_cast<CNGameInterface&>(*game.ScreenManager);
    if (GetParam().screen) manager.ChangeInterface(*GetParam().screen, "0,0");
    if (GetParam().outro) {
      manager.LeaveOpeningSequence();
      CommandManager.Post("change_interface", "final", "", 0);
      for (int i = 0; i < 120 && manager.FrontEndState != kOutro; ++i) {
        environment_.Clock().Advance(1.0 / 60.0);
        ASSERT_EQ(game.Frame(), S_OK);
      }
      ASSERT_EQ(manager.FrontEndState, kOutro);
    }
    if (GetParam().screen || GetParam().outro) {
      ASSERT_EQ(Config.SoundVolume, 0.0f);
    }
    game.Shutdown();
  }
  const std::string settings = ReadFileText(folder_.Path() / "zevlin.cfg");
  EXPECT_NE(settings.find("SoundVolume 0.30\n"), std::string::npos) << settings;
}

INSTANTIATE_TEST_SUITE_P(Mutes, GameShutdown,
                         testing::Values(MuteCase{"StartUp", std::nullopt, false},
                                         MuteCase{"Loading", "loading", false},
                                         MuteCase{"Shop", "upgrade", false}, MuteCase{"Outro", std::nullopt, true}),
                         [](const testing::TestParamInfo<MuteCase>& param) { return std::string(param.param.what); });
}  // namespace
