#pragma once
// Sounds and music are always loose files, never archive entries. These are the one place that
// turns the game's names for sounds ("Data\Sounds\coin.wav") into files; the music graph streams
// its tracks through the same file layer, by the same rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/InputFile.h"

// The whole file, refused when it is missing, not a regular file or larger than cap.
[[nodiscard]] platform::OpenStatus ReadLooseFile(const std::string& gamePath, std::size_t cap,
                                                 std::vector<std::uint8_t>* bytes);

// Replaces the file through a temporary file and a rename.
[[nodiscard]] bool WriteLooseFile(const std::string& gamePath, const std::vector<std::uint8_t>& bytes);
