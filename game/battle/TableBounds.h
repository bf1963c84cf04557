#pragma once
// Values of the battle's tables that must stay within bounds for the script and the scenery to
// behave: a number read is clamped into [low, high] (not a number: low), with a message.
#include <cstdint>

class TableReader;

float ReadBoundedFloat(TableReader& table, const char* what, float low, float high);
std::int32_t ReadBoundedInt(TableReader& table, const char* what, std::int32_t low, std::int32_t high);
