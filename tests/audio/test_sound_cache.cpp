/*
 * Checks how a level becomes a mixer volume, how the sound list keys and shares its entries, how
 * listener changes reach the device and which formats the device accepts. The cache tests work on
 * the global SoundSystem, with two small sound files written before each test. The device tests
 * build a CNAudio of their own instead, and set Config and the loopback switch before Init, which
 * depends on both. Config is global too, so the tests that need its defaults assign a new
 * ConfigRecord first.
 */
#include <gtest/gtest.h>

#include "engine/audio/NAudio.h"
#include "engine/audio/VolumeRule.h"
#include "engine/render/NGraphics.h"
#include "platform/sound/SoundBuffer.h"
#include "tests/audio/LoopbackAudio.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

using namespace wavtest;

namespace {

TEST(VolumeRule, LevelsBecomeHundredthsOfADecibelTruncatedTowardZero) {
  struct Case {
    float level;
    std::int32_t volume;
  };
  // The values fit -7000 * (1 - level)^4 with the fraction cut off: 0.5 gives -437.5 and so -437,
  // 0.25 gives -2214.8 and so -2214, and 0.9 gives -0.7 and so 0.
  for (const Case& c : {Case{1.0f, 0}, Case{0.9f, 0}, Case{0.75f, -27}, Case{0.5f, -437}, Case{0.25f, -2214},
                        Case{0.1f, -4592}, Case{0.0f, -7000}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(VolumeFromLevel(c.level), c.volume);
  }
}

class SoundCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes("Data/Sounds/a.wav", PcmWave(1, 22050, 16, Bytes(200, 1)));
    WriteFileBytes("Data/Sounds/b.wav", PcmWave(1, 22050, 16, Bytes(200, 1)));
  }
  TempFolder folder;
  LoopbackAudio audio;
};

TEST_F(SoundCacheTest, WithoutReloadANameGivesTheSameSoundAndOneEntry) {
  CNSound* first = SoundSystem.LoadSound("a.wav", 0, false);
  EXPECT_EQ(SoundSystem.LoadSound("a.wav", 0, false), first);
  EXPECT_EQ(SoundSystem.Manager()->Count(), 1u);
  EXPECT_NE(SoundSystem.LoadSound("b.wav", 0, false), first);
  EXPECT_EQ(SoundSystem.Manager()->Count(), 2u);
}

TEST_F(SoundCacheTest, ReloadAddsAnIndependentInstanceWhileFindKeepsTheFirst) {
  CNSound* first = SoundSystem.LoadSound("a.wav", 0, false);
  CNSound* second = SoundSystem.LoadSound("a.wav", 0, true);
  CNSound* third = SoundSystem.LoadSound("a.wav", 0, true);
  EXPECT_NE(second, first);
  EXPECT_NE(third, second);
  EXPECT_EQ(SoundSystem.Manager()->Count(), 3u);
  // With three entries of one name, the lookup must return the oldest, or callers without reload
  // would be handed a different sound after a reload.
  EXPECT_EQ(SoundSystem.Manager()->FindSound("a.wav"), first);
  EXPECT_EQ(SoundSystem.LoadSound("a.wav", 0, false), first);
  EXPECT_EQ(second->Play(0, CNSound::kPlayLooping), S_OK);
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_FALSE(first->IsPlaying());
}

TEST_F(SoundCacheTest, NamesAreComparedExactly) {
  CNSound* lower = SoundSystem.LoadSound("a.wav", 0, false);
  EXPECT_EQ(SoundSystem.Manager()->FindSound("A.wav"), nullptr);
  EXPECT_EQ(SoundSystem.Manager()->FindSound("a.wav "), nullptr);
  // Only the list's key depends on case: the file is found on disk in either spelling, but under
  // this one it becomes an entry of its own.
  EXPECT_NE(SoundSystem.LoadSound("A.wav", 0, false), lower);
}

TEST_F(SoundCacheTest, FilesAreFoundOnDiskWhateverTheirCase) {
  WriteFileBytes("Data/Sounds/Chime.WAV", PcmWave(1, 22050, 16, Bytes(200, 1)));
  // A file that was not found would still give a sound, but one with a null buffer, so the buffer
  // is what tells.
  EXPECT_NE(SoundSystem.LoadSound("chime.wav", 0, false)->Buffer(), nullptr);
}

TEST_F(SoundCacheTest, ApplySoundVolumeReachesEverySound) {
  std::vector<CNSound*> sounds = {SoundSystem.LoadSound("a.wav", 0, false), SoundSystem.LoadSound("a.wav", 0, true),
                                  SoundSystem.LoadSound("b.wav", 0, false)};
  struct Case {
    float level;
    std::int32_t volume;
  };
  // The closing step from -7000 back to 0 shows that each call sets the volume from the level and
  // does not add to the earlier one.
  for (const Case& c : {Case{0.5f, -437}, Case{0.0f, -7000}, Case{1.0f, 0}}) {
    SCOPED_TRACE(c.level);
    Config.SoundVolume = c.level;
    SoundSystem.ApplySoundVolume();
    for (CNSound* s : sounds) {
      std::int32_t volume = 1;
      EXPECT_EQ(s->Buffer()->GetVolume(&volume), S_OK);
      EXPECT_EQ(volume, c.volume);
    }
  }
}

TEST_F(SoundCacheTest, ReleaseDeletesEverySoundAndCanRunTwice) {
  // The sound is still looping when Release comes, and no pointer to it may be used afterwards.
  EXPECT_EQ(SoundSystem.LoadSound("a.wav", 0, false)->Play(0, CNSound::kPlayLooping), S_OK);
  SoundSystem.Release();
  EXPECT_EQ(SoundSystem.Manager(), nullptr);
  EXPECT_EQ(SoundSystem.Device(), nullptr);
  EXPECT_EQ(platform::SoundDevice::Active(), nullptr);
  SoundSystem.Release();
}

TEST_F(SoundCacheTest, ListenerOperationsChangeOnlyTheirOwnParameters) {
  SoundSystem.SetListenerFactors(2.0f, 3.0f, 0.5f);
  SoundSystem.SetListener({1, 2, 3}, {100, 100, 100});
  platform::Listener3D l = SoundSystem.ListenerParameters();
  EXPECT_EQ(l.position.x, 1);
  EXPECT_EQ(l.position.z, 3);
  EXPECT_EQ(l.front.x, -1);
  EXPECT_EQ(l.top.z, 1);
  EXPECT_EQ(l.distanceFactor, 2.0f);
  EXPECT_EQ(l.rolloffFactor, 3.0f);
  EXPECT_EQ(l.dopplerFactor, 0.5f);
  SoundSystem.SetListenerMotion({4, 5, 6}, {7, 8, 9});
  // Read back from the device, so that a change kept only in SoundSystem's own copy would fail.
  // Position and velocity are new; front and the distance factor must have survived.
  platform::Listener3D device;
  ASSERT_EQ(SoundSystem.Device()->GetListener(&device), S_OK);
  EXPECT_EQ(device.position.y, 5);
  EXPECT_EQ(device.velocity.z, 9);
  EXPECT_EQ(device.front.x, -1);
  EXPECT_EQ(device.distanceFactor, 2.0f);
  SoundSystem.SetListenerOrientation({0, 0, 1}, {0, 1, 0});
  ASSERT_EQ(SoundSystem.Device()->GetListener(&device), S_OK);
  EXPECT_EQ(device.front.z, 1);
  EXPECT_EQ(device.top.y, 1);
  EXPECT_EQ(device.position.y, 5);
}

TEST_F(SoundCacheTest, TheCameraMovesTheListenerToItsEye) {
  CNGraphics graphics;
  // Without a device the camera fails, but the listener follows it all the same.
  (void)graphics.SetCamera(CameraRecord({3, 4, -20}, {3, 4, 0}, {0, 1, 0}, 0.8f, 1.0f, 100.0f));
  const platform::Listener3D& l = SoundSystem.ListenerParameters();
  EXPECT_EQ(l.position.x, 3);
  EXPECT_EQ(l.position.z, -20);
  // The camera looks along +z, yet front.x is still -1: the listener takes the eye's position and
  // not its direction.
  EXPECT_EQ(l.front.x, -1);
}

TEST(SoundDeviceInit, ThePrimaryFormatComesFromTheSettings) {
  struct Case {
    int channels, frequency, bits;
    bool ok;
    unsigned blockAlign, bytesPerSecond;
  };
  // Block align is channels * bits / 8 and the byte rate is that times the frequency: 2 * 16 / 8 =
  // 4, and 4 * 22050 = 88200. The refused cases differ from a good one in a single value each:
  // three channels, 12 bits or 50 Hz.
  const Case cases[] = {
      {2, 22050, 8, true, 2, 44100}, {2, 22050, 16, true, 4, 88200}, {1, 44100, 16, true, 2, 88200},
      {3, 22050, 16, false, 0, 0},   {2, 22050, 12, false, 0, 0},    {2, 50, 16, false, 0, 0},
  };
  platform::SoundDevice::UseLoopback(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels * 1000000 + c.frequency * 10 + c.bits);
    Config.Channels = c.channels;
    Config.Frequency = c.frequency;
    Config.BitRate = c.bits;
    CNAudio audio;
    EXPECT_EQ(SUCCEEDED(audio.Init(nullptr)), c.ok);
    if (c.ok) {
      EXPECT_EQ(audio.Device()->PrimaryFormat().blockAlign, c.blockAlign);
      EXPECT_EQ(audio.Device()->PrimaryFormat().avgBytesPerSec, c.bytesPerSecond);
      EXPECT_EQ(audio.Device()->OutputRate(), c.frequency);
    }
  }
}

TEST_F(SoundCacheTest, TheMixerStartsInTheSettingsFormatSoOnlyAnotherFormatReplacesIt) {
  platform::SoundDevice* device = SoundSystem.Device();
  CNSound* s = SoundSystem.LoadSound("a.wav", 0, false);
  ASSERT_EQ(s->Play(0, CNSound::kPlayLooping), S_OK);
  platform::WaveFormat format = device->PrimaryFormat();
  EXPECT_EQ(device->SetPrimaryFormat(format), S_OK);
  EXPECT_TRUE(s->IsPlaying());
  format.samplesPerSec = 44100;
  format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
  EXPECT_EQ(device->SetPrimaryFormat(format), S_OK);
  // Another format replaces the mixer, so even a looping sound stops; the equal format above had
  // to leave it running.
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(device->OutputRate(), 44100);
}

TEST(SoundDeviceInit, TheOutputDeviceMixesAtTheConfiguredRate) {
  Config = ConfigRecord();
  Config.Frequency = 44100;
  platform::SoundDevice::UseLoopback(false);
  CNAudio audio;
  ASSERT_EQ(audio.Init(nullptr), S_OK);
  EXPECT_EQ(audio.Device()->OutputRate(), 44100);
}

TEST(SoundDeviceInit, WithoutAnOutputDeviceSoundsStillPlayAndEndInRealTime) {
  // No driver at all: the device renders nowhere, paced by the clock.
  setenv("ALSOFT_DRIVERS", "none-at-all", 1);
  TempFolder folder;
  WriteFileBytes("Data/Sounds/a.wav", PcmWave(1, 22050, 16, Bytes(441 * 2, 1)));
  Config = ConfigRecord();
  platform::SoundDevice::UseLoopback(false);
  CNAudio audio;
  ASSERT_EQ(audio.Init(nullptr), S_OK);
  CNSound* s = audio.LoadSound("a.wav", 0, false);
  EXPECT_EQ(s->Play(0, 0), S_OK);
  EXPECT_TRUE(s->IsPlaying());
  // The sound has 441 frames, or 20 ms at 22050 Hz. Polling for up to 200 * 5 ms, one second, lets
  // the test end early and makes a sound that never ends fail instead of hanging.
  for (int i = 0; i < 200 && s->IsPlaying(); ++i) usleep(5000);
  EXPECT_FALSE(s->IsPlaying());
}

}  // namespace
