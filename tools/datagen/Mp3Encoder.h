#pragma once
// Encodes stereo samples as an mp3 file with FFmpeg (LAME), byte for byte the same on every run.
// The file carries the encoder's delay and padding, so a decoder gives back exactly as many samples.
#include <cstdint>
#include <vector>

namespace datagen {

// left and right hold the same number of samples in [-1, 1].
std::vector<std::uint8_t> EncodeMp3(const std::vector<float>& left, const std::vector<float>& right, int rate,
                                    int bitRate);

}  // namespace datagen
