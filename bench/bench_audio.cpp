// Audio costs: mp3 decoding speed, the mixer with 32 effects playing, and a track's restart.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/NAudio.h"
#include "engine/audio/NSound.h"
#include "engine/core/Config.h"
#include "platform/media/MusicDecoder.h"
#include "platform/media/MusicGraph.h"
#include "platform/sound/SoundDevice.h"

namespace {

// Run in the game folder (build/game), as the game itself is.
std::string MusicFile(const char* name) { return std::string("Data/Music/") + name; }

constexpr int kMixRate = 44100;

void OpenLoopback() {
  if (SoundSystem.Device()) return;
  Config.Channels = 2;
  Config.Frequency = kMixRate;
  Config.BitRate = 16;
  platform::SoundDevice::UseLoopback(true);
  (void)SoundSystem.Init(nullptr);
}

// Reports how many times faster than real time a whole track decodes.
void BM_DecodeMp3(benchmark::State& state) {
  std::vector<std::int16_t> block(4096 * 2);
  double audioSeconds = 0;
  for (auto _ : state) {
    platform::MusicDecoder decoder;
    if (decoder.Open(MusicFile("dromelka.mp3")) != S_OK) {
      state.SkipWithError("run datagen first: no dromelka.mp3");
      return;
    }
    std::int64_t frames = 0;
    for (int got; (got = decoder.Read(block.data(), 4096)) > 0;) frames += got;
    audioSeconds += static_cast<double>(frames) / decoder.Rate();
  }
  state.counters["x_real_time"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeMp3)->Unit(benchmark::kMillisecond)->UseRealTime();

// One second of output with 32 looping effects playing; the time per iteration is the share of
// one core the mix takes.
void BM_Mix32Effects(benchmark::State& state) {
  OpenLoopback();
  static const std::vector<CNSound*> sounds = [] {
    std::vector<CNSound*> loaded;
    for (const char* name : {"enemy_exp3.wav", "player_laser.wav", "coin.wav", "grav.wav"}) {
      for (int i = 0; i < 8; ++i) loaded.push_back(SoundSystem.LoadSound(name, 0, true));
    }
    return loaded;
  }();
  for (CNSound* s : sounds) s->Play(0, CNSound::kPlayLooping);
  std::vector<std::int16_t> mix(2 * 441);
  for (auto _ : state) {
    for (int block = 0; block < 100; ++block) (void)SoundSystem.Device()->Render(mix.data(), 441);
    benchmark::DoNotOptimize(mix.data());
  }
  state.counters["core_share_percent"] = benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (CNSound* s : sounds) s->Stop();
}
BENCHMARK(BM_Mix32Effects)->Unit(benchmark::kMillisecond);

// What the main thread pays when a looping track restarts: rewind and run.
void BM_MusicRestart(benchmark::State& state) {
  OpenLoopback();
  std::unique_ptr<platform::MusicGraph> graph;
  if (FAILED(platform::MusicGraph::Create(&graph)) || FAILED(graph->RenderFile(MusicFile("qiv.mp3")))) {
    state.SkipWithError("run datagen first: no qiv.mp3");
    return;
  }
  (void)graph->Run();
  for (auto _ : state) {
    (void)graph->Stop();
    (void)graph->SetCurrentPosition(0.0);
    (void)graph->Run();
  }
}
BENCHMARK(BM_MusicRestart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
