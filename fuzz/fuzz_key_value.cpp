// The "key: value" readers of the table files, read in a mixed order until the text runs out.
#include <cstdint>

#include "engine/core/KeyValueReaders.h"
#include "engine/core/NParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CNParser parser(reinterpret_cast<const char*>(data), static_cast<unsigned>(size));
  // Every reader consumes one line; a few more calls than lines also cover the end of the file.
  for (std::size_t i = 0; i <= size / 2 + 4; ++i) {
    switch (i % 4) {
      case 0: ReadFloatValue(parser); break;
      case 1: ReadIntValue(parser); break;
      case 2: ReadStringValue(parser); break;
      default: ReadFloatPair(parser); break;
    }
  }
  return 0;
}
