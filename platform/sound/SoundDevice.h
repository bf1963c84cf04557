#pragma once
// The sound device: an OpenAL Soft device and context standing in for DirectSound 8. Buffers take an
// OpenAL source from a pool only while they play, since OpenAL has fewer sources than the game has
// sounds. Streams (the music) are refilled from threads of their own and also before every block a
// loopback device mixes, so that tests which render frame by frame never wait on the wall clock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound/SoundTypes.h"

namespace platform {

class SoundBuffer;
class NowhereOutput;

// Something the device plays from a queue that must be kept filled.
class SoundStream {
 public:
  virtual ~SoundStream() = default;
  // Tops up the queue; called from any thread.
  virtual void Service() = 0;
  // The device is closing: stop the thread and give back every OpenAL object.
  virtual void DeviceClosing() = 0;
};

class SoundDevice {
 public:
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // DirectSoundCreate8: the default output; without one a device that renders nowhere in real time.
  // The mixer starts in `primary` when it can (the format SetPrimaryFormat will be given, so the
  // context is made once), else in DirectSound's default format.
  [[nodiscard]] static HRESULT Create(const WaveFormat& primary, std::unique_ptr<SoundDevice>* device);
  // Tests: devices created from now on are loopback devices that mix only in Render.
  static void UseLoopback(bool loopback);
  // The open device (music plays through it), or null.
  static SoundDevice* Active();

  [[nodiscard]] HRESULT SetCooperativeLevel(const void* window, std::uint32_t level);
  // The primary buffer's format becomes the output format (PCM, 1-2 channels, 8 or 16 bits); the
  // format already in use changes nothing.
  [[nodiscard]] HRESULT SetPrimaryFormat(const WaveFormat& format);
  const WaveFormat& PrimaryFormat() const { return primary_; }
  // The rate the mixer really runs at.
  int OutputRate() const;

  // A secondary buffer of `bytes` bytes in `format` (PCM only).
  [[nodiscard]] HRESULT CreateBuffer(const WaveFormat& format, std::uint32_t bytes, std::uint32_t flags,
                       std::unique_ptr<SoundBuffer>* buffer);
  // DuplicateSoundBuffer: a buffer on original's sample memory, from position 0 at full volume.
  // DSERR_INVALIDPARAM when original does not belong to this device.
  [[nodiscard]] HRESULT DuplicateBuffer(const SoundBuffer& original, std::unique_ptr<SoundBuffer>* duplicate);

  [[nodiscard]] HRESULT GetListener(Listener3D* listener) const;
  [[nodiscard]] HRESULT SetListener(const Listener3D& listener);

  // Effects are silent, not paused, while the window has lost the focus.
  void SetFocus(bool focused);
  float FocusGain() const { return focused_ ? 1.0f : 0.0f; }

  // Loopback devices: mixes `frames` frames of the output format into out.
  [[nodiscard]] bool Render(void* out, int frames);

  void AddStream(SoundStream* stream);
  void RemoveStream(SoundStream* stream);

  // For buffers: a source while playing; 0 when every source is in use.
  unsigned AcquireSource(SoundBuffer* owner);
  void ReleaseSource(unsigned source, SoundBuffer* owner);
  void AddBuffer(SoundBuffer* buffer);
  void RemoveBuffer(SoundBuffer* buffer);

 private:
  SoundDevice() = default;
  [[nodiscard]] HRESULT OpenContext(const WaveFormat& format);
  void Close();

  struct Lease {
    unsigned source;
    SoundBuffer* owner;
  };

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool loopback_ = false;
  bool paced_ = false;  // a loopback device standing in for a missing output, mixed in real time
  bool focused_ = true;
  WaveFormat primary_;
  Listener3D listener_;
  std::vector<unsigned> freeSources_;
  std::vector<Lease> leases_;
  std::vector<SoundBuffer*> buffers_;
  int sourcesMade_ = 0;
  std::mutex streamsLock_;
  std::vector<SoundStream*> streams_;
  std::unique_ptr<NowhereOutput> nowhere_;
};

}  // namespace platform
