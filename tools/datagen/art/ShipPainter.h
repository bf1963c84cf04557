#pragma once
// Ships drawn as layered vector parts (hull, plates, cockpit, fins) lit from the top left, with a
// dark outline and a rim highlight; glass and lights glow. Designs face right (nose at +x) with
// the origin at the ship's centre; enemies are painted mirrored so that they face left.
#include <vector>

#include "tools/datagen/art/Layer.h"
#include "tools/datagen/art/Shapes.h"

namespace datagen {

enum class Finish {
  Hull,   // painted metal, lit from the top left
  Plate,  // a panel on the hull: the same light, a crisp edge
  Glass,  // cockpit or eye: a bright highlight and a glow of its colour
  Light,  // a lamp or exhaust port: pure glow
  Rock,   // lit and speckled stone
  Flesh,  // organic: lit, with soft mottling
};

struct Part {
  Polygon shape;
  Colour colour;
  Finish finish = Finish::Hull;
};

struct ShipDesign {
  int width = 0, height = 0;  // the picture's size
  std::vector<Part> parts;    // painted in order
};

struct PaintOptions {
  bool faceLeft = false;
  float angle = 0;       // turned about the centre (wrecks tumble)
  bool wrecked = false;  // darkened, cracked and broken, the lights out
  bool burning = false;  // a wreck with embers
  int seed = 1;
};

Layer PaintShip(const ShipDesign& design, const PaintOptions& options = {});

}  // namespace datagen
