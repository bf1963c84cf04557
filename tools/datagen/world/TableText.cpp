/*
 * Builds a table as text, one line per call. Int, Float, Pair and String turn their value into
 * text and hand it to Line, which appends it to text_, so the order of calls is the order in the
 * file. Floats go through FormatNumber.
 */
#include "tools/datagen/world/TableText.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace datagen {

std::string FormatNumber(float value) {
  char text[64];
  // Stops at the first count of decimals that reads back equal: 0.05f fails as "0.1" and passes as
  // "0.05".
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  std::string number = text;
  // Turns "-400.0" into "-400".
  if (number.find('.') != std::string::npos) {
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
  }
  if (number == "-0") number = "0";
  return number;
}

void TableText::Line(std::string_view key, std::string_view value) {
  // Checked before anything is appended, so a rejected value leaves the text unchanged.
  if (value.find("//") != std::string_view::npos || value.find("/*") != std::string_view::npos ||
      value.find('\n') != std::string_view::npos) {
    throw std::runtime_error("table value the reader would drop: " + std::string(value));
  }
  text_ += key;
  text_ += ": ";
  text_ += value;
  text_ += '\n';
}

void TableText::Int(std::string_view key, int value) { Line(key, std::to_string(value)); }

void TableText::Float(std::string_view key, float value) { Line(key, FormatNumber(value)); }

void TableText::Pair(std::string_view key, float x, float y) { Line(key, FormatNumber(x) + " " + FormatNumber(y)); }

void TableText::String(std::string_view key, std::string_view value) {
  if (value.find_first_of(":^,\"") == std::string_view::npos) {
    Line(key, value);
    return;
  }
  std::string quoted = "\"";
  for (char c : value) {
    // A quote inside is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  Line(key, quoted + "\"");
}

}  // namespace datagen
