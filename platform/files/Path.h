#pragma once
// Path resolution with Windows semantics on a case-sensitive file system: the game and its data
// name files as "Data\Textures\Ship.jpg" while the disk may hold "data/textures/ship.jpg".
#include <string>
#include <string_view>

namespace platform {

// Turns "\" into "/", resolves "." and ".." lexically and matches every existing component without
// regard to ASCII case when the exact name is missing (exact match first, else the first name in
// byte order). Components from the first missing one on are kept as written.
std::string ResolvePath(std::string_view path);

// The same for a file about to be written: the folders are resolved, the final name is kept.
std::string ResolvePathForWriting(std::string_view path);

// "\" to "/" and lexical "." and ".." only; no disk access.
std::string NormalisePath(std::string_view path);

}  // namespace platform
