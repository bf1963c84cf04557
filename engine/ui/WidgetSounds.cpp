/*
 * Loads two fixed sounds into an entity's NamedSounds and plays them by key, rewinding first so
 * that a repeated event starts the sound from its beginning.
 */
#include "engine/ui/WidgetSounds.h"

#include "engine/audio/NAudio.h"
#include "engine/audio/NSound.h"

void LoadWidgetSounds(CNGameEntity& entity) {
  entity.NamedSounds["over"] = SoundSystem.LoadSound("mouse_over.wav", 0, false);
  entity.NamedSounds["click"] = SoundSystem.LoadSound("mouse_click.wav", 0, false);
}

void PlayWidgetSound(CNGameEntity& entity, const char* name) {
  const auto found = entity.NamedSounds.find(name);
  if (found == entity.NamedSounds.end() || found->second == nullptr) return;
  found->second->Rewind();
  found->second->Play(0, 0);
}
