// Every generated track through the music player over stepped frames, each fading into the next.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/NMusic.h"
#include "engine/core/AppState.h"
#include "platform/media/MusicGraph.h"
#include "tests/audio/LoopbackAudio.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kRate = 22050;
constexpr float kFrame = 1.0f / 60;

class GeneratedTracksTest : public ::testing::Test {
 protected:
  // The folder member is already built here, so the relative paths land in the temporary
  // directory. Only a link to the music is made, and removing the folder later deletes the link
  // and not the tracks.
  GeneratedTracksTest() : audio(kRate, 2) {
    std::filesystem::create_directories("Data");
    std::filesystem::create_directory_symlink(std::filesystem::path(SKYVARRE_GAME_DATA_DIR) / "Data" / "Music",
                                              "Data/Music");
  }

  std::vector<std::int16_t> Frames(int count) {
    std::vector<std::int16_t> all;
    for (int i = 0; i < count; ++i) {
      DeltaTime = kFrame;
      music.Update();
      const auto one = audio.Render(kRate / 60);
      all.insert(all.end(), one.begin(), one.end());
    }
    return all;
  }

  // The longest run of near silence, in seconds.
  static double LongestSilence(const std::vector<std::int16_t>& mix) {
    int longest = 0, run = 0;
    for (std::size_t i = 0; i < mix.size(); i += 2) {
      // Both channels must be near zero for a frame to count as silent, so sound on one side alone
      // ends the run.
      run = std::abs(mix[i]) < 8 && std::abs(mix[i + 1]) < 8 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return double(longest) / kRate;
  }

  // Members are destroyed in reverse: the player goes while the device is still open, and the
  // folder goes last.
  TempFolder folder;
  LoopbackAudio audio;
  CNMusic music;
};

TEST_F(GeneratedTracksTest, EachTrackFadesIntoTheNextAndIsHeard) {
  const char* tracks[] = {"plinvara.mp3", "epicwin.mp3", "dromelka.mp3", "qiv.mp3", "ry2.mp3", "oq.mp3"};
  EXPECT_EQ(music.SetVolume(0.5f), S_OK);
  for (const char* track : tracks) {
    SCOPED_TRACE(track);
    ASSERT_EQ(music.PlayTrack(track, true), S_OK);
    int frames = 0;
    // During the fade-out the old track is still the current one, so the name is checked as well
    // as the fade-in. The limit of 120 frames keeps a switch that never happens from hanging the
    // test.
    while ((music.CurrentTrack() != track || music.FadingIn()) && frames < 120) {
      Frames(1);
      ++frames;
    }
    ASSERT_EQ(music.CurrentTrack(), track);
    EXPECT_TRUE(music.IsLoaded());
    // A fade of 0.36 s takes about 22 frames at 60 per second; two fades and two spare frames
    // allow 46.
    EXPECT_LE(frames, 2 * 22 + 2);  // out and in, about 0.36 s each
    const auto mix = Frames(120);
    EXPECT_GT(LoopbackAudio::Rms(mix), 300.0);
    EXPECT_LT(LongestSilence(mix), 0.05);
  }
}

TEST_F(GeneratedTracksTest, ALoopedTrackComesBackToItsStartWithoutAGap) {
  for (const char* track : {"dromelka.mp3", "oq.mp3"}) {
    SCOPED_TRACE(track);
    CNMusic player;
    ASSERT_EQ(player.PlayTrack(track, true), S_OK);
    double length = 0;
    ASSERT_EQ(player.Graph()->GetDuration(&length), S_OK);
    // Starting one second before the end, 150 frames of about 2.5 s pass the loop point and finish
    // near 1.5 s. Without the restart the position would stay near the track's end, over a minute
    // in.
    ASSERT_EQ(player.Graph()->SetCurrentPosition(length - 1.0), S_OK);
    std::vector<std::int16_t> mix;
    for (int i = 0; i < 150; ++i) {
      DeltaTime = kFrame;
      player.Update();
      const auto one = audio.Render(kRate / 60);
      mix.insert(mix.end(), one.begin(), one.end());
    }
    double at = 0;
    EXPECT_EQ(player.Graph()->GetCurrentPosition(&at), S_OK);
    EXPECT_LT(at, 1.6);  // it came round to the start
    EXPECT_TRUE(player.IsPlaying());
    // Skips 22050 interleaved values, half a second of stereo, because the fade-in starts from
    // near silence and would count as a gap.
    EXPECT_LT(LongestSilence(std::vector<std::int16_t>(mix.begin() + 2 * kRate / 2, mix.end())), 0.05);
  }
}

}  // namespace
