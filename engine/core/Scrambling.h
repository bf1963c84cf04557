#pragma once
// The data-file scrambling; every call is one unit that starts at key index 0.
#include <vector>

void ScrambleBuffer(std::vector<unsigned char>& data);
void DescrambleBuffer(std::vector<unsigned char>& data);
// DescrambleBuffer on a raw range; nothing for n <= 0.
void DescrambleBytes(unsigned char* data, int n);
