#pragma once
// The screen manager and its screens over the generated layouts, fonts and texts, in a temporary
// folder without a window: frames are driven by hand (bus posts in, the manager's update, the
// bus ageing) and what each frame posted is kept for the test to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NMusic.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/NLoader.h"
#include "engine/core/StringTable.h"
#include "game/frontend/NFade.h"
#include "game/frontend/NGameInterface.h"
#include "game/world/WorldState.h"
#include "tests/support/TempFolder.h"

struct Post {
  std::string channel, command, parameter;
};

class FrontEndTest : public testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // One frame: the entries arrive, the manager runs with the world's time step, the music player
  // with the real one (as the game's frame orders them), then the bus ages. Returns what was on the watched channels before the ageing, in posting order per channel.
  std::vector<Post> Frame(const std::vector<Post>& in = {}, float dt = kFrame) {
    for (const Post& p : in) CommandManager.Post(p.channel, p.command, p.parameter, 0);
    DeltaTime = dt;
    manager_->Update(TimeScale * dt);
    MusicPlayer.Update();
    std::vector<Post> out;
    for (const char* channel : {"change_game_mode", "game_interface", "change_interface", "return_interface",
                                "exit", "input"}) {
      if (const std::vector<Command>* entries = CommandManager.Get(channel)) {
        for (const Command& c : *entries) out.push_back({channel, c.command, c.parameter});
      }
    }
    CommandManager.Update();
    return out;
  }

 protected:

  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(SKYVARRE_GAME_DATA_DIR) / "Data";
    fs::create_directories(folder_.Path() / "Data" / "Saves");
    fs::copy(data / "Interface", folder_.Path() / "Data" / "Interface", fs::copy_options::recursive);
    fs::copy(data / "zevlin.str", folder_.Path() / "Data" / "zevlin.str");
    ASSERT_EQ(CNLoader().LoadStrings(), S_OK);
    Config = ConfigRecord{};
    TimeScale = 1.0f;
    DeltaTime = kFrame;
    // The music player is process-wide: forget the track an earlier test left as current, so
    // every test hears its tracks asked for as in a fresh start.
    testing::internal::CaptureStderr();
    (void)MusicPlayer.Load("", false);
    testing::internal::GetCapturedStderr();
  }

  // Game::Init's part: the volume muted while the screens are made, then handed over.
  void StartManager() {
    const float volume = Config.SoundVolume;
    Config.SoundVolume = 0.0f;
    manager_ = std::make_unique<CNGameInterface>();
    manager_->SetSavedSoundVolume(volume);
    testing::internal::CaptureStderr();
    ASSERT_EQ(manager_->Init(), S_OK);
    initMessages_ = testing::internal::GetCapturedStderr();
  }

  // Frames until the fade layer reports the end of a fade-in and of the fade-out that follows.
  void FramesThroughFade(std::vector<Post>* seen = nullptr) {
    for (int i = 0; i < 120 && (manager_->Fade()->FadingIn || manager_->Fade()->FadingOut || manager_->Fade()->IsActive()); ++i) {
      for (const Post& p : Frame()) {
        if (seen != nullptr) seen->push_back(p);
      }
    }
  }

  // Runs the start sequence until the menus show, skipping nothing.
  void RunToMenus() {
    for (int i = 0; i < 60 * 40 && !(manager_->FrontEndState == kMenus && !manager_->Fade()->IsActive()); ++i) Frame();
    ASSERT_EQ(manager_->FrontEndState, kMenus);
  }

  static bool Has(const std::vector<Post>& posts, const std::string& channel, const std::string& command,
                  const std::string& parameter = "*") {
    for (const Post& p : posts) {
      if (p.channel == channel && p.command == command && (parameter == "*" || p.parameter == parameter)) return true;
    }
    return false;
  }

  TempFolder folder_;
  std::unique_ptr<CNGameInterface> manager_;
  std::string initMessages_;
};
