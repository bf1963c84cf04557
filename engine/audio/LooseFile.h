#pragma once
// Sounds and music are always loose files, never archive entries. These are the one place that
// turns the game's names for them ("Data\Sounds\coin.wav") into files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/InputFile.h"

std::string LooseFilePath(const std::string& gamePath);

// The whole file, refused when it is missing, not a regular file or larger than cap.
[[nodiscard]] platform::OpenStatus ReadLooseFile(const std::string& gamePath, std::size_t cap,
                                                 std::vector<std::uint8_t>* bytes);

// Replaces the file through a temporary file and a rename.
[[nodiscard]] bool WriteLooseFile(const std::string& gamePath, const std::vector<std::uint8_t>& bytes);
