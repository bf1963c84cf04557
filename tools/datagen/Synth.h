#pragma once
// Building blocks of the generated sounds and music: oscillators, noise, filters and envelopes.
// Everything is deterministic: the same calls give the same samples on every run.
#include <cmath>
#include <cstdint>
#include <vector>

namespace datagen::synth {

constexpr double kTwoPi = 6.283185307179586;

// A small deterministic noise source (xorshift), values in [-1, 1).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }
  // An integer in [0, n).
  int Below(int n) { return static_cast<int>((Next() + 1.0f) * 0.5f * static_cast<float>(n)) % n; }

 private:
  std::uint32_t state_;
};

// Band-limited sawtooth and square through polyBLEP; phase in cycles [0, 1).
float PolyBlep(double phase, double step);
float Saw(double phase, double step);
float Square(double phase, double step, double width = 0.5);

// State-variable filter (Chamberlin form, stable for cutoffs below a sixth of the rate).
class Filter {
 public:
  void Set(double cutoffHz, double resonance, double rate);
  // Runs one sample; the outputs are read afterwards.
  void Run(float in);
  float Low() const { return low_; }
  float High() const { return high_; }
  float Band() const { return band_; }

 private:
  float f_ = 0.1f, q_ = 1.0f, low_ = 0, band_ = 0, high_ = 0;
};

// Exponential decay reaching 1/1000 after `seconds`.
inline float Decay(double t, double seconds) { return static_cast<float>(std::exp(-6.907755 * t / seconds)); }

// Attack, then hold at 1 until `length`, then a release of `release` seconds; 0 afterwards.
float Envelope(double t, double attack, double length, double release);

// Scales samples so their largest magnitude is `peak`.
void NormalisePeak(std::vector<float>& samples, float peak);

// Root mean square of the samples.
double Rms(const std::vector<float>& samples);

inline double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

}  // namespace datagen::synth
