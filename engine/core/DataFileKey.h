#pragma once
// The key of the data-file scrambling: byte i of a scrambled unit is offset by key[i mod 1933].
// Archives, save slots and the high-score file written and read by this build share it.
#include <array>
#include <cstddef>

constexpr std::size_t kDataFileKeySize = 1933;

extern const std::array<unsigned char, kDataFileKeySize> DataFileKey;
