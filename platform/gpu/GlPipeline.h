#pragma once
// The shader program that stands in for the fixed-function pipeline, and the GL state it last applied.
#include <cstdint>

#include "platform/gpu/DeviceStates.h"

namespace gpu {

class Texture;

class GlPipeline {
 public:
  // False when the program does not compile or link (the message goes to stderr).
  bool Create();
  void Destroy();

  // Makes GL match the device states for the next draw of `fvf` vertices into a target of the given size.
  void Apply(const DeviceStates& states, std::uint32_t fvf, int targetWidth, int targetHeight);
  // Forgets what was applied, so the next Apply sets everything (after the target or context changed).
  void Invalidate() { valid_ = false; }

 private:
  void ApplyFixedState(const DeviceStates& states);
  void ApplyUniforms(const DeviceStates& states, std::uint32_t fvf, int targetWidth, int targetHeight);
  void ApplySamplers(const DeviceStates& states);

  std::uint32_t program_ = 0;
  std::uint32_t samplers_[kStageCount] = {};
  std::uint32_t whiteTexture_ = 0;
  struct Locations {
    int screenSpace, viewport, worldViewProj, ops, args0, args1, texCoord, factor, alphaFunc, alphaRef;
  } loc_{};
  bool valid_ = false;
  std::uint64_t appliedGeneration_ = 0;
  std::uint32_t appliedFvf_ = 0;
  int appliedWidth_ = 0, appliedHeight_ = 0;
};

}  // namespace gpu
