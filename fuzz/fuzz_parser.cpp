// The line reader and the splitter over any text, with the delimiters the game uses.
#include <cstdint>
#include <string>

#include "engine/core/NCommandManager.h"
#include "engine/core/NParser.h"
#include "engine/core/NStringSplitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kDelimiters[] = {" ", ":", "^", ",", ";", "#", "::", ""};
  CNParser parser(reinterpret_cast<const char*>(data), static_cast<unsigned>(size));
  std::string line, token;
  std::size_t which = 0;
  while (parser.GetLine(line)) {
    while (parser.GetToken(token)) {
    }
    CNStringSplitter splitter(line, kDelimiters[which % 8], which % 2 == 0);
    while (splitter.GetNext(token)) {
    }
    std::vector<std::string> pieces;
    SplitParameters(line, pieces);
    ++which;
  }
  return 0;
}
