/*
 * Reads the level-start options one argument at a time into a LevelStart, telling the caller
 * whether the argument was taken, faulty or not one of these.
 */
#include "tools/harness/LevelStartOptions.h"

#include <cerrno>
#include <cstdlib>

namespace harness {

bool ReadWholeNumber(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success.
  errno = 0;
  const long number = std::strtol(text, &end, 10);
  // "3x" stops at the x and "" converts nothing, so both are refused. The range is tested on the
  // long, before narrowing, and value is untouched on failure.
  if (end == text || *end != '\0' || errno == ERANGE || number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

OptionRead ReadLevelStartOption(std::string_view levelFlag, int argc, char** argv, int& i, LevelStart& start,
                                std::string& fault) {
  const std::string_view arg = argv[i];
  const bool hasValue = i + 1 < argc;
  if (arg == "--two-players") {
    start.twoPlayers = true;
    return OptionRead::Read;
  }
  // A flag that comes last, without a value, falls through to NotThisOption.
  if (arg == levelFlag && hasValue) {
    if (ReadWholeNumber(argv[++i], 0, 10, start.level)) return OptionRead::Read;
    fault = std::string(levelFlag) + " needs a level from 0 to 10";
    return OptionRead::Fault;
  }
  if (arg == "--difficulty" && hasValue) {
    if (ReadWholeNumber(argv[++i], 0, 3, start.difficulty)) return OptionRead::Read;
    fault = "--difficulty needs 0, 1, 2 or 3";
    return OptionRead::Fault;
  }
  return OptionRead::NotThisOption;
}

}  // namespace harness
