#pragma once
// Readers of the "key: value" lines of the table files. Tables are read value by value in a fixed
// order, so the key is not looked at; a line without ":" or the end of the file gives "" or 0.
#include <string>

#include "platform/math/Vector.h"

class CNParser;

float ReadFloatValue(CNParser& parser);
int ReadIntValue(CNParser& parser);
std::string ReadStringValue(CNParser& parser);
// The same; `ended` is set when no line was left for the value (the file ended).
std::string ReadStringValue(CNParser& parser, bool& ended);
// Two numbers separated by one space; a missing second number gives 0.
Vector2 ReadFloatPair(CNParser& parser);
// The pair reading of a value already read.
Vector2 TextToFloatPair(const std::string& text);
