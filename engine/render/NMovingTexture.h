#pragma once
// "movingtex": scrolls the texture, and while Fading writes white with the fade alpha into the vertices.
#include "engine/render/NVertexEffect.h"

class CNMovingTexture : public CNVertexEffect {
 public:
  CNMovingTexture(std::string name, std::vector<std::string> parameters, float uSpeed, float vSpeed);

  void Update(float dt) override;
  void ApplyGui(const ScreenVertex* source, ScreenVertex* destination, int count) override;
  void Apply(const ObjectVertex* source, ObjectVertex* destination, int count) override;

  float GetUOffset() const { return uOffset_; }
  float GetVOffset() const { return vOffset_; }

  // Driven by the owner (the fade layer).
  bool Fading = false;
  float FadeSpeed = 100.0f;
  float Alpha = 255.0f;
  float MaxAlpha = 255.0f;

 private:
  std::uint32_t FadeColour() const;

  float uSpeed_, vSpeed_;
  float uOffset_ = 0.0f, vOffset_ = 0.0f;
};
