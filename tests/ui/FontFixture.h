#pragma once
// Font files for tests: 160 cells of one width, in a 256 x 128 texture of 16 x 12 cells.
#include <string>

inline std::string FontFile(int widthValue, const std::string& header = "width\t256\nheight\t128\nx\t16\ny\t12\n") {
  std::string text = header;
  for (int cell = 0; cell < 160; ++cell) text += "c" + std::to_string(cell) + "\t" + std::to_string(widthValue) + "\n";
  return text;
}
