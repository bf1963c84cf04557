#pragma once
// The real sound system on the loopback device with short hover and click sounds in a temporary
// game folder, so tests can see which widget sound plays.
#include "engine/audio/NAudio.h"
#include "engine/audio/NSound.h"
#include "tests/audio/LoopbackAudio.h"
#include "tests/audio/WavBytes.h"
#include "tests/support/TempFolder.h"

class WidgetAudio {
 public:
  WidgetAudio() {
    const wavtest::Bytes samples(64, 0xC0);
    folder.Write("Data/Sounds/mouse_over.wav", wavtest::PcmWave(1, 22050, 8, samples));
    folder.Write("Data/Sounds/mouse_click.wav", wavtest::PcmWave(1, 22050, 8, samples));
  }
  static bool Playing(const char* file) { return SoundSystem.LoadSound(file, 0, false)->IsPlaying(); }
  // Mixes past the end of both sounds, so they stop.
  void Finish() { audio.Render(512); }

  TempFolder folder;
  LoopbackAudio audio;
};
