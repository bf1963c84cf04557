/*
 * Holds the float texels that the battle sprites are painted into and turns them into bytes at the
 * end. Over and Composite cover what is there, Add only brightens it, and ToImage does the
 * clamping. Access by coordinates checks the bounds: painting outside does nothing and reading
 * there gives zero, so painters need not clip.
 */
#include "tools/datagen/art/Layer.h"

#include <algorithm>
#include <cmath>

namespace datagen {

Colour Scale(Colour c, float s) { return {c.r * s, c.g * s, c.b * s}; }
Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Layer::Layer(int width, int height) : width_(width), height_(height), texels_(std::size_t(width) * height) {}

Layer::Texel* Layer::At(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  return &texels_[std::size_t(y) * width_ + x];
}

void Layer::Over(int x, int y, Colour colour, float opacity) {
  Texel* t = At(x, y);
  if (!t || opacity <= 0) return;
  opacity = std::min(opacity, 1.0f);
  const float keep = 1 - opacity;
  // The colour comes in unmultiplied and is multiplied here: white at 0.5 over opaque black gives
  // 0.5 in each channel and alpha 0.5 + 0.5 = 1.
  t->r = colour.r * opacity + t->r * keep;
  t->g = colour.g * opacity + t->g * keep;
  t->b = colour.b * opacity + t->b * keep;
  t->a = opacity + t->a * keep;
}

void Layer::Add(int x, int y, Colour colour, float amount) {
  Texel* t = At(x, y);
  if (!t || amount <= 0) return;
  t->r += colour.r * amount;
  t->g += colour.g * amount;
  t->b += colour.b * amount;
}

float Layer::Alpha(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return texels_[std::size_t(y) * width_ + x].a;
}

Colour Layer::Premultiplied(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const Texel& t = texels_[std::size_t(y) * width_ + x];
  return {t.r, t.g, t.b};
}

void Layer::Fade(int x, int y, float factor) {
  if (Texel* t = At(x, y)) {
    t->r *= factor;
    t->g *= factor;
    t->b *= factor;
    t->a *= factor;
  }
}

void Layer::Composite(const Layer& top) {
  // Texels are paired by index, not by position, so both layers need the same width to line up.
  for (std::size_t i = 0; i < texels_.size() && i < top.texels_.size(); ++i) {
    const Texel& s = top.texels_[i];
    Texel& d = texels_[i];
    const float keep = 1 - std::min(s.a, 1.0f);
    d = {s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, std::min(1.0f, s.a + d.a * keep)};
  }
}

RgbaImage Layer::ToImage() const {
  RgbaImage image(width_, height_);
  // Sums of light may exceed 1 until here; clamping earlier would lose them before a later Fade.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Texel& t = texels_[std::size_t(y) * width_ + x];
      image.At(x, y) = Rgba{byte(t.r), byte(t.g), byte(t.b), byte(t.a)};
    }
  }
  return image;
}

}  // namespace datagen
