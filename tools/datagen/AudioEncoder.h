#pragma once
// Encodes samples with FFmpeg into a file in memory, byte for byte the same on every run. An mp3
// carries the encoder's delay and padding, so a decoder gives back exactly as many samples.
#include <cstdint>
#include <span>
#include <vector>

namespace datagen {

// channels[c] is the c-th channel of `channelMask` (FFmpeg's channel bits, lowest first); all of
// the same length, in [-1, 1]. `encoder` and `container` are FFmpeg's names ("libmp3lame", "mp3").
std::vector<std::uint8_t> EncodeAudio(const std::vector<std::span<const float>>& channels, std::uint64_t channelMask,
                                      int rate, int bitRate, const char* encoder, const char* container);

// Stereo mp3 with LAME.
std::vector<std::uint8_t> EncodeMp3(std::span<const float> left, std::span<const float> right, int rate, int bitRate);

}  // namespace datagen
