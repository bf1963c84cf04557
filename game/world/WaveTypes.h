#pragma once
// The wave types of "waves.txt", reloaded last at every level start, and the spline paths they
// own.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

class CNSpline;

struct WaveType {
  std::int32_t id = 0;
  std::int32_t movementMode = 0;
  CNSpline* spline = nullptr;  // owned by WaveSplines
  float acceleration = 0.0f;
  float screenFraction = 0.3f;
  Vector2 min;  // spawn rectangle, or the spawn point when fixed
  Vector2 max;
  std::int32_t fixedPosition = 0;
};

extern std::map<std::int32_t, WaveType> WaveTypes;
extern std::vector<std::unique_ptr<CNSpline>> WaveSplines;

// ClearWaveTypes, then reads "Data\<fileName>" and the splines it names.
void LoadWaveTypes(const std::string& fileName);
void ClearWaveTypes();
