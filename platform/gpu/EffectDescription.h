#pragma once
// What an effect file says: texture parameters and techniques made of passes of state assignments.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gpu {

struct EffectAssignment {
  enum class Target : std::uint8_t { Render, Stage, Sampler, Texture };
  Target target = Target::Render;
  std::uint8_t state = 0;  // a RenderState, StageState or SamplerState
  std::uint8_t index = 0;  // stage or sampler
  std::uint32_t value = 0; // the state's value, or the texture parameter's index for Texture
};

struct EffectPass {
  std::vector<EffectAssignment> assignments;
};

struct EffectTechnique {
  std::string name;
  // False when a pass sets a state this device does not have, or assigns a shader.
  bool valid = true;
  std::vector<EffectPass> passes;
};

struct EffectDescription {
  std::vector<std::string> textures;
  std::vector<EffectTechnique> techniques;
};

// Parses the effect-file subset: `texture name;`, `technique [name] { pass [name] { State[i] = Value; } }`
// and comments. False with a message naming the line for text it cannot read.
[[nodiscard]] bool ParseEffect(std::string_view text, EffectDescription* effect, std::string* error);

}  // namespace gpu
