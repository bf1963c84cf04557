#pragma once
// A picture's outline, compared with another's whatever the size and proportions of each.
#include <algorithm>
#include <vector>

#include "engine/ui/NWindow.h"
#include "tests/data/TemplatePicture.h"
#include "tests/data/TgaImage.h"

namespace datalint {

inline bool Covered(const Tga& texture, int x, int y) { return texture.Alpha(x, y) >= 128; }

// A picture's covered texels stretched from their bounding box to a square grid, so that neither
// size nor proportions count, and of those only the band along the outline: the cells within
// kBand of an uncovered one. Two filled blobs overlap a lot whatever their outline; their bands
// overlap only where the outlines run alike.
constexpr int kGrid = 48, kBand = 3;

inline std::vector<bool> OutlineBand(CNWindow& window, const Tga& texture) {
  int x0 = texture.width, y0 = texture.height, x1 = -1, y1 = -1;
  ForEachTexelOf(window, texture, [&](int x, int y) {
    if (!Covered(texture, x, y)) return;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  });
  std::vector<bool> inside(kGrid * kGrid, false), band(kGrid * kGrid, false);
  if (x1 < x0) return band;
  const float sx = float(x1 + 1 - x0) / kGrid, sy = float(y1 + 1 - y0) / kGrid;
  for (int j = 0; j < kGrid; ++j) {
    for (int i = 0; i < kGrid; ++i) inside[j * kGrid + i] = Covered(texture, x0 + int((i + 0.5f) * sx), y0 + int((j + 0.5f) * sy));
  }
  auto in = [&](int i, int j) { return i >= 0 && j >= 0 && i < kGrid && j < kGrid && inside[j * kGrid + i]; };
  for (int j = 0; j < kGrid; ++j) {
    for (int i = 0; i < kGrid; ++i) {
      if (!in(i, j)) continue;
      for (int dy = -kBand; dy <= kBand && !band[j * kGrid + i]; ++dy) {
        for (int dx = -kBand; dx <= kBand; ++dx) {
          if (dx * dx + dy * dy <= kBand * kBand && !in(i + dx, j + dy)) band[j * kGrid + i] = true;
        }
      }
    }
  }
  return band;
}

// 0 for the same outline, 1 for outlines that nowhere run alike.
inline float OutlineDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either == 0 ? 0 : 1 - float(both) / float(either);
}

}  // namespace datalint
