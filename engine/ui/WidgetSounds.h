#pragma once
// The hover and click sounds that buttons and text boxes share through the sound cache.
#include "engine/core/NGameEntity.h"

// Enters "over" ("mouse_over.wav") and "click" ("mouse_click.wav") into the entity's sounds.
void LoadWidgetSounds(CNGameEntity& entity);
// Rewinds and plays one of them; a sound that did not load plays nothing.
void PlayWidgetSound(CNGameEntity& entity, const char* name);
