#pragma once
// The state names an effect pass may assign and the names of their values.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gpu/EffectDescription.h"

namespace gpu {

enum class ValueKind : std::uint8_t { Bool, Number, Blend, BlendOp, Compare, Cull, TextureOp, TextureArg, Filter, Address };

struct StateInfo {
  EffectAssignment::Target target;
  std::uint8_t state;
  ValueKind kind;
};

// Names are matched without regard to case, as the effect compiler does.
std::optional<StateInfo> FindState(std::string_view name);
std::optional<std::uint32_t> FindValue(ValueKind kind, std::string_view name);

}  // namespace gpu
