/*
 * Keeps loaded sounds in a list, searched by name for reuse and by name and flags for duplication.
 * LoadSound hands out plain pointers that stay owned by the list, so they are valid until the
 * manager is destroyed.
 */
#include "engine/audio/NSoundManager.h"

#include "engine/audio/NSound.h"
#include "engine/core/Config.h"
#include "engine/core/Trace.h"

CNSoundManager::CNSoundManager(platform::SoundDevice* device) : device_(device) {}

CNSoundManager::~CNSoundManager() {
  if (entries_.empty()) return;
  TraceSink("%d sounds found in memory\n", static_cast<int>(entries_.size()));
  for (SoundEntry& entry : entries_) {
    entry.sound->Stop();
    entry.sound->Rewind();
    entry.sound.reset();
  }
  entries_.clear();
  TraceSink("sounds unloaded from memory successfully\n");
}

CNSound* CNSoundManager::FindSound(const std::string& name) const {
  for (const SoundEntry& entry : entries_) {
    if (entry.name == name) return entry.sound.get();
  }
  return nullptr;
}

CNSound* CNSoundManager::LoadSound(const std::string& name, int flags, bool reload) {
  if (!reload) {
    // The name alone decides: a sound first loaded with flags 0 is also returned to a caller
    // asking for flags 1.
    if (CNSound* found = FindSound(name)) return found;
  }
  // Growing the vector moves the owning pointers, not the sounds, so pointers returned earlier
  // stay valid.
  entries_.push_back({name, NewInstance(name, flags), flags});
  return entries_.back().sound.get();
}

std::unique_ptr<CNSound> CNSoundManager::NewInstance(const std::string& name, int flags) const {
  for (const SoundEntry& entry : entries_) {
    if (entry.name != name || entry.flags != flags) continue;
    // A silent entry cannot be duplicated; the search goes on, and the file is read if no entry
    // serves.
    if (std::unique_ptr<CNSound> duplicate = entry.sound->Duplicate(device_)) return duplicate;
  }
  return std::make_unique<CNSound>(device_, "Data\\Sounds\\" + name, flags);
}

void CNSoundManager::ApplyVolume() {
  for (SoundEntry& entry : entries_) entry.sound->SetVolume(Config.SoundVolume);
}
