// Hostile WAV files: the reader and a sound built on the real mixer must neither crash nor
// allocate beyond what the file holds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/NAudio.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/Config.h"
#include "platform/sound/SoundDevice.h"

namespace {
// The process id in the name keeps parallel runs from overwriting each other's file; the static
// builds the path once.
const std::string& FilePath() {
  static const std::string path = "/tmp/skyvarre_fuzz_wav_" + std::to_string(::getpid()) + ".wav";
  return path;
}

platform::SoundDevice* Device() {
  // The first call sets up the sound system and later inputs reuse its device. Loopback is chosen
  // before Init, which creates the device.
  static platform::SoundDevice* device = [] {
    Config.BitRate = 16;
    platform::SoundDevice::UseLoopback(true);
    (void)SoundSystem.Init(nullptr);
    return SoundSystem.Device();
  }();
  return device;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (FILE* f = std::fopen(FilePath().c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  WaveFile wave;
  if (SUCCEEDED(wave.Open(FilePath().c_str(), nullptr, WaveFile::kRead))) {
    // The buffer takes the size the reader reports, so an inflated size would show up here as a
    // large allocation.
    std::vector<std::uint8_t> samples(wave.GetSize());
    std::uint32_t read = 0;
    (void)wave.Read(samples.data(), wave.GetSize(), &read);
    (void)wave.ResetFile();
  }
  CNSound sound(Device(), FilePath(), static_cast<int>(size % 2));
  sound.Play(0, 0);
  if (Device()) {
    // Render is asked for 64 frames of two samples each.
    std::int16_t mix[2 * 64];
    (void)Device()->Render(mix, 64);
  }
  sound.Stop();
  return 0;
}
