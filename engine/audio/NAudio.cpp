/*
 * Owns the sound device and the cache of effects, and passes listener changes to the device.
 * Sounds may be requested before Init, in which case the cache starts without a device and Init
 * connects it later. The listener setters all go through ModifyListener, which does nothing until
 * Init has reached the listener or once Release has run.
 */
#include "engine/audio/NAudio.h"

#include "engine/audio/WaveEncoding.h"
#include "engine/core/Config.h"
#include "engine/core/Trace.h"
#include "platform/sound/SoundDevice.h"

CNAudio SoundSystem;

CNAudio::~CNAudio() { Release(); }

HRESULT CNAudio::Init(HWND window) {
  window_ = window;
  const platform::WaveFormat primary =
      PcmFormat(static_cast<std::uint16_t>(Config.Channels), static_cast<std::uint32_t>(Config.Frequency),
                static_cast<std::uint16_t>(Config.BitRate));
  HRESULT hr = platform::SoundDevice::Create(primary, &device_);
  if (FAILED(hr)) return ReportError(hr, "NAUDIO");
  hr = device_->SetCooperativeLevel(window, DSSCL_EXCLUSIVE);
  if (FAILED(hr)) return ReportError(hr, "NAUDIO");
  // Sounds asked for before the device existed stay in the cache (silent).
  if (manager_) {
    // The existing cache is kept because it owns the sounds already loaded; a new one would
    // destroy them.
    manager_->SetDevice(device_.get());
  } else {
    manager_ = std::make_unique<CNSoundManager>(device_.get());
  }

  hr = device_->SetPrimaryFormat(primary);
  if (FAILED(hr)) return ReportError(hr, "NAUDIO");

  listener_ = true;
  listenerParameters_.size = sizeof(platform::Listener3D);
  hr = device_->GetListener(&listenerParameters_);
  if (FAILED(hr)) return ReportError(hr, "NAUDIO");
  return hr;
}

void CNAudio::Release() {
  listener_ = false;
  // The cache holds a plain pointer to the device, so it has to go before the device does.
  manager_.reset();
  device_.reset();
}

CNSound* CNAudio::LoadSound(const std::string& name, int flags, bool reload) {
  // Before Init the pointer passed here is null.
  if (!manager_) manager_ = std::make_unique<CNSoundManager>(device_.get());
  return manager_->LoadSound(name, flags, reload);
}

void CNAudio::ApplySoundVolume() {
  if (manager_) manager_->ApplyVolume();
}

template <class Change>
void CNAudio::ModifyListener(Change change) {
  // This flag also guards device_, which the next lines use without a check of their own.
  if (!listener_) return;
  (void)device_->GetListener(&listenerParameters_);
  // The change edits a fresh copy of the current values, so fields it leaves alone keep their
  // setting.
  change(listenerParameters_);
  (void)device_->SetListener(listenerParameters_);
}

void CNAudio::SetListener(const Vector3& position, const Vector3& /*target*/) {
  // The orientation is fixed; the target is not used.
  ModifyListener([&](platform::Listener3D& l) {
    l.position = position;
    // Each call writes these fixed axes, replacing an orientation set earlier through
    // SetListenerOrientation.
    l.front = {-1, 0, 0};
    l.top = {0, 0, 1};
  });
}

void CNAudio::SetListenerOrientation(const Vector3& front, const Vector3& top) {
  ModifyListener([&](platform::Listener3D& l) {
    l.front = front;
    l.top = top;
  });
}

void CNAudio::SetListenerMotion(const Vector3& position, const Vector3& velocity) {
  ModifyListener([&](platform::Listener3D& l) {
    l.position = position;
    l.velocity = velocity;
  });
}

void CNAudio::SetListenerFactors(float distance, float rolloff, float doppler) {
  ModifyListener([&](platform::Listener3D& l) {
    l.distanceFactor = distance;
    l.rolloffFactor = rolloff;
    l.dopplerFactor = doppler;
  });
}
