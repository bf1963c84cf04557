#pragma once
// Small string helpers shared by every text reader.
#include <cstdint>
#include <string>

// Space, tab, carriage return or line feed.
bool IsSpace(char c);
// Removes leading and trailing IsSpace characters in place.
void Trim(std::string& text);
// ASCII-only case conversion in place; other bytes are kept.
void ToLower(std::string& text);
void ToUpper(std::string& text);
// acos clamped to [-1, 1], in single precision.
float SafeAcos(float x);

// atol as the data files expect it: leading spaces and a sign, then digits; 0 when there are none;
// values beyond the 32-bit range are clamped.
std::int32_t TextToInt(const std::string& text);
// atof in the "C" locale whatever the process locale says.
float TextToFloat(const std::string& text);
