// DirectSound buffer behaviour that the game relies on, checked on the real mixer.
#include <gtest/gtest.h>

#include "engine/audio/NSound.h"
#include "platform/sound/SoundBuffer.h"
#include "tests/audio/LoopbackAudio.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

using namespace wavtest;

namespace {

// A mono 16-bit sound holding the constant value for `frames` frames.
Bytes Constant(int frames, std::int16_t value) {
  Bytes b;
  for (int i = 0; i < frames; ++i) AppendU16(b, static_cast<std::uint16_t>(value));
  return b;
}

// Writes the file afresh, then loads it with the last argument true, so each call gives a sound of
// its own even for a name already loaded. The default value of 12000 lies well above the RMS limit
// of 1000 that the tests take for audible.
CNSound* LoadConstant(const char* name, int rate, int frames, std::int16_t value = 12000) {
  WriteFileBytes(std::string("Data/Sounds/") + name, PcmWave(1, static_cast<std::uint32_t>(rate), 16, Constant(frames, value)));
  return SoundSystem.LoadSound(name, 0, true);
}

// The play cursor counts bytes, not frames: with these mono 16-bit sounds, frame 4410 is position
// 8820.
std::uint32_t Position(CNSound* sound) {
  std::uint32_t play = 0;
  EXPECT_EQ(sound->Buffer()->GetCurrentPosition(&play, nullptr), S_OK);
  return play;
}

class SoundBufferTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the audio is gone before the
  // folder whose files it loaded.
  TempFolder folder;
  LoopbackAudio audio;
};

TEST_F(SoundBufferTest, PlayOnAPlayingSoundDoesNotRestartIt) {
  CNSound* s = LoadConstant("a.wav", 22050, 22050);
  ASSERT_EQ(s->Play(0, 0), S_OK);
  audio.Render(2205);
  const std::uint32_t before = Position(s);
  EXPECT_GT(before, 0u);
  ASSERT_EQ(s->Play(0, 0), S_OK);
  // Nothing is rendered between the two readings, so the position may stay equal; a restart would
  // drop it to 0, below the earlier reading.
  EXPECT_GE(Position(s), before);
  s->Rewind();
  EXPECT_EQ(Position(s), 0u);
  EXPECT_TRUE(s->IsPlaying());
}

TEST_F(SoundBufferTest, AOneShotThatEndsStopsAtPositionZeroAndReplaysFromTheStart) {
  CNSound* s = LoadConstant("a.wav", 22050, 2000);
  ASSERT_EQ(s->Play(0, 0), S_OK);
  audio.Render(4000);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(Position(s), 0u);
  ASSERT_EQ(s->Play(0, 0), S_OK);
  EXPECT_GT(LoopbackAudio::Rms(audio.Render(1000), 200), 1000.0);
}

TEST_F(SoundBufferTest, StopKeepsThePositionAndPlayContinuesFromIt) {
  CNSound* s = LoadConstant("a.wav", 22050, 22050);
  EXPECT_EQ(s->Play(0, 0), S_OK);
  audio.Render(4410);
  s->Stop();
  const std::uint32_t stopped = Position(s);
  // 4410 frames of two bytes make 8820. The margin of 2048 bytes, or 1024 frames, lets the cursor
  // run somewhat ahead of or behind the rendered frames.
  EXPECT_NEAR(static_cast<double>(stopped), 4410.0 * 2, 2048.0);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_LT(LoopbackAudio::Rms(audio.Render(1000), 200), 4.0);
  EXPECT_EQ(Position(s), stopped);
  EXPECT_EQ(s->Play(0, 0), S_OK);
  audio.Render(441);
  EXPECT_GT(Position(s), stopped);
}

TEST_F(SoundBufferTest, LoopingKeepsPlayingPastTheEndAndPlayCanTurnItOn) {
  CNSound* looped = LoadConstant("a.wav", 22050, 1000);
  CNSound* once = LoadConstant("b.wav", 22050, 1000);
  EXPECT_EQ(looped->Play(0, CNSound::kPlayLooping), S_OK);
  EXPECT_EQ(once->Play(0, 0), S_OK);
  EXPECT_EQ(once->Play(0, CNSound::kPlayLooping), S_OK);  // already playing: only the flag changes
  audio.Render(5000);
  EXPECT_TRUE(looped->IsPlaying());
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_EQ(looped->Play(0, 0), S_OK);  // back to once: ends at its end
  // 2500 frames hold more than one whole pass of 1000, so wherever in its loop the sound stood,
  // its end comes within them.
  audio.Render(2500);
  EXPECT_FALSE(looped->IsPlaying());
}

TEST_F(SoundBufferTest, VolumeIsHundredthsOfADecibel) {
  struct Case {
    float level;
    double ratio;
  };
  // The loudness at full level is measured first and the others are divided by it, so the expected
  // ratios do not depend on the mixer's own gain.
  const double full = [&] {
    CNSound* s = LoadConstant("ref.wav", 22050, 22050);
    EXPECT_EQ(s->SetVolume(1.0f), S_OK);
    EXPECT_EQ(s->Play(0, 0), S_OK);
    const double rms = LoopbackAudio::Rms(audio.Render(2000), 500);
    s->Stop();
    return rms;
  }();
  ASSERT_GT(full, 1000.0);
  // Level 0.5 is -437 hundredths of a decibel, and 10^(-4.37 / 20) is 0.6046; level 0 is -7000,
  // and 10^(-3.5) is 0.000316. With the margin of 0.01 the last case only asks for near silence.
  for (const Case& c : {Case{0.5f, 0.6046}, Case{0.25f, 0.0778}, Case{0.0f, 0.000316}}) {
    SCOPED_TRACE(c.level);
    CNSound* s = LoadConstant("v.wav", 22050, 22050);
    ASSERT_EQ(s->SetVolume(c.level), S_OK);
    EXPECT_EQ(s->Play(0, 0), S_OK);
    EXPECT_NEAR(LoopbackAudio::Rms(audio.Render(2000), 500) / full, c.ratio, 0.01);
    s->Stop();
  }
}

TEST_F(SoundBufferTest, EffectsAreSilentButKeepPlayingWithoutTheFocus) {
  CNSound* s = LoadConstant("a.wav", 22050, 22050);
  EXPECT_EQ(s->Play(0, 0), S_OK);
  SoundSystem.Device()->SetFocus(false);
  audio.Render(1000);
  EXPECT_LT(LoopbackAudio::Rms(audio.Render(1000), 200), 4.0);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_GT(Position(s), 0u);
  SoundSystem.Device()->SetFocus(true);
  EXPECT_GT(LoopbackAudio::Rms(audio.Render(1000), 200), 1000.0);
}

TEST_F(SoundBufferTest, ASoundIsResampledFromItsOwnRate) {
  struct Case {
    int rate;
    int frames;
    int outputFrames;  // its length at the output's 22050 Hz
  };
  for (const Case& c : {Case{11025, 1103, 2205}, Case{44100, 4410, 2205}, Case{22050, 2205, 2205}}) {
    SCOPED_TRACE(c.rate);
    CNSound* s = LoadConstant("r.wav", c.rate, c.frames);
    EXPECT_EQ(s->Play(0, 0), S_OK);
    // This stops at 1905 of about 2205 output frames: 1103 frames played without resampling from
    // 11025 Hz would already have ended here. The 600 that follow bring the total to 2505, past
    // the end.
    audio.Render(c.outputFrames - 300);
    EXPECT_TRUE(s->IsPlaying());
    audio.Render(600);
    EXPECT_FALSE(s->IsPlaying());
  }
}

TEST_F(SoundBufferTest, MoreSoundsPlayingThanSourcesNeitherCrashesNorBlocksLaterSounds) {
  std::vector<CNSound*> sounds;
  // The low amplitude keeps the mix in range: 300 sounds at 40 add up to 12000, as much as one
  // sound at the default value.
  for (int i = 0; i < 300; ++i) sounds.push_back(LoadConstant("many.wav", 22050, 22050, 40));
  int playing = 0;
  for (CNSound* s : sounds) {
    s->Play(0, 0);  // past the sources some may refuse; what matters is what plays
    playing += s->IsPlaying();
  }
  EXPECT_GE(playing, 200);
  // Some sound must have been refused, or the steps below would not show that a stopped sound
  // makes room for another.
  EXPECT_LT(playing, 300);
  sounds[0]->Stop();
  CNSound* last = sounds.back();
  EXPECT_EQ(last->Play(0, 0), S_OK);
  EXPECT_TRUE(last->IsPlaying());
}

TEST_F(SoundBufferTest, ALostBufferIsRestoredRefilledAndPlayedFromItsStart) {
  CNSound* s = LoadConstant("a.wav", 22050, 22050);
  EXPECT_EQ(s->Play(0, 0), S_OK);
  audio.Render(2000);
  s->Buffer()->LoseMemory(3);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->Play(0, 0), S_OK);
  EXPECT_TRUE(s->IsPlaying());
  // 2000 frames had put the cursor near byte 4000; a position under 400 shows that the refilled
  // buffer began again instead of going on from there.
  EXPECT_LT(Position(s), 400u);
  EXPECT_GT(LoopbackAudio::Rms(audio.Render(1000), 200), 1000.0);
}

TEST_F(SoundBufferTest, ABufferThatStaysLostIsGivenUpOnInsteadOfHanging) {
  CNSound* s = LoadConstant("a.wav", 22050, 22050);
  s->Buffer()->LoseMemory(1000000);
  // Play must come back with the error after a limited number of tries; retrying until success
  // would keep the game waiting.
  EXPECT_EQ(s->Play(0, 0), DSERR_BUFFERLOST);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SoundBufferTest, InstancesOfAFileShareItsSamplesButPlayStopAndSeekOnTheirOwn) {
  CNSound* first = LoadConstant("a.wav", 22050, 22050);
  // Later instances take the first one's samples, not the file's bytes.
  WriteFileBytes("Data/Sounds/a.wav", PcmWave(1, 22050, 16, Constant(22050, 0)));
  CNSound* second = SoundSystem.LoadSound("a.wav", 0, true);
  CNSound* third = SoundSystem.LoadSound("a.wav", 0, true);
  ASSERT_EQ(first->Play(0, 0), S_OK);
  audio.Render(4000);
  EXPECT_EQ(Position(second), 0u);
  EXPECT_FALSE(second->IsPlaying());
  ASSERT_EQ(second->Play(0, 0), S_OK);
  first->Stop();
  // Only the second instance plays now. The file on disk has held zeros since it was rewritten, so
  // a loud result can come only from the first one's samples.
  EXPECT_GT(LoopbackAudio::Rms(audio.Render(1000), 200), 1000.0);
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_NEAR(static_cast<double>(Position(first)), 4000.0 * 2, 2048.0);
  EXPECT_LT(Position(second), Position(first));
  EXPECT_FALSE(third->IsPlaying());
  EXPECT_EQ(Position(third), 0u);
}

TEST_F(SoundBufferTest, LosingSharedSamplesStopsEveryInstanceAndOneRestoreServesThemAll) {
  CNSound* first = LoadConstant("a.wav", 22050, 22050);
  CNSound* second = SoundSystem.LoadSound("a.wav", 0, true);
  ASSERT_EQ(first->Play(0, CNSound::kPlayLooping), S_OK);
  audio.Render(2000);
  // The loss is caused through one instance and looked for in the other, which shows that the
  // memory is shared.
  second->Buffer()->LoseMemory(0);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(Position(first), 0u);
  std::uint32_t status = 0;
  ASSERT_EQ(first->Buffer()->GetStatus(&status), S_OK);
  EXPECT_NE(status & DSBSTATUS_BUFFERLOST, 0u);
  ASSERT_EQ(first->Play(0, 0), S_OK);
  ASSERT_EQ(second->Buffer()->GetStatus(&status), S_OK);
  EXPECT_EQ(status & DSBSTATUS_BUFFERLOST, 0u);
  ASSERT_EQ(second->Play(0, 0), S_OK);
  EXPECT_GT(LoopbackAudio::Rms(audio.Render(1000), 200), 1000.0);
}

struct SilentCase {
  const char* name;
  Bytes file;
};

TEST_F(SoundBufferTest, UnreadableFilesGiveSilentSoundsThatDoNothing) {
  Bytes adpcm = Format(2, 1, 22050, 4);
  AppendU16(adpcm, 0);
  const std::vector<SilentCase> cases = {
      {"missing", {}},
      {"not a wave", Bytes(64, 0x41)},
      {"non-PCM", Riff(Join({Chunk("fmt ", adpcm), Chunk("data", Bytes(400, 0x7F))}))},
      {"empty data", PcmWave(1, 22050, 16, {})},
      {"three channels", PcmWave(3, 22050, 16, Bytes(60, 0x7F))},
      {"rate zero", PcmWave(1, 0, 16, Bytes(60, 0x7F))},
  };
  for (const SilentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string(c.name) + ".wav";
    if (!c.file.empty()) WriteFileBytes("Data/Sounds/" + name, c.file);
    CNSound* s = SoundSystem.LoadSound(name, 0, false);
    // The caller gets a sound object even on failure, so it can play, stop or rewind it without a
    // null check; the null buffer marks the failure.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Buffer(), nullptr);
    EXPECT_EQ(s->Play(0, 0), S_OK);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->SetVolume(0.5f), S_OK);
    s->Stop();
    s->Rewind();
    EXPECT_LT(LoopbackAudio::Rms(audio.Render(500)), 4.0);
  }
}

TEST_F(SoundBufferTest, DataClaimingMoreThanTheFileHoldsPlaysWhatItHolds) {
  for (unsigned bits : {8u, 16u}) {
    SCOPED_TRACE(bits);
    // Silence is 0x80 in unsigned 8-bit samples, so 0x90 lies 16 steps above it, or 4096 on the
    // 16-bit scale; as 16-bit samples the bytes read 0x9090, far below zero. Both are loud enough
    // for the check.
    Bytes file = Riff(Join({Chunk("fmt ", Format(1, 1, 22050, bits)), Chunk("data", Bytes(2000, 0x90), 0x7FFFFFF0)}));
    WriteFileBytes("Data/Sounds/short.wav", file);
    CNSound* s = SoundSystem.LoadSound("short.wav", 0, true);
    ASSERT_NE(s->Buffer(), nullptr);
    EXPECT_EQ(s->Buffer()->Size(), 2000u);
    EXPECT_EQ(s->Play(0, 0), S_OK);
    EXPECT_GT(LoopbackAudio::Rms(audio.Render(800), 200), 1000.0);
    // The 2000 bytes are 2000 frames at 8 bits and 1000 at 16, so 2800 rendered frames pass the
    // end of both.
    audio.Render(2000);
    EXPECT_FALSE(s->IsPlaying());
  }
}

TEST_F(SoundBufferTest, A3DSoundHasNormalModeItsDistancesAndTheConfiguredVolume) {
  Config.SoundVolume = 0.5f;
  WriteFileBytes("Data/Sounds/a.wav", PcmWave(1, 22050, 16, Constant(100, 1)));
  CNSound* plain = SoundSystem.LoadSound("a.wav", 0, true);
  CNSound* spatial = SoundSystem.LoadSound("a.wav", 1, true);
  // Starts above 0, the highest volume DirectSound gives, so a call that left it unset would show.
  std::int32_t volume = 1;
  EXPECT_EQ(plain->Buffer()->GetVolume(&volume), S_OK);
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(spatial->Buffer()->GetVolume(&volume), S_OK);
  EXPECT_EQ(volume, -437);
  platform::Buffer3D p;
  ASSERT_EQ(spatial->Buffer()->Get3DParameters(&p), S_OK);
  EXPECT_EQ(p.mode, DS3DMODE_NORMAL);
  EXPECT_EQ(p.minDistance, 1.0f);
  EXPECT_EQ(p.maxDistance, 50.0f);
  EXPECT_NE(plain->Buffer()->Get3DParameters(&p), S_OK);
}

}  // namespace
