#pragma once
// Reads the decimal values of a command parameter ("12,34" or "0,12,34") in place, piece by piece
// as the bus's parameter splitting cuts them, without allocating in the frame loop.
#include <string>

// Converts up to maxValues pieces with atoi into values; returns the number of pieces the text
// holds (a "," at the very end starts no piece, an empty text has none).
int ReadCommandNumbers(const std::string& parameter, int* values, int maxValues);
