/*
 * Maps a level to an attenuation along a fourth-power curve: 0.5 gives 0.0625 * -7000 = -437.5,
 * returned as -437.
 */
#include "engine/audio/VolumeRule.h"

std::int32_t VolumeFromLevel(float level) {
  const float d = static_cast<float>(1.0 - static_cast<double>(level));
  return static_cast<std::int32_t>(d * d * d * d * -7000.0f);
}
