// The audio steps of the shell and the game: start-up, the window's focus, the frame, shutdown.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/NApp.h"
#include "engine/audio/NMusic.h"
#include "engine/core/AppState.h"
#include "game/world/WorldState.h"
#include "platform/media/MusicGraph.h"
#include "tests/audio/LoopbackAudio.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"

using namespace wavtest;

namespace {

constexpr int kRate = 22050;

// Interleaved 16-bit samples of a 330 Hz sine, the same value on each channel. One second in
// stereo is 22050 frames of 4 bytes, 88200 bytes.
Bytes Tone(double seconds, unsigned channels) {
  Bytes b;
  for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
    const auto v = static_cast<std::int16_t>(9000 * std::sin(2 * M_PI * 330.0 * i / kRate));
    for (unsigned c = 0; c < channels; ++c) AppendU16(b, static_cast<std::uint16_t>(v));
  }
  return b;
}

// The shell works on the process's music player: each test starts it afresh.
void ResetMusicPlayer() {
  // Rebuilding in place keeps the global at its address, so code that refers to it stays valid,
  // and a live object is left for the destructor at exit.
  std::destroy_at(&MusicPlayer);
  std::construct_at(&MusicPlayer);
}

class WindowFocusTest : public ::testing::Test {
 protected:
  WindowFocusTest() : audio(kRate, 1) { ResetMusicPlayer(); }
  // The player is a global and outlives the fixture. Its graph goes here because the destructor
  // body runs before the members are destroyed, while the sound device is still open.
  ~WindowFocusTest() override { MusicPlayer.ReleaseGraph(); }

  std::vector<std::int16_t> Frames(int count) {
    std::vector<std::int16_t> mix;
    for (int i = 0; i < count; ++i) {
      DeltaTime = 1.0f / 60;
      MusicPlayer.Update();
      // Integer division gives 367 samples for each frame, so 60 frames mix 22020 samples, just
      // under a second.
      const auto one = audio.Render(kRate / 60);
      mix.insert(mix.end(), one.begin(), one.end());
    }
    return mix;
  }

  static void Message(WPARAM active) { CNApp::WindowProc(nullptr, WM_ACTIVATE, active, 0); }

  // The folder comes before the audio so that the working directory is set when the sound system
  // starts, and it is removed only after the sound system has been released.
  TempFolder folder;
  LoopbackAudio audio;
};

TEST_F(WindowFocusTest, LosingTheFocusPausesTheMusicAndSilencesEffectsUntilItComesBack) {
  WriteFileBytes("Data/Music/calm.wav", PcmWave(2, kRate, 16, Tone(5.0, 2)));
  WriteFileBytes("Data/Sounds/hum.wav", PcmWave(1, kRate, 16, Tone(1.0, 1)));
  CNSound* hum = SoundSystem.LoadSound("hum.wav", 0, false);
  ASSERT_EQ(MusicPlayer.PlayTrack("calm.wav", true), S_OK);
  // Half a second of frames takes the music past its fade-in of about 0.36 s before the level is
  // measured.
  Frames(30);
  EXPECT_EQ(hum->Play(0, CNSound::kPlayLooping), S_OK);
  EXPECT_GT(LoopbackAudio::Rms(Frames(10)), 1000.0);

  Message(WA_INACTIVE);
  EXPECT_TRUE(MusicPlayer.IsPaused());
  EXPECT_TRUE(hum->IsPlaying());  // silent, not paused
  // The first 512 samples, about 23 ms, are left out because the mixer ramps a source down instead
  // of cutting it. The hum loops, so it still counts as playing after its one second of samples.
  EXPECT_LT(LoopbackAudio::Rms(Frames(20), 512), 4.0);

  Message(WA_ACTIVE);
  EXPECT_TRUE(MusicPlayer.IsPlaying());
  EXPECT_FALSE(MusicPlayer.IsPaused());
  hum->Stop();
  EXPECT_GT(LoopbackAudio::Rms(Frames(10), 512), 1000.0);  // the music alone
}

TEST_F(WindowFocusTest, ActivationReplaysAFirstTrackThatEndedUnlooped) {
  WriteFileBytes("Data/Music/once.wav", PcmWave(2, kRate, 16, Tone(0.3, 2)));
  ASSERT_EQ(MusicPlayer.PlayTrack("once.wav", false), S_OK);
  // One second of frames outlasts the 0.3 s track, which then stops because it was not started as
  // a loop.
  Frames(60);
  EXPECT_FALSE(MusicPlayer.IsPlaying());
  Message(WA_INACTIVE);  // nothing playing: nothing to pause
  EXPECT_FALSE(MusicPlayer.IsPaused());
  Message(WA_ACTIVE);
  EXPECT_TRUE(MusicPlayer.IsPlaying());
  EXPECT_GT(LoopbackAudio::Rms(Frames(10)), 1000.0);
}

TEST(GameAudio, TheGameLoadsItsSoundsPlaysMusicInItsFramesAndClosesAudioBeforeTheWindow) {
  ResetMusicPlayer();
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  harness::RunOptions options;
  options.frames = 40;
  options.beforeFrame = [](int frame) {
    if (frame == 1) {
      EXPECT_EQ(MusicPlayer.PlayTrack("plinvara.mp3", true), S_OK);
      TimeScale = 0.0f;  // a frozen world does not hold the music back
    }
  };
  // Set only in the last of the 40 frames, which count from 0, so a run that ends early fails the
  // test instead of skipping the checks. A failed ASSERT in the callback leaves only the callback.
  bool checked = false;
  options.afterFrame = [&](const harness::FrameView& view) {
    if (view.frame == 0) {
      ASSERT_NE(SoundSystem.Device(), nullptr);
      for (const char* name : {"player_change.wav", "grav.wav", "grav_ball.wav"}) {
        CNSound* sound = SoundSystem.Manager()->FindSound(name);
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_NE(sound->Buffer(), nullptr) << name;
      }
      // grav.wav and grav_ball.wav twice: one instance per player.
      EXPECT_GE(SoundSystem.Manager()->Count(), 5u);
    }
    if (view.frame == 39) {
      // The frame updates the music with the real frame time: the fade-in of 0.36 s is over.
      EXPECT_TRUE(MusicPlayer.IsPlaying());
      EXPECT_FALSE(MusicPlayer.FadingIn());
      EXPECT_EQ(MusicPlayer.Fade(), 1.0f);
      checked = true;
    }
  };
  harness::RunGame(folder.Path(), options);
  // The time scale is a global, so it is put back for the tests that run later in the same
  // process.
  TimeScale = 1.0f;
  EXPECT_TRUE(checked);
  EXPECT_EQ(platform::SoundDevice::Active(), nullptr);
  EXPECT_EQ(SoundSystem.Device(), nullptr);
  EXPECT_EQ(SoundSystem.Manager(), nullptr);
  EXPECT_EQ(MusicPlayer.Graph(), nullptr);
}

}  // namespace
