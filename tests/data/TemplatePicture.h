#pragma once
// The texels of the picture a template window of a layout shows in its texture.
#include <algorithm>
#include <cmath>

#include "engine/ui/NWindow.h"
#include "tests/data/TgaImage.h"

namespace datalint {

// Calls `visit` (x, y) for every texel of the window's texture rectangle.
template <typename Visit>
void ForEachTexelOf(CNWindow& window, const Tga& texture, Visit visit) {
  const ScreenVertex& topLeft = window.GetVertices()[0];
  const int left = static_cast<int>(std::lround(topLeft.u * static_cast<float>(texture.width)));
  const int top = static_cast<int>(std::lround(topLeft.v * static_cast<float>(texture.height)));
  for (int y = std::max(0, top); y < std::min(texture.height, top + window.GetHeight()); ++y) {
    for (int x = std::max(0, left); x < std::min(texture.width, left + window.GetWidth()); ++x) visit(x, y);
  }
}

}  // namespace datalint
