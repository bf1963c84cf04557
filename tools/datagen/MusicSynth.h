#pragma once
// The instruments and effects of the generated music. Notes are rendered one by one into stereo
// buses; effects run over a whole loop so the track joins its own end without a seam.
#include <cstdint>
#include <vector>

namespace datagen::music {

struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(std::size_t frames = 0) : left(frames), right(frames) {}
  std::size_t Frames() const { return left.size(); }
  void Add(const Stereo& other, float gain);
};

enum class Instrument { Pad, Bass, Lead, SquareLead, Pluck, Kick, Snare, ClosedHat, OpenHat, Tom, Bell };

struct Note {
  Instrument instrument;
  double start;     // seconds
  double length;    // seconds the key is held
  double pitch;     // MIDI note number (drums: ignored)
  float velocity;   // 0..1
  float pan;        // -1 left .. 1 right
  float brightness; // 0..1, the filter's opening
};

// Renders the note into the bus at the given sample rate; the release may run past the held length.
void RenderNote(const Note& note, int rate, std::uint32_t seed, Stereo& bus);
// How long after its held length a note of the instrument still sounds.
double ReleaseSeconds(Instrument instrument);

// Adds everything past `loopFrames` onto the start and cuts the bus to the loop.
void WrapTail(Stereo& bus, std::size_t loopFrames);
// A stereo echo of `delaySeconds` with feedback, run over the loop twice so the echoes of its end
// sound at its start.
Stereo LoopedEcho(const Stereo& bus, int rate, double delaySeconds, float feedback);
// A small room reverb, run the same way.
Stereo LoopedReverb(const Stereo& bus, int rate, float size);

}  // namespace datagen::music
