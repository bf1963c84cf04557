/*
 * Computes oscillator samples, filter steps, envelope gains and buffer levels. Saw and Square take
 * the plain waveform and smooth its jumps with PolyBlep. A Filter carries its state from one Run
 * to the next, so samples must go in order; Set changes only the coefficients.
 */
#include "tools/datagen/Synth.h"

#include <algorithm>

namespace datagen::synth {

// Non-zero only within one step of the wrap. There it runs to 1 just before and starts at -1 just
// after, so Saw meets at 0 from both sides.
float PolyBlep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.0f;
}

float Saw(double phase, double step) { return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, step); }

float Square(double phase, double step, double width) {
  float v = phase < width ? 1.0f : -1.0f;
  v += PolyBlep(phase, step);
  // Moves the falling edge to the wrap: with width 0.25, phase 0.25 becomes 1.0, then 0.
  double shifted = phase + 1.0 - width;
  shifted -= std::floor(shifted);
  v -= PolyBlep(shifted, step);
  return v;
}

void Filter::Set(double cutoffHz, double resonance, double rate) {
  const double limited = std::clamp(cutoffHz, 10.0, rate / 6.5);
  f_ = static_cast<float>(2.0 * std::sin(kTwoPi * 0.5 * limited / rate));
  q_ = static_cast<float>(1.0 / std::max(0.5, resonance));
}

void Filter::Run(float in) {
  low_ += f_ * band_;
  // Uses the low_ just updated, and band_ then uses this high_, so the order matters.
  high_ = in - low_ - q_ * band_;
  band_ += f_ * high_;
}

float Envelope(double t, double attack, double length, double release) {
  if (t < 0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  if (t < length) return 1.0f;
  if (t < length + release) return static_cast<float>(1.0 - (t - length) / release);
  return 0.0f;
}

void NormalisePeak(std::vector<float>& samples, float peak) {
  float largest = 0;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  // Silence stays as it is, which avoids dividing by zero.
  if (largest <= 0) return;
  const float gain = peak / largest;
  for (float& s : samples) s *= gain;
}

double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

}  // namespace datagen::synth
