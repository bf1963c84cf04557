// The six music tracks: composed and rendered by the generator, encoded as mp3. Each has its own
// key, tempo and mood; the menus calm and wide, the levels driving, intro and outro cinematic.
#include <future>
#include <string>
#include <vector>

#include "tools/datagen/Module.h"
#include "tools/datagen/AudioEncoder.h"
#include "tools/datagen/MusicComposer.h"

namespace datagen {
namespace {
using namespace music;

// Composer and encoder must get the same rate, or the tracks would play at the wrong pitch and
// tempo.
constexpr int kRate = 32000;
constexpr int kBitRate = 128000;

// Semitones above the tonic for scale degrees 0 to 6; Composer::Semitones adds the octaves.
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kAeolian = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

// Each string in a plan's block list covers four bars, and its letters switch layers on, in any
// order. The letter "f" only works beside "s", because the fill is played by the snare. The last
// number seeds the random choices, so changing it gives other motifs.
std::vector<TrackPlan> Plans() {
  return {
      {"plinvara.mp3", 84, 38, kDorian, {0, 6, 3, 4},
       {"pe", "pbe", "pabh", "pabhkm", "pame", "pabhkms"},
       DrumStyle::Calm, BassStyle::Held, Instrument::Lead, 0.35f, 0.3f, 0.0f, 0.9f, 101},
      {"epicwin.mp3", 70, 36, kAeolian, {0, 5, 2, 6},
       {"pt", "ptb", "ptbm", "ptbmke", "pbmkst"},
       DrumStyle::Cinematic, BassStyle::Held, Instrument::Lead, 0.55f, 0.65f, 0.0f, 1.0f, 202},
      {"dromelka.mp3", 128, 33, kAeolian, {0, 5, 2, 6},
       {"khb", "khbsp", "khbspa", "khbspm", "khbspmaf", "pa", "kpab", "khbspmf", "khbspma"},
       DrumStyle::FourOnTheFloor, BassStyle::Eighths, Instrument::Lead, 0.5f, 0.6f, 0.0f, 0.45f, 303},
      {"qiv.mp3", 140, 28, kPhrygian, {0, 1, 0, 6},
       {"kshb", "kshbp", "kshbpa", "kshbpm", "kshbpmf", "pab", "kshbpa", "kshbpmaf", "kshbpm", "kshbpma"},
       DrumStyle::Breakbeat, BassStyle::Syncopated, Instrument::SquareLead, 0.45f, 0.55f, 0.0f, 0.4f, 404},
      {"ry2.mp3", 112, 30, kDorian, {0, 3, 0, 6},
       {"kshb", "kshbp", "kshbpm", "kshbpmf", "pbe", "kshbpa", "kshbpmaf", "kshbpm"},
       DrumStyle::HalfTime, BassStyle::Syncopated, Instrument::SquareLead, 0.5f, 0.5f, 0.18f, 0.5f, 505},
      {"oq.mp3", 150, 31, kHarmonicMinor, {0, 5, 3, 4},
       {"khba", "khbsa", "khbspa", "khbspm", "khbspmaf", "pat", "khbspat", "khbspmf", "khbspma", "khbspmaf"},
       DrumStyle::Drive, BassStyle::Eighths, Instrument::Lead, 0.6f, 0.75f, 0.0f, 0.35f, 606},
  };
}

// Safe to run on two threads at once, as it works only on its arguments and locals.
std::vector<std::uint8_t> MakeTrack(const TrackPlan& plan) {
  const RenderedTrack track = ComposeTrack(plan, kRate);
  return EncodeMp3(track.audio.left, track.audio.right, kRate, kBitRate);
}

void WriteMusic(Output& out) {
  const std::vector<TrackPlan> plans = Plans();
  // Two tracks at a time: each is independent, and the output does not depend on the order.
  std::vector<std::vector<std::uint8_t>> files(plans.size());
  // With six plans the pairs are 0 and 1, 2 and 3, 4 and 5. An odd count would leave the last
  // track alone, with an empty future that valid() rejects.
  for (std::size_t i = 0; i < plans.size(); i += 2) {
    auto second = i + 1 < plans.size() ? std::async(std::launch::async, MakeTrack, plans[i + 1])
                                       : std::future<std::vector<std::uint8_t>>();
    files[i] = MakeTrack(plans[i]);
    // Waits for the other track and rethrows here whatever it threw.
    if (second.valid()) files[i + 1] = second.get();
  }
  // Writing starts once all tracks are encoded, so Output is used by one thread only, files are
  // listed in plan order, and a failed encode leaves the earlier music files untouched.
  for (std::size_t i = 0; i < plans.size(); ++i) out.Write(std::string("Data/Music/") + plans[i].file, files[i]);
}
}  // namespace

DATAGEN_MODULE("music", WriteMusic, "Music.cpp", "MusicComposer.cpp", "MusicComposer.h", "MusicSynth.cpp",
               "MusicSynth.h", "AudioEncoder.cpp", "Synth.cpp", "Synth.h");

}  // namespace datagen
