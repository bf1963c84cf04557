// The game's sound effects, synthesised: lasers as falling sweeps, hits as noise bursts, explosions
// with a thump and a noisy tail in three sizes, chimes for coins, a beam hum that loops cleanly.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/datagen/Module.h"
#include "tools/datagen/Synth.h"
#include "tools/datagen/MonoWave.h"

namespace datagen {
namespace {
using namespace synth;

// The filters, the time step and the written WAV files all use this one rate, so pitches and
// lengths stay right only if they share it.
constexpr int kRate = 22050;
constexpr double kDt = 1.0 / kRate;

// Starts at zero because the voices are added on top. The length is rounded down: 0.07 s gives
// 1543 samples.
std::vector<float> Silence(double seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate)); }

// Mixes a generator of sample i into the sound.
void Add(std::vector<float>& out, const std::function<float(int, double)>& voice, double from = 0.0) {
  // The voice runs once per sample in rising order, which lets the lambdas keep oscillator, filter
  // and noise state. It gets the sample index from the start of the buffer but the time from
  // `from`. A `from` past the end adds nothing; a negative one is not allowed.
  for (std::size_t i = static_cast<std::size_t>(from * kRate); i < out.size(); ++i) {
    out[i] += voice(static_cast<int>(i), static_cast<double>(i) * kDt - from);
  }
}

// Short fades at both ends so no sound starts or stops with a click.
void Finish(std::vector<float>& s, float peak) {
  NormalisePeak(s, peak);
  // 110 samples, about 5 ms, or a quarter of the sound if that is shorter, so the two fades never
  // overlap. An empty sound gets no fade.
  const std::size_t fade = std::min<std::size_t>(s.size() / 4, kRate / 200);
  for (std::size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// A tone whose pitch glides exponentially from `from` to `to` Hz.
struct Glide {
  // `speed` is the decay rate per second: after 1/speed seconds about 37 percent of the distance
  // to `to` is left.
  double from, to, speed;
  double phase = 0;
  // Call once per output sample, since each call advances the phase by kDt. Summing the steps
  // keeps the wave continuous while the frequency changes, which sin(hz * t) would not.
  double Step(double t) {
    const double hz = to + (from - to) * std::exp(-speed * t);
    const double step = hz * kDt;
    phase += step;
    phase -= std::floor(phase);
    return step;
  }
};

std::vector<float> Laser(double from, double to, double seconds, double width, double saw, std::uint32_t seed) {
  std::vector<float> s = Silence(seconds);
  // Dividing by the length makes the sweep fit the sound: whatever the duration, less than 2
  // percent of the glide remains at the end.
  Glide g{from, to, 4.0 / seconds};
  Filter f;
  Noise n(seed);
  Add(s, [&](int, double t) {
    const double step = g.Step(t);
    // The cutoff repeats the glide's formula at three times the pitch, so the tone darkens as it
    // falls: a laser from 1900 Hz starts at 5700 Hz. A change to the glide's speed must be made
    // here too.
    f.Set((to + (from - to) * std::exp(-4.0 * t / seconds)) * 3.0, 1.2, kRate);
    const float tone = static_cast<float>((1 - saw) * Square(g.phase, step, width) + saw * Saw(g.phase, step));
    f.Run(tone + 0.05f * n.Next());
    return f.Low() * std::min(1.0f, static_cast<float>(t / 0.002)) * Decay(t, seconds);
  });
  return s;
}

std::vector<float> Hit(double centreHz, double seconds, std::uint32_t seed) {
  std::vector<float> s = Silence(seconds);
  Noise n(seed);
  Filter band;
  band.Set(centreHz, 1.5, kRate);
  Add(s, [&](int, double t) {
    band.Run(n.Next());
    // A 12 ms ping slightly above the noise band gives the burst a defined front.
    const float tick = static_cast<float>(std::sin(kTwoPi * centreHz * 1.3 * t)) * Decay(t, 0.012);
    return (band.Band() * 1.5f + 0.6f * tick) * Decay(t, seconds);
  });
  return s;
}

// size 1, 2 or 3: a falling thump, a noise tail that darkens as it fades, and crackle.
std::vector<float> Explosion(double size, std::uint32_t seed) {
  // Size 1 lasts 0.9 s and size 3 lasts 1.8 s; fractional sizes work as well.
  const double seconds = 0.45 + 0.45 * size;
  std::vector<float> s = Silence(seconds);
  Noise n(seed);
  // Bigger explosions start lower and fall more slowly: size 1 from 115 Hz at rate 14, size 3 from
  // 85 Hz at rate 4.7.
  Glide thump{130.0 - 15 * size, 32.0, 14.0 / size};
  Filter tail, rumble;
  Add(s, [&](int i, double t) {
    thump.Step(t);
    const float body = static_cast<float>(std::sin(kTwoPi * thump.phase)) * Decay(t, 0.25 + 0.15 * size);
    // The cutoff starts at 3450 Hz for size 1 but about 1317 Hz for size 3, so large blasts sound
    // duller. It is recomputed only every 32 samples because it moves slowly.
    if (i % 32 == 0) tail.Set(250.0 + 3200.0 * std::exp(-3.0 * t / seconds) / size, 0.8, kRate);
    const float noise = n.Next();
    tail.Run(noise);
    rumble.Set(90.0, 0.9, kRate);
    rumble.Run(noise);
    // Only rare high noise values pass the threshold, leaving scattered pops; a larger size lowers
    // it and so adds more. These draws share the generator with the tail, so adding or removing
    // one changes the whole sound for a given seed.
    const float crackle = (n.Next() > 0.985f - 0.004f * static_cast<float>(size)) ? n.Next() * Decay(t, seconds * 0.5) : 0.0f;
    const float attack = std::min(1.0f, static_cast<float>(t / 0.004));
    const float mix = 1.1f * body + (0.9f * tail.Low() + 1.6f * rumble.Low()) * attack * Decay(t, seconds) + 0.5f * crackle;
    // tanh keeps the mix within -1..1 and adds some grit where the layers pile up.
    return std::tanh(1.6f * mix);
  });
  return s;
}

// Bell-like notes: a partial and two overtones, each note ringing on.
std::vector<float> Chime(const std::vector<double>& notes, double spacing, double ring, double seconds) {
  std::vector<float> s = Silence(seconds);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const double hz = NoteHz(notes[k]);
    const double start = spacing * static_cast<double>(k);
    // Each note but the last fades over 1.5 spacings and so overlaps its successor. With a spacing
    // of 0.055 s that is 0.0825 s, while the last note uses `ring`.
    const double length = k + 1 == notes.size() ? ring : spacing * 1.5;
    Add(s, [&](int, double t) {
      const double p = kTwoPi * hz * t;
      const float tone = static_cast<float>(std::sin(p) + 0.35 * std::sin(2 * p) + 0.12 * std::sin(3.01 * p));
      return tone * std::min(1.0f, static_cast<float>(t / 0.003)) * Decay(t, length);
    }, start);
  }
  return s;
}

// Band-passed noise swept from one frequency to the other, upwards or downwards, over a low tone
// that drops an octave to thumpHz.
std::vector<float> Whoosh(double from, double to, double seconds, double thumpHz, std::uint32_t seed) {
  std::vector<float> s = Silence(seconds);
  Noise n(seed);
  Filter band;
  Glide low{thumpHz * 2, thumpHz, 10.0};
  Add(s, [&](int i, double t) {
    if (i % 16 == 0) band.Set(to + (from - to) * std::exp(-3.0 * t / seconds), 2.0, kRate);
    band.Run(n.Next());
    low.Step(t);
    const float swell = Envelope(t, seconds * 0.25, seconds * 0.3, seconds * 0.45);
    return 1.4f * band.Band() * swell + 0.6f * static_cast<float>(std::sin(kTwoPi * low.phase)) * Decay(t, 0.3);
  });
  return s;
}

// One second of hum built only from whole-hertz partials, so it loops without a seam.
std::vector<float> BeamHum() {
  std::vector<float> s = Silence(1.0);
  Add(s, [&](int, double t) {
    double v = 0;
    for (int k = 1; k <= 9; ++k) {
      // The wobble runs at 2 Hz and the tremolo at 6 Hz, so both complete whole cycles in the
      // one-second buffer. A fractional rate or another length could break the loop.
      const double wobble = 1.0 + 0.3 * std::sin(kTwoPi * (2.0 * t + 0.1 * k));
      v += wobble * std::sin(kTwoPi * 55.0 * k * t) / k;
      // One hertz above the even partial, so the pair beats exactly once per loop.
      if (k % 2 == 0) v += 0.4 * std::sin(kTwoPi * (55.0 * k + 1.0) * t) / k;
    }
    const double tremolo = 1.0 + 0.25 * std::sin(kTwoPi * 6.0 * t);
    return static_cast<float>(v * tremolo);
  });
  NormalisePeak(s, 0.45f);  // no end fades: the buffer loops
  return s;
}

std::vector<float> Transform() {
  const double seconds = 0.7;
  std::vector<float> s = Silence(seconds);
  Filter f;
  double phase = 0, phase2 = 0;
  Add(s, [&](int, double t) {
    // Rises by equal ratios, which sounds like an even climb: 180 Hz at the start, about 502 Hz at
    // 0.275 s, then 1400 Hz held from 0.55 s.
    const double hz = 180.0 * std::pow(1400.0 / 180.0, std::min(1.0, t / 0.55));
    const double step = hz * kDt;
    phase += step;
    phase -= std::floor(phase);
    // Slightly off the octave, so the shimmer drifts against the saw instead of locking to it.
    phase2 += 2.003 * step;
    phase2 -= std::floor(phase2);
    f.Set(hz * 4.0, 3.0, kRate);
    f.Run(Saw(phase, step));
    const float shimmer = 0.4f * static_cast<float>(std::sin(kTwoPi * phase2)) * static_cast<float>(0.5 + 0.5 * std::sin(kTwoPi * 18 * t));
    return (f.Low() + shimmer) * Envelope(t, 0.02, 0.5, 0.2);
  });
  return s;
}

std::vector<float> Rocket(std::uint32_t seed) {
  std::vector<float> s = Whoosh(700.0, 2400.0, 0.65, 60.0, seed);
  // A different seed keeps the rumble from repeating the noise already used in the whoosh.
  Noise n(seed + 1);
  Filter low;
  low.Set(120.0, 0.7, kRate);
  Add(s, [&](int, double t) {
    low.Run(n.Next());
    return 2.5f * low.Low() * Envelope(t, 0.03, 0.3, 0.3);
  });
  return s;
}

std::vector<float> Rocks(std::uint32_t seed) {
  std::vector<float> s = Explosion(1.0, seed);
  Noise n(seed + 7);
  for (int grain = 0; grain < 14; ++grain) {
    // Noise in -1..1 is mapped to a start between 0.05 and 0.65 s, and below to a centre between
    // 500 and 2300 Hz. Parameters and grain noise come from one generator, so the order of draws
    // decides how the rocks fall.
    const double start = 0.05 + 0.6 * (n.Next() + 1.0) * 0.5;
    const double centre = 500.0 + 900.0 * (n.Next() + 1.0);
    Filter f;
    f.Set(centre, 2.0, kRate);
    Add(s, [&](int, double t) {
      // Ends the grain after 80 ms, before another noise value is drawn.
      if (t > 0.08) return 0.0f;
      f.Run(n.Next());
      return 0.9f * f.Band() * Decay(t, 0.06);
    }, std::min(start, 0.8));
  }
  return s;
}

// `peak` is the level the finished sound is scaled to, `loops` leaves out the end fades, and
// `make` defers synthesis until the effect is written.
struct Effect {
  const char* file;
  float peak;
  bool loops;
  std::function<std::vector<float>()> make;
};

std::vector<Effect> Effects() {
  return {
      {"mouse_over.wav", 0.30f, false, [] { return Chime({88}, 0.05, 0.05, 0.07); }},
      {"mouse_click.wav", 0.50f, false, [] {
         std::vector<float> s = Hit(3000.0, 0.03, 11);
         std::vector<float> tone = Chime({81, 76}, 0.03, 0.06, 0.1);
         // The hit is 661 samples and the tone 2205, so the hit is padded with silence before the
         // two are summed.
         s.resize(tone.size());
         for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.6f * s[i] + tone[i];
         return s;
       }},
      {"player_change.wav", 0.70f, false, Transform},
      {"grav.wav", 0.45f, true, BeamHum},
      {"grav_ball.wav", 0.75f, false, [] { return Whoosh(2200.0, 300.0, 0.5, 70.0, 21); }},
      {"player_laser.wav", 0.42f, false, [] { return Laser(1900.0, 420.0, 0.16, 0.30, 0.2, 31); }},
      {"player_laser2.wav", 0.48f, false, [] { return Laser(1300.0, 210.0, 0.24, 0.45, 0.6, 32); }},
      {"enemy_laser.wav", 0.45f, false, [] { return Laser(950.0, 260.0, 0.22, 0.15, 0.0, 33); }},
      {"enemy_rocket.wav", 0.60f, false, [] { return Rocket(34); }},
      {"player_laser_exp.wav", 0.45f, false, [] { return Hit(2600.0, 0.08, 41); }},
      {"player_laser_exp2.wav", 0.55f, false, [] { return Hit(1500.0, 0.12, 42); }},
      {"enemy_laser_exp.wav", 0.60f, false, [] { return Hit(900.0, 0.11, 43); }},
      {"grav_hit.wav", 0.60f, false, [] {
         std::vector<float> s = Hit(2200.0, 0.05, 44);
         // Extends the 0.05 s hit with silence to make room for the ringing added next.
         s.resize(static_cast<std::size_t>(0.4 * kRate));
         Add(s, [](int, double t) {
           double v = 0;
           const double partials[] = {1.0, 2.76, 5.40, 8.93};
           // The partials are not whole multiples of 420 Hz, which makes the ring metallic. Higher
           // ones start quieter and die faster, at rates 6, 12, 18 and 24 per second.
           for (int k = 0; k < 4; ++k) v += std::sin(kTwoPi * 420.0 * partials[k] * t) * std::exp(-t * (6.0 + 6.0 * k)) / (k + 1);
           return static_cast<float>(v);
         });
         return s;
       }},
      {"meteor_exp.wav", 0.80f, false, [] { return Rocks(51); }},
      {"bonus.wav", 0.55f, false, [] { return Chime({84, 88, 91, 96}, 0.055, 0.3, 0.5); }},
      {"coin.wav", 0.50f, false, [] { return Chime({83, 88}, 0.07, 0.25, 0.34); }},
      {"get_coin.wav", 0.50f, false, [] { return Chime({88, 95}, 0.05, 0.2, 0.27); }},
      {"enemy_exp.wav", 0.80f, false, [] { return Explosion(1.0, 61); }},
      {"enemy_exp2.wav", 0.88f, false, [] { return Explosion(2.0, 62); }},
      {"enemy_exp3.wav", 0.92f, false, [] { return Explosion(3.0, 63); }},
      {"player_exp.wav", 0.92f, false, [] { return Explosion(3.4, 64); }},
  };
}

void WriteSounds(Output& out) {
  for (const Effect& e : Effects()) {
    std::vector<float> samples = e.make();
    // A looping sound is only scaled, since end fades would cause a dip at each repeat.
    if (e.loops) {
      NormalisePeak(samples, e.peak);
    } else {
      Finish(samples, e.peak);
    }
    out.Write(std::string("Data/Sounds/") + e.file, MonoWave16(samples, kRate));
  }
}
}  // namespace

DATAGEN_MODULE("sounds", WriteSounds, "SoundEffects.cpp", "Synth.cpp", "Synth.h", "MonoWave.cpp");

}  // namespace datagen
