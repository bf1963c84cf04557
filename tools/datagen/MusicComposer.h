#pragma once
// Composes and renders one looping track from a plan: a key, a tempo, a chord progression and an
// arrangement of 4-bar blocks, each naming the layers that play in it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/MusicSynth.h"

namespace datagen::music {

enum class DrumStyle { Calm, Cinematic, FourOnTheFloor, Breakbeat, HalfTime, Drive };
enum class BassStyle { Held, Eighths, Offbeat, Syncopated };

struct TrackPlan {
  const char* file;
  double bpm;
  int tonic;                  // MIDI note of the key's tonic in the bass register
  std::array<int, 7> scale;   // semitones above the tonic
  std::vector<int> chords;    // scale degree of each bar's chord, repeated
  // Layers of each 4-bar block: p pad, b bass, k kick, s snare, h hats, t toms, m melody,
  // a arpeggio, e bells, f a drum fill in the block's last bar.
  std::vector<std::string> blocks;
  DrumStyle drums;
  BassStyle bass;
  Instrument melody;
  float padBrightness;
  float melodyBrightness;
  float swing;        // 0..0.3 of a sixteenth, on the off sixteenths
  float reverb;       // 0..1
  std::uint32_t seed;
};

struct RenderedTrack {
  Stereo audio;
  std::size_t loopFrames;
};

// The whole loop, mastered: its end runs on into its start.
RenderedTrack ComposeTrack(const TrackPlan& plan, int rate);

}  // namespace datagen::music
