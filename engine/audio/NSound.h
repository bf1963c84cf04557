#pragma once
// One loaded sound effect: the whole sample data of a WAV file in one sound buffer. Sounds are made
// by the sound cache (CNAudio::LoadSound), which owns them; a sound whose file cannot be read has no
// buffer and stays silent. Once the buffer is filled the file's bytes are let go: a buffer whose
// memory was lost is refilled from the file.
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

  // A further instance of this sound on the same sample memory, as a fresh sound of the same file
  // and flags starts; null when this sound is silent or device cannot share its buffer.
  std::unique_ptr<CNSound> Duplicate(platform::SoundDevice* device) const;

  // Does not restart a playing sound; Rewind first for that. flags: 0 once, kPlayLooping.
  HRESULT Play(std::uint32_t priority, std::uint32_t flags);
  void Stop();
  void Rewind();
  bool IsPlaying();
  HRESULT SetVolume(float level);

  [[nodiscard]] HRESULT Set3DParameters(const Vector3& position, const Vector3& velocity);
  [[nodiscard]] HRESULT Set3DDistances(float minDistance, float maxDistance);

  // The buffer, or null for a silent sound.
  platform::SoundBuffer* Buffer() const { return buffer_.get(); }

 private:
  CNSound(const CNSound& original, std::unique_ptr<platform::SoundBuffer> buffer);
  // The 3D parameters and the volume a sound made with flags 1 starts with.
  void Prepare3D();
  [[nodiscard]] HRESULT RestoreBuffer(platform::SoundBuffer* buffer, bool* restored);
  [[nodiscard]] HRESULT FillBuffer(platform::SoundBuffer* buffer, WaveFile& wave, bool repeat);

  std::string path_;
  int flags_ = 0;
  std::unique_ptr<platform::SoundBuffer> buffer_;
  std::uint32_t size_ = 0;
  bool has3D_ = false;
  platform::Buffer3D parameters3D_;
};
