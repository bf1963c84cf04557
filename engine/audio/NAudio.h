#pragma once
// The sound device of the system and the cache in which every sound effect lives until exit.
#include <memory>
#include <string>

#include "engine/audio/NSoundManager.h"
#include "platform/sound/SoundTypes.h"
#include "platform/system/Window.h"

class CNSound;

namespace platform {
class SoundDevice;
}

class CNAudio {
 public:
  CNAudio() = default;
  virtual ~CNAudio();
  CNAudio(const CNAudio&) = delete;
  CNAudio& operator=(const CNAudio&) = delete;

  // Opens the device on the window and sets the output format from the settings.
  [[nodiscard]] HRESULT Init(HWND window);
  // Deletes every sound and closes the device; safe to call again.
  void Release();

  CNSound* LoadSound(const std::string& name, int flags, bool reload);
  void ApplySoundVolume();

  void SetListener(const Vector3& position, const Vector3& target);
  void SetListenerOrientation(const Vector3& front, const Vector3& top);
  void SetListenerMotion(const Vector3& position, const Vector3& velocity);
  void SetListenerFactors(float distance, float rolloff, float doppler);

  CNSoundManager* Manager() const { return manager_.get(); }
  platform::SoundDevice* Device() const { return device_.get(); }
  const platform::Listener3D& ListenerParameters() const { return listenerParameters_; }

 private:
  // Reads the listener, lets change alter it and writes it back at once.
  template <class Change>
  void ModifyListener(Change change);

  HWND window_ = nullptr;
  std::unique_ptr<platform::SoundDevice> device_;
  std::unique_ptr<CNSoundManager> manager_;
  bool listener_ = false;
  platform::Listener3D listenerParameters_;
};

extern CNAudio SoundSystem;
