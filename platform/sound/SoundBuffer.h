#pragma once
// A secondary sound buffer with DirectSound's semantics over an OpenAL buffer: Play on a playing
// buffer only takes the new looping flag, Stop keeps the position, a one-shot that reaches its end
// stops with its position back at 0, volumes are hundredths of a decibel. A duplicate plays the
// same sample memory (one OpenAL buffer) with a playing state, position and volume of its own; a
// refill or a loss of that memory reaches every buffer that shares it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/SoundTypes.h"

namespace platform {

class SoundDevice;

class SoundBuffer {
 public:
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // The whole buffer is one region: the second is always empty.
  [[nodiscard]] HRESULT Lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
               void** second, std::uint32_t* secondBytes, std::uint32_t flags);
  [[nodiscard]] HRESULT Unlock(void* first, std::uint32_t firstBytes, void* second, std::uint32_t secondBytes);

  [[nodiscard]] HRESULT Play(std::uint32_t reserved, std::uint32_t priority, std::uint32_t flags);
  [[nodiscard]] HRESULT Stop();
  [[nodiscard]] HRESULT SetCurrentPosition(std::uint32_t position);
  [[nodiscard]] HRESULT GetCurrentPosition(std::uint32_t* play, std::uint32_t* write);
  [[nodiscard]] HRESULT GetStatus(std::uint32_t* status);
  [[nodiscard]] HRESULT SetVolume(std::int32_t volume);
  [[nodiscard]] HRESULT GetVolume(std::int32_t* volume) const;
  // OpenAL never takes a buffer's memory away, so only LoseMemory makes one lost.
  [[nodiscard]] HRESULT Restore();
  // Tests: the memory is gone as when another program took the device; Restore fails with
  // DSERR_BUFFERLOST `failedRestores` times before it succeeds.
  void LoseMemory(int failedRestores);

  std::uint32_t Size() const { return bytes_; }
  const WaveFormat& Format() const { return format_; }

  // The 3D parameters of a buffer made with DSBCAPS_CTRL3D; kept as set.
  bool Has3D() const;
  [[nodiscard]] HRESULT Get3DParameters(Buffer3D* parameters) const;
  [[nodiscard]] HRESULT Set3DParameters(const Buffer3D& parameters);

  // For the device.
  void ApplyGain();
  void DropSource();
  void Detach();

 private:
  friend class SoundDevice;
  struct Samples;
  SoundBuffer(SoundDevice& device, const WaveFormat& format, std::uint32_t bytes, std::uint32_t flags);
  // A duplicate of original, which plays on device.
  SoundBuffer(SoundDevice& device, const SoundBuffer& original);
  // Every buffer on the shared memory gives its source back, keeping its position.
  void DropSharersSources();
  // Ends the lease of a source whose one-shot has played out.
  void CollectFinished();
  std::uint32_t SourcePosition() const;

  SoundDevice* device_;
  WaveFormat format_;
  std::uint32_t bytes_;
  std::uint32_t flags_;
  std::shared_ptr<Samples> samples_;
  unsigned source_ = 0;  // OpenAL source while playing
  std::uint32_t position_ = 0;
  std::int32_t volume_ = 0;
  bool looping_ = false;
  std::vector<std::uint8_t> staging_;  // only between Lock and Unlock
  Buffer3D parameters3D_;
};

}  // namespace platform
