/*
 * Edits strings in place and turns their text into numbers. Nothing here reports an error: text
 * without a number reads as 0.
 */
#include "engine/core/TextHelpers.h"

#include <locale.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/files/AsciiCase.h"

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void Trim(std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && IsSpace(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsSpace(text[begin])) ++begin;
  // In place: every line and every piece of the data files is trimmed, most with nothing to cut.
  text.erase(end);
  // The front goes last, since cutting it first would shift the text under end. Text of blanks
  // only has both at 0 and comes out empty.
  text.erase(0, begin);
}

void ToLower(std::string& text) {
  for (char& c : text) c = platform::FoldChar(c);
}

void ToUpper(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

float SafeAcos(float x) {
  if (x > 1.0f) return std::acos(1.0f);
  if (x < -1.0f) return std::acos(-1.0f);
  return std::acos(x);
}

std::int32_t TextToInt(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // strtoll stops at the 64-bit limits, so even a longer run of digits is clamped to the right
  // side: 3000000000 gives 2147483647.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

float TextToFloat(const std::string& text) {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return static_cast<float>(::strtod_l(text.c_str(), nullptr, c));
}
