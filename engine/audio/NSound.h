#pragma once
// One loaded sound effect: the whole sample data of a WAV file in one sound buffer. Sounds are made
// by the sound cache (CNAudio::LoadSound), which owns them; a sound whose file cannot be read has no
// buffer and stays silent.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/WaveFile.h"
#include "platform/sound/SoundTypes.h"

namespace platform {
class SoundDevice;
class SoundBuffer;
}  // namespace platform

class CNSound {
 public:
  static constexpr std::uint32_t kPlayLooping = DSBPLAY_LOOPING;

  // flags: 0 a plain sound, 1 a sound with 3D control.
  CNSound(platform::SoundDevice* device, const std::string& path, int flags);
  virtual ~CNSound();
  CNSound(const CNSound&) = delete;
  CNSound& operator=(const CNSound&) = delete;

  // Does not restart a playing sound; Rewind first for that. flags: 0 once, kPlayLooping.
  [[nodiscard]] HRESULT Play(std::uint32_t priority, std::uint32_t flags);
  void Stop();
  void Rewind();
  bool IsPlaying();
  [[nodiscard]] HRESULT SetVolume(float level);

  [[nodiscard]] HRESULT Set3DParameters(const Vector3& position, const Vector3& velocity);
  [[nodiscard]] HRESULT Set3DDistances(float minDistance, float maxDistance);

  // The buffer, or null for a silent sound.
  platform::SoundBuffer* Buffer() const { return buffer_.get(); }

 private:
  [[nodiscard]] HRESULT RestoreBuffer(platform::SoundBuffer* buffer, bool* restored);
  [[nodiscard]] HRESULT FillBuffer(platform::SoundBuffer* buffer, bool repeat);

  std::unique_ptr<platform::SoundBuffer> buffer_;
  std::uint32_t size_ = 0;
  std::unique_ptr<WaveFile> wave_;
  bool has3D_ = false;
  platform::Buffer3D parameters3D_;
};
