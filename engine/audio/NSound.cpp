/*
 * Loads a sound's samples into one device buffer and plays, moves and scales it from there. The
 * constructor reads the file, creates the buffer and fills it, while the second constructor takes
 * a duplicated buffer whose samples are already in place; both end in Prepare3D. Play first
 * restores a lost buffer and refills it from path_. A sound without a buffer accepts Play and
 * SetVolume with S_OK, but the 3D setters return E_FAIL.
 */
#include "engine/audio/NSound.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/audio/VolumeRule.h"
#include "engine/core/Config.h"
#include "engine/core/Trace.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

namespace {
// A buffer that stays lost after this many attempts is given up on: Play then plays nothing.
constexpr int kRestoreAttempts = 5;
constexpr auto kRestoreWait = std::chrono::milliseconds(10);
}  // namespace

CNSound::CNSound(platform::SoundDevice* device, const std::string& path, int flags) : path_(path), flags_(flags) {
  WaveFile wave;
  (void)wave.Open(path.c_str(), nullptr, WaveFile::kRead);
  size_ = wave.GetSize();
  const std::uint32_t caps = DSBCAPS_CTRLVOLUME | (flags == 1 ? DSBCAPS_CTRL3D : 0);
  // A failed Open leaves the format null, so an unreadable file ends here just as a missing device
  // does: no buffer, and Prepare3D, which dereferences it, is not reached.
  if (!device || !wave.Format() || FAILED(device->CreateBuffer(*wave.Format(), size_, caps, &buffer_))) {
    buffer_.reset();
    return;
  }
  (void)FillBuffer(buffer_.get(), wave, false);
  (void)buffer_->SetCurrentPosition(0);
  Prepare3D();
}

CNSound::CNSound(const CNSound& original, std::unique_ptr<platform::SoundBuffer> buffer)
    : path_(original.path_), flags_(original.flags_), buffer_(std::move(buffer)), size_(original.size_) {
  Prepare3D();
}

std::unique_ptr<CNSound> CNSound::Duplicate(platform::SoundDevice* device) const {
  std::unique_ptr<platform::SoundBuffer> buffer;
  // A silent sound has nothing to share; the null result sends CNSoundManager::NewInstance on to
  // its next candidate.
  if (!buffer_ || !device || FAILED(device->DuplicateBuffer(*buffer_, &buffer))) return nullptr;
  return std::unique_ptr<CNSound>(new CNSound(*this, std::move(buffer)));
}

void CNSound::Prepare3D() {
  // Must be set before Set3DDistances below, which returns E_FAIL while has3D_ is false.
  has3D_ = buffer_->Has3D();
  if (flags_ == 1 && has3D_) {
    // The structure's size goes in before the first Get3DParameters, as DirectSound structures
    // require.
    parameters3D_.size = sizeof(platform::Buffer3D);
    (void)buffer_->Get3DParameters(&parameters3D_);
    parameters3D_.mode = DS3DMODE_NORMAL;
    (void)buffer_->Set3DParameters(parameters3D_);
    (void)Set3DDistances(1.0f, 50.0f);
    SetVolume(Config.SoundVolume);
  }
}

CNSound::~CNSound() = default;

HRESULT CNSound::RestoreBuffer(platform::SoundBuffer* buffer, bool* restored) {
  if (restored) *restored = false;
  if (!buffer) return E_FAIL;
  std::uint32_t status = 0;
  HRESULT hr = buffer->GetStatus(&status);
  if (FAILED(hr)) return hr;
  // S_FALSE means nothing was lost. It passes a FAILED check, so Play carries on without a refill.
  if (!(status & DSBSTATUS_BUFFERLOST)) return S_FALSE;
  for (int attempt = 0; attempt < kRestoreAttempts; ++attempt) {
    hr = buffer->Restore();
    if (hr == S_OK) {
      if (restored) *restored = true;
      return S_OK;
    }
    // Only a buffer that is still lost is worth waiting for, at most 5 * 10 ms in all; after other
    // errors the next attempt follows at once.
    if (hr == DSERR_BUFFERLOST) std::this_thread::sleep_for(kRestoreWait);
  }
  return hr;
}

HRESULT CNSound::FillBuffer(platform::SoundBuffer* buffer, WaveFile& wave, bool repeat) {
  if (!buffer) return S_OK;
  (void)RestoreBuffer(buffer, nullptr);
  void* region = nullptr;
  std::uint32_t regionBytes = 0;
  if (FAILED(buffer->Lock(0, size_, &region, &regionBytes, nullptr, nullptr, 0))) return S_OK;
  auto* bytes = static_cast<std::uint8_t*>(region);
  // 8-bit PCM is unsigned with its midpoint at 128; wider samples are signed, so their silence is
  // 0.
  const std::uint8_t silence = buffer->Format().bitsPerSample == 8 ? 128 : 0;
  std::uint32_t filled = 0;
  (void)wave.ResetFile();
  (void)wave.Read(bytes, regionBytes, &filled);
  // With a region of 1000 bytes and 300 bytes of samples, filled goes 300, 600, 900, 1000. The
  // filled > 0 test and the break end the loop when the file yields nothing.
  while (repeat && filled > 0 && filled < regionBytes) {
    std::uint32_t more = 0;
    (void)wave.ResetFile();
    (void)wave.Read(bytes + filled, regionBytes - filled, &more);
    if (more == 0) break;
    filled += more;
  }
  // Whatever the file did not cover becomes silence, the whole region if nothing was read.
  std::memset(bytes + filled, silence, regionBytes - filled);
  (void)buffer->Unlock(region, regionBytes, nullptr, 0);
  return S_OK;
}

HRESULT CNSound::Play(std::uint32_t priority, std::uint32_t flags) {
  if (!buffer_) return S_OK;
  bool restored = false;
  const HRESULT hr = RestoreBuffer(buffer_.get(), &restored);
  if (FAILED(hr)) return hr;
  // Restoring brings back the memory but not its contents, so the samples are read again and
  // playback starts at the beginning.
  if (restored) {
    WaveFile wave;
    (void)wave.Open(path_.c_str(), nullptr, WaveFile::kRead);
    (void)FillBuffer(buffer_.get(), wave, false);
    Rewind();
  }
  return buffer_->Play(0, priority, flags);
}

void CNSound::Stop() {
  if (buffer_) (void)buffer_->Stop();
}

void CNSound::Rewind() {
  if (buffer_) (void)buffer_->SetCurrentPosition(0);
}

bool CNSound::IsPlaying() {
  if (!buffer_) return false;
  std::uint32_t status = 0;
  (void)buffer_->GetStatus(&status);
  return (status & DSBSTATUS_PLAYING) != 0;
}

HRESULT CNSound::SetVolume(float level) {
  if (!buffer_) return S_OK;
  // Level 0.5 gives 0.5^4 * -7000 = -437.5, truncated to -437 hundredths of a decibel.
  const HRESULT hr = buffer_->SetVolume(VolumeFromLevel(level));
  if (FAILED(hr)) return ReportError(hr, "NSOUND");
  return hr;
}

HRESULT CNSound::Set3DParameters(const Vector3& position, const Vector3& velocity) {
  if (!buffer_ || !has3D_) return E_FAIL;
  // The current parameters are fetched first so that writing the whole structure back keeps the
  // distances and mode.
  HRESULT hr = buffer_->Get3DParameters(&parameters3D_);
  if (FAILED(hr)) return hr;
  parameters3D_.position = position;
  parameters3D_.velocity = velocity;
  return buffer_->Set3DParameters(parameters3D_);
}

HRESULT CNSound::Set3DDistances(float minDistance, float maxDistance) {
  if (!buffer_ || !has3D_) return E_FAIL;
  HRESULT hr = buffer_->Get3DParameters(&parameters3D_);
  if (FAILED(hr)) return hr;
  parameters3D_.minDistance = minDistance;
  parameters3D_.maxDistance = maxDistance;
  return buffer_->Set3DParameters(parameters3D_);
}
