#pragma once
// Everything of the battle that glows: engine flames, muzzle flashes, the launched rockets with
// their exhaust, bullets, shields and the gravity beams. Colour by owner: the players cyan (player
// 2 mint), enemies magenta and orange, organics green.
#include "tools/datagen/art/Layer.h"
#include "tools/datagen/world/WorldTables.h"

namespace datagen {

// Frame frame (of frames) of a flame or flash; all frames of a look have one size.
Layer FlamePicture(FlameLook look, int frame, int frames);
Layer BulletPicture(BulletLook look);
// Shield kinds 0 and 2 cover a player's ship, 1 and 3 a drone; six frames each.
Layer ShieldPicture(int kind, int frame);
// The gravity beam of player 1 or 2.
Layer BeamPicture(int player);

// Adds a soft elliptic glow: colour times intensity at the centre, falling off to nothing at
// twice the radii.
void AddGlow(Layer& layer, float cx, float cy, float rx, float ry, Colour colour, float intensity);

}  // namespace datagen
