#pragma once
// A picture being painted for the battle sprites: premultiplied float colour, so that a texel can
// both cover what lies under it (alpha) and add light to it (colour above its alpha). The sprites
// are drawn with "sprite.fx" (source one, destination one minus source alpha): hulls blend over
// the frame and glows add to it, in one batch.
#include <vector>

#include "tools/datagen/RgbaImage.h"

namespace datagen {

struct Colour {
  float r = 0, g = 0, b = 0;
};

constexpr Colour Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }
Colour Scale(Colour c, float s);
Colour Mix(Colour a, Colour b, float t);

class Layer {
 public:
  Layer(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Paints colour over the texel with the given opacity (0..1).
  void Over(int x, int y, Colour colour, float opacity);
  // Adds light without covering what lies under it.
  void Add(int x, int y, Colour colour, float amount);
  float Alpha(int x, int y) const;
  Colour Premultiplied(int x, int y) const;
  // Scales colour and alpha of a texel (erasing with 0).
  void Fade(int x, int y, float factor);
  // Paints the other layer over this one, texel for texel.
  void Composite(const Layer& top);
  // 8-bit premultiplied texels for the atlas.
  RgbaImage ToImage() const;

 private:
  struct Texel {
    float r = 0, g = 0, b = 0, a = 0;
  };
  Texel* At(int x, int y);
  int width_, height_;
  std::vector<Texel> texels_;
};

}  // namespace datagen
