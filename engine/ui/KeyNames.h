#pragma once
// Key names by DirectInput key code, as the action bindings file writes them ("Space", "LCtrl").
#include <array>
#include <string>

constexpr int KeyNameCount = 212;  // codes 0x00 to 0xD3
extern const std::array<std::string, KeyNameCount> KeyNameTable;

// The name of any code; codes past the table are "undefined key" like the unnamed ones.
const std::string& KeyName(unsigned code);
