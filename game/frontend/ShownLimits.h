#pragma once
// The ranges the screens can show: values read from user-writable files are clamped to them.
#include <algorithm>
#include <cstdint>

constexpr std::int32_t kLivesCap = 5;           // the shop sells no life past it
constexpr std::int32_t kDronesCap = 10;         // nor a drone
constexpr std::int32_t kHeldCorpsesShown = 99;  // the shop's count shows two digits
constexpr std::int32_t kLargestCount = 99999;   // coins and scores show five digits

inline std::int32_t ClampLives(std::int32_t lives) { return std::clamp(lives, 0, kLivesCap); }
inline std::int32_t ClampCount(std::int32_t count) { return std::clamp(count, 0, kLargestCount); }
