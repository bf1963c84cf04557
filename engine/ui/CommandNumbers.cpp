/*
 * Parses comma-separated integers straight from the string's buffer, counting every piece but
 * storing only the first maxValues, so a caller can compare the result with the number of values
 * it needs.
 */
#include "engine/ui/CommandNumbers.h"

#include <cstdlib>
#include <cstring>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

int ReadCommandNumbers(const std::string& parameter, int* values, int maxValues) {
  const char* begin = parameter.c_str();
  const char* end = begin + parameter.size();
  while (begin < end && IsBlank(*begin)) ++begin;
  while (end > begin && IsBlank(end[-1])) --end;
  int pieces = 0;
  const char* piece = begin;
  while (piece < end) {
    // atoi stops at the next comma, so an empty piece reads as 0: "1,,2" gives 1, 0, 2 and a count
    // of 3.
    if (pieces < maxValues) values[pieces] = std::atoi(piece);
    ++pieces;
    const void* comma = std::memchr(piece, ',', static_cast<std::size_t>(end - piece));
    if (comma == nullptr) break;
    piece = static_cast<const char*>(comma) + 1;
  }
  return pieces;
}
