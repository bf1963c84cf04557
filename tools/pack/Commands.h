#pragma once
// The commands of the archive tool; each returns the process exit code.
#include <string>

// Packs every archivable file below the folder into the archive, under the top folder "data".
int BuildCommand(const std::string& folder, const std::string& archive);
// Copies every file below the folder that the game reads only as a loose file (sounds, music,
// videos, textures not named "jpg") into the target folder, keeping the paths below it.
int LooseCommand(const std::string& folder, const std::string& target);
// Prints every entry: size and key.
int ListCommand(const std::string& archive);
// Writes every entry below the folder, the top folder "data" left out.
int ExtractCommand(const std::string& archive, const std::string& folder);
