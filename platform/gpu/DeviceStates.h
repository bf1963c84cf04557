#pragma once
// Everything a draw depends on that the state calls set, with Direct3D 9's defaults.
#include <array>
#include <cstdint>

#include "platform/gpu/GpuTypes.h"

namespace gpu {

class Texture;

constexpr int kLightCount = 8;

// The fixed-function lighting: material and lights, changed far less often than the other states.
struct LightingStates {
  Material material;
  Light lights[kLightCount];
  bool enabled[kLightCount] = {};
  // Bumped by every change, so the pipeline uploads them only after one.
  std::uint64_t generation = 1;
};

struct DeviceStates {
  std::array<std::uint32_t, static_cast<int>(RenderState::Count)> render{};
  std::array<std::array<std::uint32_t, static_cast<int>(StageState::Count)>, kStageCount> stage{};
  std::array<std::array<std::uint32_t, static_cast<int>(SamplerState::Count)>, kStageCount> sampler{};
  std::array<Texture*, kStageCount> textures{};
  std::array<float, 16> world{}, view{}, projection{};
  LightingStates lighting;
  // Bumped by every change, so the pipeline re-applies only after one.
  std::uint64_t generation = 1;

  // The values a freshly created or reset device has (`depthBuffer`: an automatic depth buffer exists).
  void SetDefaults(bool depthBuffer);

  std::uint32_t Render(RenderState s) const { return render[static_cast<int>(s)]; }
  std::uint32_t Stage(int i, StageState s) const { return stage[i][static_cast<int>(s)]; }
  std::uint32_t Sampler(int i, SamplerState s) const { return sampler[i][static_cast<int>(s)]; }
};

}  // namespace gpu
