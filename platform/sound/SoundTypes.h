#pragma once
// Values and records of the sound layer, with the codes and units of DirectSound 8.
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/system/HResult.h"

constexpr std::uint32_t DSBSTATUS_PLAYING = 0x1;
constexpr std::uint32_t DSBSTATUS_BUFFERLOST = 0x2;
constexpr std::uint32_t DSBSTATUS_LOOPING = 0x4;
constexpr std::uint32_t DSBPLAY_LOOPING = 0x1;
constexpr std::uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
constexpr std::uint32_t DSBCAPS_CTRL3D = 0x10;
constexpr std::uint32_t DSBCAPS_CTRLVOLUME = 0x80;
constexpr std::uint32_t DSSCL_EXCLUSIVE = 3;
constexpr std::uint32_t DS3DMODE_NORMAL = 0;
constexpr std::int32_t DSBVOLUME_MIN = -10000;
constexpr std::int32_t DSBVOLUME_MAX = 0;
constexpr std::uint32_t DSBSIZE_MIN = 4;
constexpr std::uint32_t DSBSIZE_MAX = 0x0FFFFFFF;
constexpr std::uint16_t WAVE_FORMAT_PCM = 1;
// Its 22 extra bytes end in a sub-format GUID, which says what the samples are.
constexpr std::uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;

namespace platform {

// WAVEFORMATEX: 18 bytes on file plus `extra` (cbSize bytes) for formats other than PCM.
struct WaveFormat {
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSec = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::vector<std::uint8_t> extra;

  std::size_t RecordSize() const { return 18 + extra.size(); }
  bool operator==(const WaveFormat&) const = default;
};

// Positions and directions in the 3D code's left-handed space.
using SoundVector = Vector3;

// DS3DLISTENER (dwSize 64).
struct Listener3D {
  std::uint32_t size = 64;
  SoundVector position, velocity;
  float distanceFactor = 1.0f, rolloffFactor = 1.0f, dopplerFactor = 1.0f;
  SoundVector front{0, 0, 1}, top{0, 1, 0};
};

// DS3DBUFFER (dwSize 64).
struct Buffer3D {
  std::uint32_t size = 64;
  SoundVector position, velocity;
  std::uint32_t insideConeAngle = 360, outsideConeAngle = 360;
  SoundVector coneOrientation{0, 0, 1};
  std::int32_t coneOutsideVolume = 0;
  float minDistance = 1.0f, maxDistance = 1.0e9f;
  std::uint32_t mode = DS3DMODE_NORMAL;
};

// Hundredths of a decibel (-10000..0) to a linear gain.
float GainFromVolume(std::int32_t volume);

}  // namespace platform
