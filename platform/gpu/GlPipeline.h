#pragma once
// The shader programs that stand in for the fixed-function pipeline, one per combination of vertex
// layout, texture stage setup and alpha function in use, and the GL state last applied.
#include <cstdint>
#include <vector>

#include "platform/gpu/DeviceStates.h"
#include "platform/gpu/GlLighting.h"

namespace gpu {

class Texture;

// The viewport reaches this many pixels past each edge of the frame, and the shader maps positions
// to match. Window quads end half a pixel outside the frame; inside the viewport, the driver does
// not send them down its clipping path, and the pixels are the same.
constexpr int kGuardBorder = 1;

class GlPipeline {
 public:
  // Starts building the default program; a program that does not build fails its first draw.
  void Create();
  void Destroy();

  // Makes GL match the device states for the next draw of `fvf` vertices into a target of the given
  // size; false when no program can be built for them.
  [[nodiscard]] bool Apply(const DeviceStates& states, std::uint32_t fvf, int targetWidth, int targetHeight);
  // Forgets what was applied, so the next Apply sets everything (after the target or context changed).
  void Invalidate() { valid_ = false; }

 private:
  struct Variant {
    std::uint64_t key;
    std::uint32_t program;
    int viewport, worldViewProj, factor, alphaRef;
    GlLighting lighting;
  };

  // Compiles and links the program for a key at its first draw; null when it does not link (said
  // on stderr).
  const Variant* Build(std::uint64_t key);
  // The program for the key, built at its first use; null when it does not build.
  const Variant* Find(std::uint64_t key);
  void ApplyFixedState(const DeviceStates& states);
  void ApplyUniforms(const Variant& variant, const DeviceStates& states, bool screen, int width, int height);
  // Each sets only the units that differ from what was applied, or every unit after a change of target.
  void ApplySamplers(const DeviceStates& states, bool sameTarget);
  void BindTextures(const DeviceStates& states, bool sameTarget);

  std::vector<Variant> variants_;
  std::uint32_t samplers_[kStageCount] = {};
  std::uint32_t whiteTexture_ = 0;
  // What GL was last given: a draw sends only what differs (effects flip states back and forth).
  bool valid_ = false;
  std::uint64_t appliedGeneration_ = 0;
  DeviceStates applied_;
  Variant appliedVariant_{};
  std::uint32_t appliedFvf_ = 0;
  int appliedWidth_ = 0, appliedHeight_ = 0;
};

}  // namespace gpu
