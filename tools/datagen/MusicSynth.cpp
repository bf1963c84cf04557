/*
 * Synthesises single notes into a stereo bus and applies the loop-wide echo and reverb. RenderNote
 * adds to whatever the bus already holds, so the notes of a layer pile up in one buffer. A bus
 * needs room beyond the loop for release tails; WrapTail then folds that excess back and fixes the
 * length. LoopedEcho and LoopedReverb take the bus length as the loop length, so they belong after
 * WrapTail. Both return only the wet signal, which Stereo::Add can mix over the dry bus.
 */
#include "tools/datagen/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/datagen/Synth.h"

namespace datagen::music {
namespace {
using namespace synth;

// Balance control rather than constant power: the centre leaves both sides at 1, and moving off
// centre only lowers the far side. A pan of 0.5 gives left 0.5 and right 1.
struct Pan {
  float left, right;
  explicit Pan(float pan) : left(1.0f - std::max(0.0f, pan)), right(1.0f + std::min(0.0f, pan)) {}
};

// Frequency ratio for a pitch offset, 1200 cents to the octave: Cents(9) is about 1.0052.
double Cents(double cents) { return std::pow(2.0, cents / 1200.0); }

// Phase accumulator for one oscillator.
struct Osc {
  double phase = 0;
  // Moves the phase on by one sample, keeps it in 0..1 and returns the step, which the Saw and
  // Square calls need beside the phase. Call it once per sample; accumulating lets the pitch
  // change mid-note without a jump in the wave.
  double Advance(double hz, int rate) {
    const double step = hz / rate;
    phase += step;
    phase -= std::floor(phase);
    return step;
  }
};

// One feedback comb with a damped loop, as in the classic room reverbs.
struct Comb {
  std::vector<float> line;
  std::size_t at = 0;
  float store = 0;
  // The line must have been given a length before the first call. The oldest sample is read before
  // its slot is overwritten, so the delay equals the line's size. `store` is a one-pole low-pass
  // in the feedback path: each trip round loses more treble, and a larger damp darkens the tail
  // faster.
  float Run(float in, float feedback, float damp) {
    const float out = line[at];
    store = out * (1 - damp) + store * damp;
    line[at] = in + store * feedback;
    at = (at + 1) % line.size();
    return out;
  }
};

struct Allpass {
  std::vector<float> line;
  std::size_t at = 0;
  float Run(float in) {
    const float delayed = line[at];
    line[at] = in + delayed * 0.5f;
    at = (at + 1) % line.size();
    return delayed - in;
  }
};
}  // namespace

// Mixes only the frames both buffers share, so a length mismatch neither grows this buffer nor
// reads past the other.
void Stereo::Add(const Stereo& other, float gain) {
  for (std::size_t i = 0; i < std::min(Frames(), other.Frames()); ++i) {
    left[i] += gain * other.left[i];
    right[i] += gain * other.right[i];
  }
}

// For the pad, bass and leads this is the envelope's release. The other instruments fade by Decay
// from their start, whatever the held length, so for them it only sets how many extra samples are
// rendered.
double ReleaseSeconds(Instrument instrument) {
  switch (instrument) {
    case Instrument::Pad: return 1.0;
    case Instrument::Bass: return 0.06;
    case Instrument::Lead:
    case Instrument::SquareLead: return 0.15;
    case Instrument::Pluck: return 0.4;
    case Instrument::Kick: return 0.45;
    case Instrument::Snare: return 0.25;
    case Instrument::ClosedHat: return 0.06;
    case Instrument::OpenHat: return 0.35;
    case Instrument::Tom: return 0.8;
    case Instrument::Bell: return 1.6;
  }
  return 0.0;
}

// The start must not be negative, as it is converted to an unsigned frame. A pad at 1.5 s held for
// 0.5 s at 44100 Hz starts at frame 66150 and covers 66150 frames, its 1 s release included.
// Frames past the end of the bus are dropped, and a note starting beyond it adds nothing.
void RenderNote(const Note& note, int rate, std::uint32_t seed, Stereo& bus) {
  const std::size_t first = static_cast<std::size_t>(note.start * rate);
  const std::size_t count = static_cast<std::size_t>((note.length + ReleaseSeconds(note.instrument)) * rate);
  const std::size_t last = std::min(bus.Frames(), first + count);
  const double hz = NoteHz(note.pitch);
  const Pan pan(note.pan);
  Noise noise(seed);
  Filter filter;
  std::array<Osc, 3> osc{};
  const float v = note.velocity;
  const double b = note.brightness;
  const double flat = Cents(-9), sharp = Cents(9), narrowFlat = Cents(-5), narrowSharp = Cents(5);
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / rate;
    float l = 0, r = 0;
    switch (note.instrument) {
      case Instrument::Pad: {
        const double s0 = osc[0].Advance(hz * flat, rate), s1 = osc[1].Advance(hz, rate),
                     s2 = osc[2].Advance(hz * sharp, rate);
        // The cutoff drifts slowly, so it is refreshed only every 16 bus frames. With brightness
        // 0.5 it moves between 1160 and 1600 Hz.
        if ((i & 15) == 0) filter.Set(500.0 + 2200.0 * b * (0.8 + 0.2 * std::sin(0.7 * t)), 0.8, rate);
        const float a = Saw(osc[0].phase, s0), c = Saw(osc[1].phase, s1), d = Saw(osc[2].phase, s2);
        filter.Run(a + c + d);
        const float e = Envelope(t, 0.35, note.length, ReleaseSeconds(note.instrument)) * 0.16f * v;
        // The detuned voices lean to opposite sides: a wide pad.
        l = e * (filter.Low() + 0.35f * (a - d));
        r = e * (filter.Low() + 0.35f * (d - a));
        break;
      }
      case Instrument::Bass: {
        const double s0 = osc[0].Advance(hz, rate), s1 = osc[1].Advance(hz * 0.5, rate);
        // The filter opens on the attack and closes towards 260 Hz as the decay runs out, giving a
        // plucked front. The square an octave below supplies the weight.
        if ((i & 7) == 0) filter.Set(120.0 + 1400.0 * b * Decay(t, 0.3) + 140.0, 1.6, rate);
        filter.Run(Saw(osc[0].phase, s0) + 0.6f * Square(osc[1].phase, s1));
        l = r = filter.Low() * Envelope(t, 0.004, note.length, ReleaseSeconds(note.instrument)) * 0.42f * v;
        break;
      }
      case Instrument::Lead:
      case Instrument::SquareLead: {
        // Vibrato stays off for the first 0.18 s, then grows over a third of a second to 1.2
        // percent, about 20 cents, so short notes keep a steady pitch.
        const double vibrato = 1.0 + 0.012 * std::min(1.0, std::max(0.0, t - 0.18) * 3.0) * std::sin(kTwoPi * 5.5 * t);
        const double s0 = osc[0].Advance(hz * vibrato * narrowFlat, rate),
                     s1 = osc[1].Advance(hz * vibrato * narrowSharp, rate);
        const bool square = note.instrument == Instrument::SquareLead;
        const float a = square ? Square(osc[0].phase, s0, 0.35) : Saw(osc[0].phase, s0);
        const float c = square ? Square(osc[1].phase, s1, 0.35) : Saw(osc[1].phase, s1);
        if ((i & 15) == 0) filter.Set(900.0 + 3200.0 * b * (0.5 + 0.5 * Decay(t, 0.4)), 1.1, rate);
        filter.Run(0.5f * (a + c));
        const float e = Envelope(t, 0.008, note.length, ReleaseSeconds(note.instrument)) * 0.3f * v;
        l = e * filter.Low() * pan.left;
        r = e * filter.Low() * pan.right;
        break;
      }
      case Instrument::Pluck: {
        const double s0 = osc[0].Advance(hz, rate);
        if ((i & 7) == 0) filter.Set(300.0 + 3600.0 * b * Decay(t, 0.18), 1.3, rate);
        filter.Run(Square(osc[0].phase, s0, 0.25));
        // The 2 ms ramp prevents a click at the start. The held length plays no part in the level,
        // only in how long the loop runs.
        const float e = Decay(t, 0.45) * std::min(1.0f, static_cast<float>(t * 500)) * 0.22f * v;
        l = e * filter.Low() * pan.left;
        r = e * filter.Low() * pan.right;
        break;
      }
      case Instrument::Bell: {
        osc[0].Advance(hz, rate);
        osc[1].Advance(hz * 3.5, rate);
        // Phase modulation by an oscillator at 3.5 times the pitch gives inharmonic, bell-like
        // partials. The index falls from 2.5, so the strike is bright and the ring mellows towards
        // a plain sine.
        const double index = 2.5 * Decay(t, 0.6);
        const float s = static_cast<float>(std::sin(kTwoPi * osc[0].phase + index * std::sin(kTwoPi * osc[1].phase)));
        const float e = Decay(t, 1.6) * std::min(1.0f, static_cast<float>(t * 400)) * 0.16f * v;
        l = e * s * pan.left;
        r = e * s * pan.right;
        break;
      }
      case Instrument::Kick: {
        // The pitch drops from 164 Hz towards 44 Hz with a time constant of about 31 ms; the
        // note's own pitch is not used.
        osc[0].Advance(44.0 + 120.0 * std::exp(-t * 32.0), rate);
        const float click = noise.Next() * Decay(t, 0.004);
        const float s = static_cast<float>(std::sin(kTwoPi * osc[0].phase)) * Decay(t, 0.42) + 0.3f * click;
        // tanh rounds off the peak where click and body add up and bounds the kick at 0.7 times
        // the velocity.
        l = r = std::tanh(1.4f * s) * 0.7f * v;
        break;
      }
      case Instrument::Snare: {
        // The cutoff is fixed, so one setting on the note's first frame is enough, wherever in the
        // bus that frame lies.
        if (i == first) filter.Set(1900.0, 0.9, rate);
        filter.Run(noise.Next());
        osc[0].Advance(185.0 + 40.0 * std::exp(-t * 40.0), rate);
        const float s = 1.3f * filter.Band() * Decay(t, 0.2) +
                        0.6f * static_cast<float>(std::sin(kTwoPi * osc[0].phase)) * Decay(t, 0.08);
        l = s * 0.4f * v * pan.left;
        r = s * 0.4f * v * pan.right;
        break;
      }
      case Instrument::ClosedHat:
      case Instrument::OpenHat: {
        if (i == first) filter.Set(rate / 6.5, 0.7, rate);
        filter.Run(noise.Next());
        const double decay = note.instrument == Instrument::OpenHat ? 0.3 : 0.045;
        const float s = filter.High() * Decay(t, decay) * 0.28f * v;
        l = s * pan.left;
        r = s * pan.right;
        break;
      }
      case Instrument::Tom: {
        // Unlike the kick, snare and hats, the tom follows the note's pitch: it starts at 1.5
        // times that frequency and settles onto it.
        osc[0].Advance(hz * (1.0 + 0.5 * std::exp(-t * 20.0)), rate);
        if (i == first) filter.Set(900.0, 0.8, rate);
        filter.Run(noise.Next());
        const float s = static_cast<float>(std::sin(kTwoPi * osc[0].phase)) * Decay(t, 0.75) +
                        0.25f * filter.Low() * Decay(t, 0.15);
        l = s * 0.55f * v * pan.left;
        r = s * 0.55f * v * pan.right;
        break;
      }
    }
    bus.left[i] += l;
    bus.right[i] += r;
  }
}

// loopFrames must not be zero when the bus holds frames, since it is the divisor. With a loop of
// 100, frame 230 lands on frame 30, so tails longer than a whole loop still fold in. A bus shorter
// than the loop is padded with silence.
void WrapTail(Stereo& bus, std::size_t loopFrames) {
  for (std::size_t i = loopFrames; i < bus.Frames(); ++i) {
    bus.left[(i - loopFrames) % loopFrames] += bus.left[i];
    bus.right[(i - loopFrames) % loopFrames] += bus.right[i];
  }
  bus.left.resize(loopFrames);
  bus.right.resize(loopFrames);
}

Stereo LoopedEcho(const Stereo& bus, int rate, double delaySeconds, float feedback) {
  const std::size_t n = bus.Frames();
  // At least one frame, so the delay lines are never empty and the modulo below is valid.
  const std::size_t d = std::max<std::size_t>(1, static_cast<std::size_t>(delaySeconds * rate));
  std::vector<float> lineL(d), lineR(d);
  Stereo out(n);
  std::size_t at = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      const float dl = lineL[at], dr = lineR[at];
      // Ping-pong: each echo crosses to the other side.
      lineL[at] = bus.left[i] + feedback * dr;
      lineR[at] = bus.right[i] + feedback * dl;
      at = (at + 1) % d;
      // The first pass only charges the lines. The second begins with the echoes of the loop's end
      // still in them, so the lines and `at` must carry over between passes. A sound's first echo
      // stays on its own side and the next one crosses over.
      if (pass == 1) {
        out.left[i] = dl;
        out.right[i] = dr;
      }
    }
  }
  return out;
}

Stereo LoopedReverb(const Stereo& bus, int rate, float size) {
  const double scale = rate / 44100.0;
  const int combLengths[4] = {1116, 1188, 1277, 1356};
  const int allpassLengths[2] = {556, 441};
  std::array<std::array<Comb, 4>, 2> combs;
  std::array<std::array<Allpass, 2>, 2> allpasses;
  for (int c = 0; c < 2; ++c) {
    // The lengths are tuned for 44100 Hz and scaled to the actual rate: 1116 becomes 558 at 22050
    // Hz. The right channel's lines are 23 samples longer before scaling, so the two sides differ
    // although both get the same mono input.
    for (int k = 0; k < 4; ++k) combs[c][k].line.assign(static_cast<std::size_t>((combLengths[k] + 23 * c) * scale), 0.0f);
    for (int k = 0; k < 2; ++k) allpasses[c][k].line.assign(static_cast<std::size_t>((allpassLengths[k] + 23 * c) * scale), 0.0f);
  }
  // Size 0 gives 0.7 and size 1 gives 0.98. The value must stay below 1 or the combs would never
  // die away.
  const float feedback = 0.7f + 0.28f * size;
  const std::size_t n = bus.Frames();
  Stereo out(n);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      const float in = 0.5f * (bus.left[i] + bus.right[i]) * 0.3f;
      for (int c = 0; c < 2; ++c) {
        float wet = 0;
        // The combs run in parallel and are summed to build the tail; the allpasses then run in
        // series to thicken it.
        for (Comb& comb : combs[c]) wet += comb.Run(in, feedback, 0.3f);
        for (Allpass& allpass : allpasses[c]) wet = allpass.Run(wet);
        if (pass == 1) (c == 0 ? out.left : out.right)[i] = wet;
      }
    }
  }
  return out;
}

}  // namespace datagen::music
