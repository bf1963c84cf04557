#pragma once
// A texture of the data set read back: the generator writes uncompressed 32-bit TGA with rows
// from the top.
#include <filesystem>
#include <vector>

#include "tests/support/FileBytes.h"

namespace datalint {

struct Tga {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bgra;
  unsigned char Red(int x, int y) const { return bgra[Offset(x, y) + 2]; }
  unsigned char Green(int x, int y) const { return bgra[Offset(x, y) + 1]; }
  unsigned char Blue(int x, int y) const { return bgra[Offset(x, y)]; }
  unsigned char Alpha(int x, int y) const { return bgra[Offset(x, y) + 3]; }
  // Something is drawn there: cover, or light added by a glow whose alpha is 0.
  bool Drawn(int x, int y) const {
    const std::size_t at = Offset(x, y);
    return (bgra[at] | bgra[at + 1] | bgra[at + 2] | bgra[at + 3]) != 0;
  }
  std::size_t Offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * 4; }
};

// An empty image when the file is missing or not of that kind.
inline Tga ReadTga(const std::filesystem::path& path) {
  const std::vector<unsigned char> bytes = ReadFileBytes(path);
  Tga tga;
  if (bytes.size() < 18 || bytes[2] != 2 || bytes[16] != 32) return tga;
  tga.width = bytes[12] | bytes[13] << 8;
  tga.height = bytes[14] | bytes[15] << 8;
  tga.bgra.assign(bytes.begin() + 18, bytes.end());
  if (tga.bgra.size() != static_cast<std::size_t>(tga.width) * tga.height * 4) tga = Tga{};
  return tga;
}

}  // namespace datalint
