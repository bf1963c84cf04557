#pragma once
#include "game/world/NSprite2D.h"

// The frame a two-number template pattern takes: the sprite's frame when animated, else -1.
inline int TemplateFrame(const CNSprite2D& sprite) { return sprite.animated ? sprite.frame : -1; }
