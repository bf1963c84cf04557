#pragma once
// The volume rule shared by sound effects, music and a video's sound: a level from 0 to 1 becomes
// hundredths of a decibel, (1 - level)^4 * -7000, truncated toward zero.
#include <cstdint>

std::int32_t VolumeFromLevel(float level);
