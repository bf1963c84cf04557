/*
 * Adds a running offset to texture coordinates and, while Fading, writes a changing alpha into the
 * vertex colours. Update advances both by the time step; Apply and ApplyGui then write the current
 * state into the destination vertices, so Update has to run first for a frame to show its own
 * step.
 */
#include "engine/render/NMovingTexture.h"

#include <cmath>

namespace {

// Brings an offset back between 0 and 1 by whole steps (exactly 1 stays 1), in constant time.
float Wrap(float offset) {
  // A NaN would otherwise survive every later addition and spoil the offset for good.
  if (!std::isfinite(offset)) return 0.0f;
  if (offset > 1.0f) {
    // For example 2.25 loses ceil(1.25) = 2 and becomes 0.25; below, -0.25 gains 1 and becomes
    // 0.75.
    offset -= std::ceil(offset - 1.0f);
  } else if (offset < 0.0f) {
    offset += std::ceil(-offset);
  }
  return offset;
}

}  // namespace

CNMovingTexture::CNMovingTexture(std::string name, std::vector<std::string> parameters, float uSpeed, float vSpeed)
    : CNVertexEffect(std::move(name), std::move(parameters)), uSpeed_(uSpeed), vSpeed_(vSpeed) {}

void CNMovingTexture::Update(float dt) {
  if (Fading) {
    Alpha = Alpha + FadeSpeed * dt;
    if (Alpha < 0.0f) {
      Alpha = 0.0f;
    } else if (Alpha > MaxAlpha) {
      Alpha = MaxAlpha;
    }
  }
  uOffset_ = Wrap(uOffset_ + uSpeed_ * dt);
  vOffset_ = Wrap(vOffset_ + vSpeed_ * dt);
}

std::uint32_t CNMovingTexture::FadeColour() const {
  // trunc(Alpha) modulo 256; a value outside int's range gives 0.
  const float a = std::trunc(Alpha);
  // The limit keeps the cast within long long. Floats from 2^31 upwards are multiples of 256, so
  // their low byte is 0 anyway.
  const long long whole = std::isfinite(a) && std::fabs(a) < 1e18f ? static_cast<long long>(a) : 0;
  return 0x00FFFFFFu | (static_cast<std::uint32_t>(whole & 255) << 24);
}

void CNMovingTexture::ApplyGui(const ScreenVertex* source, ScreenVertex* destination, int count) {
  const std::uint32_t colour = FadeColour();
  for (int i = 0; i < count; ++i) {
    // Starts from the source coordinates each time, so repeated calls do not add the offset twice.
    destination[i].u = source[i].u + uOffset_;
    destination[i].v = source[i].v + vOffset_;
    if (Fading) destination[i].diffuse = colour;
  }
}

void CNMovingTexture::Apply(const ObjectVertex* source, ObjectVertex* destination, int count) {
  const std::uint32_t colour = FadeColour();
  for (int i = 0; i < count; ++i) {
    destination[i].u0 = source[i].u0 + uOffset_;
    destination[i].v0 = source[i].v0 + vOffset_;
    if (Fading) destination[i].diffuse = colour;
  }
}
