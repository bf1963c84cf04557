/*
 * Posts sound events on the command manager's "sound_casher" channel, lets the casher read them
 * and counts how many instances of each event then play. The wave files are generated into a
 * temporary folder before the casher loads them, and the loopback device moves playback on only
 * when a test renders audio. Within a frame the casher's update runs before CommandManager.Update,
 * which ages the entries. The command manager is global, so the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/NAudio.h"
#include "engine/audio/NSound.h"
#include "engine/core/NCommandManager.h"
#include "game/world/NSoundCasher.h"
#include "platform/sound/SoundBuffer.h"
#include "tests/audio/LoopbackAudio.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kRate = 22050;

class SoundCasherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fifth of a second of sound per event.
    const wavtest::Bytes samples(kRate / 5 * 2, 7);
    // At 22050 Hz, 0.2 s is 4410 samples; two bytes each for 16 bits gives the 8820 bytes above.
    const wavtest::Bytes wave = wavtest::PcmWave(1, kRate, 16, samples);
    for (const SoundEvent& event : SoundEvents) folder.Write(std::string("Data/Sounds/") + event.file, wave);
    ASSERT_EQ(casher.Init(), S_OK);
  }
  void TearDown() override { CommandManager.Clear(); }

  // The casher's update over entries that live for this frame only, then the ageing.
  void Frame(const std::vector<std::string>& events) {
    // A time to live of 0 ends the entry at the CommandManager.Update below, so ageing before the
    // casher's update would lose the event.
    for (const std::string& e : events) CommandManager.Post("sound_casher", e, "", 0);
    EXPECT_EQ(casher.Update(0.0f), S_OK);
    CommandManager.Update();
  }
  int Playing(int event) {
    int n = 0;
    for (CNSound* s : casher.Instances(event)) n += s->IsPlaying() ? 1 : 0;
    return n;
  }
  // Gives -1 for a name that is not in SoundEvents. The tests use the result as an index without
  // checking it, so they must pass names from the table.
  static int EventIndex(const std::string& name) {
    for (int i = 0; i < CNSoundCasher::kEventCount; ++i) {
      if (name == SoundEvents[i].name) return i;
    }
    return -1;
  }

  TempFolder folder;
  LoopbackAudio audio{kRate};
  CNSoundCasher casher;
};

TEST_F(SoundCasherTest, InitLoadsTwentySeparateBuffersOfEveryEventsFile) {
  for (int event = 0; event < CNSoundCasher::kEventCount; ++event) {
    const auto& sounds = casher.Instances(event);
    ASSERT_EQ(sounds.size(), 20u);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
      ASSERT_NE(sounds[i]->Buffer(), nullptr) << SoundEvents[event].file;
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(sounds[i], sounds[j]);
    }
  }
  EXPECT_STREQ(SoundEvents[EventIndex("laser_exp2")].file, "player_laser_exp2.wav");
  EXPECT_STREQ(SoundEvents[EventIndex("enemy_laser")].file, "enemy_laser.wav");
}

TEST_F(SoundCasherTest, EachEventStartsAtMostOneInstancePerFrame) {
  struct Case {
    std::vector<std::string> posted;
    std::vector<std::pair<std::string, int>> playing;
  };
  // Repeats within a frame collapse into one start, while different events start side by side.
  // Names are case-sensitive: "Laser" starts no laser, and unknown or empty names still leave
  // Update returning S_OK.
  const std::vector<Case> cases = {
      {{"laser", "laser", "laser"}, {{"laser", 1}}},
      {{"laser", "enemy_laser"}, {{"laser", 1}, {"enemy_laser", 1}}},
      {{"Laser", "unknown", ""}, {{"laser", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posted.front());
    // No audio is rendered between cases, so the first case's laser would still be playing and the
    // second would count 2.
    casher.StopAll();
    Frame(c.posted);
    for (const auto& [name, count] : c.playing) EXPECT_EQ(Playing(EventIndex(name)), count) << name;
  }
}

TEST_F(SoundCasherTest, AnEventPostedByTheWorldStepIsPlayedExactlyOnceInTheNextFrame) {
  const int coin = EventIndex("coin");
  EXPECT_EQ(casher.Update(0.0f), S_OK);  // frame 1: the entity step runs before the world posts
  // A time to live of 1 survives the first CommandManager.Update and ends at the second, so the
  // casher sees the entry in frame 2 only.
  CommandManager.Post("sound_casher", "coin", "", 1);
  CommandManager.Update();
  EXPECT_EQ(Playing(coin), 0);
  EXPECT_EQ(casher.Update(0.0f), S_OK);  // frame 2
  CommandManager.Update();
  EXPECT_EQ(Playing(coin), 1);
  EXPECT_EQ(casher.Update(0.0f), S_OK);  // frame 3: the entry is gone
  EXPECT_EQ(Playing(coin), 1);
}

TEST_F(SoundCasherTest, WithAllInstancesBusyNothingPlaysUntilOneHasFinished) {
  const int coin = EventIndex("coin");
  // Nothing is rendered here, so no coin finishes and each frame has to take another free instance
  // until all 20 are in use.
  for (int i = 0; i < 20; ++i) Frame({"coin"});
  ASSERT_EQ(Playing(coin), 20);
  Frame({"coin"});
  EXPECT_EQ(Playing(coin), 20);

  audio.Render(kRate);  // a second of mix: every one-shot has reached its end
  ASSERT_EQ(Playing(coin), 0);
  Frame({"coin"});
  EXPECT_TRUE(casher.Instances(coin)[0]->IsPlaying());
  EXPECT_EQ(Playing(coin), 1);
}

TEST_F(SoundCasherTest, StopAllLeavesNothingPlayingAndEveryInstanceAtItsStart) {
  Frame({"laser", "bonus", "player_exp"});
  // 441 samples are 20 ms of a 200 ms sound: the play positions have left 0 and the sounds still
  // run, so the checks below depend on StopAll.
  audio.Render(kRate / 50);
  casher.StopAll();
  for (int event = 0; event < CNSoundCasher::kEventCount; ++event) {
    EXPECT_EQ(Playing(event), 0);
    for (CNSound* s : casher.Instances(event)) {
      // Starting from 1 makes the check fail if the call leaves the value unwritten.
      std::uint32_t play = 1, write = 1;
      EXPECT_EQ(s->Buffer()->GetCurrentPosition(&play, &write), S_OK);
      EXPECT_EQ(play, 0u);
    }
  }
}

TEST_F(SoundCasherTest, AChannelNeverPostedToIsANoOp) {
  EXPECT_EQ(casher.Update(0.0f), S_OK);
  for (int event = 0; event < CNSoundCasher::kEventCount; ++event) EXPECT_EQ(Playing(event), 0);
}

}  // namespace
