#pragma once
// The look of every ship type of the ship table, by family: the players' cool white, cyan and
// steel, orange scouts, red fighters, violet heavies, green organics, stone meteors, and bosses
// twice the size of anything else.
#include "tools/datagen/art/ShipPainter.h"

namespace datagen {

// The design of a ship type: the rockets, whose visible body is their first engine, get an empty
// 2 x 2 picture; a type with no design of its own throws, naming it.
ShipDesign DesignFor(int type);
bool FacesLeft(int type);

}  // namespace datagen
