#pragma once
// The command-line options that choose a level start, read alike by every tool that starts levels.
#include <string>
#include <string_view>

#include "tools/harness/LevelPlay.h"

namespace harness {
// A whole number from low to high, with nothing after it.
bool ReadWholeNumber(const char* text, int low, int high, int& value);

enum class OptionRead { NotThisOption, Read, Fault };

// Reads argv[i] if it is levelFlag N, "--difficulty D" or "--two-players" (moving i past a value it
// takes); on a value out of range, fault says what the option needs.
OptionRead ReadLevelStartOption(std::string_view levelFlag, int argc, char** argv, int& i, LevelStart& start,
                                std::string& fault);
}  // namespace harness
