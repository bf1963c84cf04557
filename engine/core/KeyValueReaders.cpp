/*
 * Turns the next line of a table into a string, number or pair by splitting it at ":". Each read
 * uses up one line, so callers must ask for values in file order.
 */
#include "engine/core/KeyValueReaders.h"

#include "engine/core/NParser.h"
#include "engine/core/NStringSplitter.h"
#include "engine/core/TextHelpers.h"

std::string ReadStringValue(CNParser& parser) {
  bool ended = false;
  return ReadStringValue(parser, ended);
}

std::string ReadStringValue(CNParser& parser, bool& ended) {
  std::string line;
  // Only ever set to true, so the caller initialises it and may share one flag across several
  // reads.
  if (!parser.GetLine(line)) ended = true;
  CNStringSplitter splitter(line, ":", true);
  std::string value;
  // The first piece is the key, which the second call overwrites with the value.
  splitter.GetNext(value);
  splitter.GetNext(value);
  return value;
}

float ReadFloatValue(CNParser& parser) { return TextToFloat(ReadStringValue(parser)); }

int ReadIntValue(CNParser& parser) { return TextToInt(ReadStringValue(parser)); }

Vector2 ReadFloatPair(CNParser& parser) { return TextToFloatPair(ReadStringValue(parser)); }

Vector2 TextToFloatPair(const std::string& text) {
  CNStringSplitter splitter(text, " ", true);
  std::string x, y;
  splitter.GetNext(x);
  splitter.GetNext(y);
  return Vector2{TextToFloat(x), TextToFloat(y)};
}
