#pragma once
// Packs pictures that are drawn together into one texture, so that the renderer draws them in one
// batch. Add pictures by name, pack, then ask where each one landed (for the layouts' texel keys)
// and write the texture. Every picture gets a border of one texel copied from its own rim, so
// linear filtering at its edge reads its own texels, as clamping does in a texture of its own.
// Packing is deterministic: the same pictures give the same texture and rectangles.
#include <map>
#include <string>

#include "tools/datagen/Module.h"
#include "tools/datagen/RgbaImage.h"

namespace datagen {

struct TexelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class TextureAtlas {
 public:
  // Names are unique; adding after Pack is refused (std::logic_error).
  void Add(const std::string& name, RgbaImage picture);
  // Places every picture in the smallest power-of-two texture, at most maxSide on a side, that
  // holds them all; std::runtime_error when they do not fit.
  void Pack(int maxSide = 4096);

  // Where a picture lies in the texture, after Pack; std::out_of_range for a name never added.
  const TexelRect& Rect(const std::string& name) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  const RgbaImage& Texture() const { return texture_; }
  // The texture as "Data/Textures/<fileName>" (32-bit TGA).
  void Write(Output& out, const std::string& fileName) const;

 private:
  std::map<std::string, RgbaImage> pictures_;
  std::map<std::string, TexelRect> rects_;
  RgbaImage texture_{0, 0};
  int width_ = 0;
  int height_ = 0;
  bool packed_ = false;
};

// The layout keys that show a picture of the atlas on a window: "tx", "ty", "twidth" and
// "theight" lines (the window's "width" and "height" are the picture's size for a 1:1 draw).
std::string LayoutTexels(const TextureAtlas& atlas, const std::string& name);
// A button's keys: its normal look as "tx"/"ty", the lit one as "lx"/"ly", the pressed one as
// "px"/"py", all three in the same atlas.
std::string ButtonTexels(const TextureAtlas& atlas, const std::string& normal, const std::string& lit,
                         const std::string& pressed);

}  // namespace datagen
