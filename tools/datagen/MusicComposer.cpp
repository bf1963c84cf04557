/*
 * Turns a track plan into a stereo loop in two passes. The first walks the bars and collects notes
 * in one list per bus; the second renders each list into its own buffer, then ducks, mixes and
 * levels the buffers. Motifs and velocities draw from one seeded generator in call order, so
 * adding, dropping or moving a draw changes what comes after it in the track.
 */
#include "tools/datagen/MusicComposer.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/Synth.h"

namespace datagen::music {
namespace {
using synth::Noise;

// Room past the loop's end for notes that still ring there.
constexpr double kTailSeconds = 4.0;
// Music sits under the effects: about -22 dBFS, peaks softly held below -0.5 dBFS.
constexpr double kTargetRms = 0.079;

// Indexes notes_, the buffers and the gain tables in Master, and also enters the note seeds, so a
// new order changes the sound.
enum Bus { kDrums, kBass, kPad, kLead, kArp, kBells, kBusCount };

// One character per sixteenth, with "x" for a hit. An empty string rests for the whole bar; any
// other must have 16 characters, since ComposeDrums reads index 0 to 15.
struct DrumPattern {
  const char* kick;
  const char* snare;
  const char* hat;
  const char* open;
  float velocity;
};

DrumPattern PatternOf(DrumStyle style) {
  switch (style) {
    case DrumStyle::Calm: return {"x.......x.......", "........x.......", "..x...x...x...x.", "", 0.6f};
    case DrumStyle::Cinematic: return {"x.......x..x....", "", "", "", 0.9f};
    case DrumStyle::FourOnTheFloor: return {"x...x...x...x...", "....x.......x...", "..x...x...x...x.", "..............x.", 0.9f};
    case DrumStyle::Breakbeat: return {"x.....x...x..x..", "....x.......x...", "x.x.x.x.x.x.x.x.", "", 0.9f};
    case DrumStyle::HalfTime: return {"x.........x.....", "........x.......", "x.x.x.x.x.x.x.x.", "......x.........", 0.85f};
    case DrumStyle::Drive: return {"x...x...x...x..x", "....x.......x.x.", "xxxxxxxxxxxxxxxx", "", 0.95f};
  }
  return {"", "", "", "", 0.0f};
}

struct MotifNote {
  // Start in eighths from the bar line, 0 to 7; ComposeMelody doubles it to get sixteenths.
  int step8;
  int length8;
  int degree;  // above the bar's chord root
};
using Motif = std::vector<MotifNote>;

class Composer {
 public:
  Composer(const TrackPlan& plan, int rate)
      : plan_(plan), rate_(rate), step_(60.0 / plan.bpm / 4.0), rng_(plan.seed) {
    // Both motifs are made once and reused through the track, which gives it a recurring theme. B
    // is denser than A.
    motifA_ = MakeMotif(0.45f);
    motifB_ = MakeMotif(0.6f);
  }

  RenderedTrack Render() {
    const int bars = static_cast<int>(plan_.blocks.size()) * 4;
    for (int bar = 0; bar < bars; ++bar) ComposeBar(bar, plan_.blocks[static_cast<std::size_t>(bar / 4)], bar % 4);
    // Rounded once for the whole track, so bar lengths add up no rounding error. Nine blocks at
    // 128 beats a minute are 36 bars or 67.5 seconds, which is 2160000 frames at 32000 Hz.
    const std::size_t loop = static_cast<std::size_t>(std::llround(bars * 16 * step_ * rate_));
    const std::size_t frames = loop + static_cast<std::size_t>(kTailSeconds * rate_);
    std::array<Stereo, kBusCount> buses;
    for (int b = 0; b < kBusCount; ++b) {
      buses[b] = Stereo(frames);
      // Each note takes the next seed, so repeated hits differ from each other yet come out the
      // same on every run.
      std::uint32_t seed = plan_.seed * 7919u + static_cast<std::uint32_t>(b);
      for (const Note& n : notes_[b]) RenderNote(n, rate_, seed++, buses[b]);
      WrapTail(buses[b], loop);
    }
    return {Master(buses, loop), loop};
  }

 private:
  double At(int bar, int step16) const {
    double t = (bar * 16 + step16) * step_;
    // Swing delays the odd sixteenths by a fraction of a step and leaves the even ones on the
    // grid.
    if (step16 % 2) t += plan_.swing * step_;
    return t;
  }

  // Semitones above the tonic of a scale degree (degrees past 6 climb octaves).
  int Semitones(int degree) const {
    // Rounds down for negative degrees too, which keeps the table index in 0 to 6. Degree -1 gives
    // octave -1 and index 6, so in Dorian 10 - 12 = -2 semitones.
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return plan_.scale[static_cast<std::size_t>(degree - 7 * octave)] + 12 * octave;
  }

  // The chords repeat over the track's bars, not per block; the list must not be empty.
  int ChordRoot(int bar) const { return plan_.chords[static_cast<std::size_t>(bar) % plan_.chords.size()]; }

  float Humanise(float v) { return std::clamp(v + 0.06f * rng_.Next(), 0.1f, 1.0f); }

  // A random walk over eight eighths. Step 0 always sounds, so a motif is never empty, and it
  // starts on degree 0, 2 or 4. A later step is skipped when its draw exceeds the threshold: for
  // density 0.45 that is 0.65 on beats and 0.45 between them.
  Motif MakeMotif(float density) {
    Motif motif;
    int degree = 2 * rng_.Below(3);
    for (int step = 0; step < 8; ++step) {
      const bool onBeat = step % 2 == 0;
      if (step > 0 && (rng_.Next() + 1.0f) * 0.5f > (onBeat ? density + 0.2f : density)) continue;
      if (step > 0) {
        // Repeated entries are weights: single steps fill four of the eight places.
        static const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3};
        degree += moves[rng_.Below(8)];
        // Beats land on chord tones.
        if (onBeat) degree = static_cast<int>(std::lround(degree / 2.0)) * 2;
        degree = std::clamp(degree, -3, 9);
      }
      motif.push_back({step, 1, degree});
    }
    // Each note lasts until the next, and the last until the bar ends: starts 0, 3, 4 give lengths
    // 3, 1, 4.
    for (std::size_t i = 0; i < motif.size(); ++i) {
      const int next = i + 1 < motif.size() ? motif[i + 1].step8 : 8;
      motif[i].length8 = next - motif[i].step8;
    }
    return motif;
  }

  void Add(Bus bus, Instrument instrument, double start, double length, double pitch, float velocity, float pan,
           float brightness) {
    notes_[bus].push_back({instrument, start, length, pitch, velocity, pan, brightness});
  }

  void ComposeBar(int bar, const std::string& layers, int barInBlock) {
    auto has = [&](char layer) { return layers.find(layer) != std::string::npos; };
    const int root = ChordRoot(bar);
    const double barLength = 16 * step_;
    if (has('p')) {
      // Every other scale degree makes the triad, so the scale decides whether it is major, minor
      // or diminished.
      for (int tone : {0, 2, 4}) {
        Add(kPad, Instrument::Pad, At(bar, 0), barLength * 0.98, plan_.tonic + 24 + Semitones(root + tone), 0.8f,
            0.0f, plan_.padBrightness);
      }
    }
    if (has('b')) ComposeBass(bar, root);
    if (has('m')) ComposeMelody(bar, root, barInBlock);
    if (has('a')) {
      // Six notes against sixteen steps: the figure runs twice, then breaks off after its top
      // note, and starts afresh in the next bar.
      static const int pattern[] = {0, 2, 4, 7, 4, 2};
      for (int s = 0; s < 16; ++s) {
        Add(kArp, Instrument::Pluck, At(bar, s), step_ * 0.9, plan_.tonic + 24 + Semitones(root + pattern[s % 6]),
            Humanise(s % 4 == 0 ? 0.85f : 0.6f), s % 2 ? 0.45f : -0.45f, 0.7f);
      }
    }
    if (has('e')) {
      Add(kBells, Instrument::Bell, At(bar, 0), step_ * 8, plan_.tonic + 36 + Semitones(root + 4), 0.7f, -0.5f, 1);
      // The second bell sounds an octave higher in odd bars.
      Add(kBells, Instrument::Bell, At(bar, 8), step_ * 8, plan_.tonic + 36 + Semitones(root + 2 + 7 * (bar % 2)), 0.55f,
          0.5f, 1);
    }
    ComposeDrums(bar, layers, barInBlock == 3 && has('f'));
  }

  void ComposeBass(int bar, int root) {
    // The remainder keeps the bass root within an octave of the tonic, whatever the chord.
    const double pitch = plan_.tonic + (Semitones(root) % 12);
    auto note = [&](int step, double steps, int octave, float velocity) {
      Add(kBass, Instrument::Bass, At(bar, step), step_ * steps, pitch + 12 * octave, Humanise(velocity), 0, 0.8f);
    };
    switch (plan_.bass) {
      case BassStyle::Held:
        note(0, 10, 0, 0.9f);
        note(12, 3.5, 0, 0.6f);
        break;
      case BassStyle::Eighths:
        for (int s = 0; s < 16; s += 2) note(s, 1.6, s == 6 || s == 14 ? 1 : 0, s % 4 == 0 ? 0.95f : 0.7f);
        break;
      case BassStyle::Offbeat:
        for (int s = 2; s < 16; s += 4) note(s, 1.6, 0, 0.9f);
        note(0, 1.0, 0, 0.6f);
        break;
      case BassStyle::Syncopated:
        for (int s : {0, 3, 6, 10, 12, 14}) note(s, 2.0, s == 6 || s == 14 ? 1 : 0, s == 0 ? 1.0f : 0.75f);
        break;
    }
  }

  // Even bars of a block take motifA_ and odd bars motifB_, moved onto the bar's chord root.
  void ComposeMelody(int bar, int root, int barInBlock) {
    // A A' B A'': the answer of the last bar comes home to the chord root.
    const Motif& motif = barInBlock % 2 == 0 ? motifA_ : motifB_;
    for (std::size_t i = 0; i < motif.size(); ++i) {
      const MotifNote& m = motif[i];
      int degree = m.degree;
      if (barInBlock == 3 && i + 1 == motif.size()) degree = 0;
      int total = root + degree;
      // Drops high notes by an octave to hold the lead in range: root 6 with degree 9 makes 15,
      // which becomes 8.
      if (total > 10) total -= 7;
      // Single eighths are cut to 70 percent for a detached sound; longer notes keep 92.
      const double held = step_ * 2 * m.length8 * (m.length8 > 1 ? 0.92 : 0.7);
      Add(kLead, plan_.melody, At(bar, m.step8 * 2), held, plan_.tonic + 36 + Semitones(total),
          Humanise(m.step8 % 2 ? 0.75f : 0.9f), 0.1f, plan_.melodyBrightness);
    }
  }

  void ComposeDrums(int bar, const std::string& layers, bool fill) {
    auto has = [&](char layer) { return layers.find(layer) != std::string::npos; };
    const DrumPattern p = PatternOf(plan_.drums);
    auto hit = [&](const char* pattern, int s) { return pattern[0] && pattern[s] == 'x'; };
    for (int s = 0; s < 16; ++s) {
      const bool filling = fill && s >= 12;
      if (has('k') && hit(p.kick, s)) Add(kDrums, Instrument::Kick, At(bar, s), 0.1, 0, Humanise(p.velocity), 0, 0);
      if (has('s') && (filling || hit(p.snare, s))) {
        // The fill strikes all four last sixteenths, rising 0.5, 0.62, 0.74, 0.86 before Humanise.
        const float v = filling ? 0.5f + 0.12f * static_cast<float>(s - 12) : p.velocity;
        Add(kDrums, Instrument::Snare, At(bar, s), 0.1, 0, Humanise(v), 0.05f, 0);
      }
      if (has('h') && hit(p.hat, s)) {
        Add(kDrums, Instrument::ClosedHat, At(bar, s), 0.05, 0, Humanise(s % 4 == 2 ? p.velocity : 0.6f * p.velocity),
            0.3f, 0);
      }
      if (has('h') && hit(p.open, s)) Add(kDrums, Instrument::OpenHat, At(bar, s), 0.1, 0, Humanise(p.velocity), -0.3f, 0);
      if (has('t') && hit("x.....x...x.x.x.", s)) {
        static const int drop[] = {7, 5, 3, 2, 0};
        // Maps the five hits at steps 0, 6, 10, 12 and 14 to falling pitches, panned to alternate
        // sides.
        const int index = s == 0 ? 0 : s == 6 ? 1 : s == 10 ? 2 : s == 12 ? 3 : 4;
        Add(kDrums, Instrument::Tom, At(bar, s), 0.2, plan_.tonic + 12 + drop[index], Humanise(0.85f),
            index % 2 ? 0.35f : -0.35f, 0);
      }
    }
  }

  // Pad and bass dip under every kick and swell back: the pulse of electronic music, and room for
  // the kick. The dip of the loop's last kick runs on into its start.
  void DuckUnderKicks(std::array<Stereo, kBusCount>& buses, std::size_t loop) const {
    std::vector<double> kicks;
    for (const Note& n : notes_[kDrums]) {
      if (n.instrument == Instrument::Kick) kicks.push_back(n.start);
    }
    // Without kicks nothing ducks, and kicks.back() below needs at least one.
    if (kicks.empty()) return;
    std::sort(kicks.begin(), kicks.end());
    const double length = static_cast<double>(loop) / rate_;
    std::size_t next = 0;
    // Places the last kick one loop earlier: at 59.5 seconds in a 60 second loop it counts as
    // -0.5.
    double last = kicks.back() - length;
    for (std::size_t i = 0; i < loop; ++i) {
      const double t = static_cast<double>(i) / rate_;
      while (next < kicks.size() && kicks[next] <= t) last = kicks[next++];
      // Falls to 0.7 on the kick and is back at about 0.89 after 0.12 seconds.
      const float gain = 1.0f - 0.3f * static_cast<float>(std::exp(-(t - last) / 0.12));
      for (int b : {kPad, kBass}) {
        buses[b].left[i] *= gain;
        buses[b].right[i] *= gain;
      }
    }
  }

  Stereo Master(std::array<Stereo, kBusCount>& buses, std::size_t loop) {
    // Must come first, so that the reverb send takes the pad and bass already ducked.
    DuckUnderKicks(buses, loop);
    // Both tables follow the order of Bus. The send is multiplied by the gain, so the pad feeds
    // the reverb with 0.5 * 0.8 = 0.4.
    static constexpr float kGain[kBusCount] = {1.0f, 0.6f, 0.8f, 0.9f, 0.55f, 0.6f};
    static constexpr float kReverbSend[kBusCount] = {0.12f, 0.0f, 0.5f, 0.35f, 0.3f, 0.6f};
    Stereo dry(loop), echoSend(loop), reverbSend(loop);
    for (int b = 0; b < kBusCount; ++b) {
      dry.Add(buses[b], kGain[b]);
      reverbSend.Add(buses[b], kReverbSend[b] * kGain[b]);
    }
    echoSend.Add(buses[kLead], 0.35f);
    echoSend.Add(buses[kArp], 0.25f);
    // Three sixteenths, a dotted eighth, keep the repeats in time with the track. The echo joins
    // the reverb send before the reverb is computed, so the repeats get reverb as well.
    Stereo echo = LoopedEcho(echoSend, rate_, step_ * 3, 0.35f);
    reverbSend.Add(echo, 0.5f);
    dry.Add(echo, 0.6f);
    dry.Add(LoopedReverb(reverbSend, rate_, plan_.reverb), 0.4f + 0.5f * plan_.reverb);

    double sum = 0;
    for (std::size_t i = 0; i < loop; ++i) sum += dry.left[i] * dry.left[i] + dry.right[i] * dry.right[i];
    // The tiny term avoids a division by zero when the mix is silent.
    const float gain = static_cast<float>(kTargetRms / std::sqrt(sum / (2.0 * static_cast<double>(loop)) + 1e-12));
    auto limit = [](float x) {
      const float a = std::fabs(x);
      if (a <= 0.5f) return x;
      // Continues the straight line with the same slope at 0.5, so there is no kink, and levels
      // off towards 0.94. An input of 0.94 comes out near 0.84.
      return std::copysign(0.5f + 0.44f * std::tanh((a - 0.5f) / 0.44f), x);
    };
    for (std::size_t i = 0; i < loop; ++i) {
      dry.left[i] = limit(dry.left[i] * gain);
      dry.right[i] = limit(dry.right[i] * gain);
    }
    return dry;
  }

  // Held by reference, so the plan must outlive the Composer.
  const TrackPlan& plan_;
  int rate_;
  double step_;  // one sixteenth note in seconds
  Noise rng_;
  Motif motifA_, motifB_;
  std::array<std::vector<Note>, kBusCount> notes_;
};
}  // namespace

RenderedTrack ComposeTrack(const TrackPlan& plan, int rate) { return Composer(plan, rate).Render(); }

}  // namespace datagen::music
