#pragma once
// The one writer of well-formed RIFF/WAVE files: the sound files of the data set, the files
// `WaveFile` writes and the tests' sounds all come from here.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/sound/SoundTypes.h"

// Plain PCM of the given layout; the block size and byte rate follow from it.
platform::WaveFormat PcmFormat(std::uint16_t channels, std::uint32_t samplesPerSec, std::uint16_t bitsPerSample);

// A "RIFF" chunk of form "WAVE" holding "fmt " (16 bytes for PCM, else 18 plus the extra bytes),
// a "fact" chunk of the given value when there is one, then "data" with the samples as stored.
// Chunks of odd size are padded to an even one.
std::vector<std::uint8_t> EncodeWave(const platform::WaveFormat& format, std::span<const std::uint8_t> samples,
                                     std::optional<std::uint32_t> fact = std::nullopt);
