#pragma once
// The sound cache: every loaded sound effect, in loading order, until exit.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NSound.h"

namespace platform {
class SoundDevice;
}

class CNSoundManager {
 public:
  explicit CNSoundManager(platform::SoundDevice* device);
  virtual ~CNSoundManager();
  CNSoundManager(const CNSoundManager&) = delete;
  CNSoundManager& operator=(const CNSoundManager&) = delete;

  // The first sound loaded under exactly this name, or null.
  CNSound* FindSound(const std::string& name) const;
  // Without reload, the sound already loaded under the name; otherwise a new, independent instance
  // of "Data\Sounds\<name>", which shares the sample memory of an instance already loaded with the
  // same name and flags. Never null: an unreadable file gives a silent sound.
  CNSound* LoadSound(const std::string& name, int flags, bool reload);
  // Every sound to the current SoundVolume.
  void ApplyVolume();

  // Sounds loaded from now on play on device.
  void SetDevice(platform::SoundDevice* device) { device_ = device; }
  std::size_t Count() const { return entries_.size(); }

 private:
  struct SoundEntry {
    std::string name;
    std::unique_ptr<CNSound> sound;
    int flags;
  };

  std::unique_ptr<CNSound> NewInstance(const std::string& name, int flags) const;

  std::vector<SoundEntry> entries_;
  platform::SoundDevice* device_;
};
