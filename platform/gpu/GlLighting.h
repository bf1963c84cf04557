#pragma once
// The uniforms of the fixed-function lighting and of the cube texture lookup in one shader program.
#include <cstdint>

#include "platform/gpu/DeviceStates.h"

namespace gpu {

class GlLighting {
 public:
  void Locate(std::uint32_t program);
  // World matrix, eye, ambient, material, colour sources and the enabled lights in index order.
  void Upload(const DeviceStates& states) const;

 private:
  int world_ = -1, eye_ = -1, ambient_ = -1;
  int materialDiffuse_ = -1, materialAmbient_ = -1, materialEmissive_ = -1, colourSources_ = -1;
  int lightCount_ = -1, lightPosition_ = -1, lightDirection_ = -1, lightDiffuse_ = -1, lightAmbient_ = -1;
  int lightAttenuation_ = -1;
};

}  // namespace gpu
