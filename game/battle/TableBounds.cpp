/*
 * Reads one number from a table and forces it into a range.
 */
#include "game/battle/TableBounds.h"

#include <cmath>

#include "game/world/TableReader.h"

float ReadBoundedFloat(TableReader& table, const char* what, float low, float high) {
  const float value = table.ReadFloat();
  // Both comparisons are false for a NaN, so it falls through, and the next test then picks low.
  if (value >= low && value <= high) return value;
  const float used = value > high ? high : low;
  // A value read as the table ended is replaced without a message.
  if (!table.HasEnded()) {
    table.Warn("%s %g is outside %g to %g; %g is used\n", what, static_cast<double>(value), static_cast<double>(low),
               static_cast<double>(high), static_cast<double>(used));
  }
  return used;
}

std::int32_t ReadBoundedInt(TableReader& table, const char* what, std::int32_t low, std::int32_t high) {
  const std::int32_t value = table.ReadInt();
  if (value >= low && value <= high) return value;
  // With bounds 0 to 5, 9 becomes 5 and -2 becomes 0.
  const std::int32_t used = value > high ? high : low;
  if (!table.HasEnded()) table.Warn("%s %d is outside %d to %d; %d is used\n", what, value, low, high, used);
  return used;
}
