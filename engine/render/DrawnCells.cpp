#include "engine/render/DrawnCells.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint16_t kWindowIndices[6] = {0, 2, 1, 0, 3, 2};
// A band's rectangle passes over this many cells that draw nothing between two that draw: the
// software rasteriser keeps 64 KiB of a frame's memory for every draw after a scissor change, and
// shading one such cell costs about what a draw of its own does.
constexpr int kBridgedCells = 1;

bool InsideTexture(float low, float high) { return 0.0f <= low && low < high && high <= 1.0f; }

// Along one axis: the quad spans pixel coordinates [low, high] over texture coordinates
// [first, last] of a texture `texels` long. A pixel samples at its centre, at whole coordinates.
struct Axis {
  double low, high, first, last;
  int texels;

  double TexelAt(double pixel) const { return texels * (first + (pixel - low) * (last - first) / (high - low)); }
  // The tiles the pixels [begin, end) sample, with a little to spare for the rasteriser's rounding.
  std::pair<int, int> TilesOf(int begin, int end, int tileCount) const {
    const double spare = 0.01 + 0.01 * std::abs(TexelAt(1.0) - TexelAt(0.0));
    const int firstTile = static_cast<int>(std::floor((TexelAt(begin) - spare) / gpu::TexelTiles::kTileSide));
    const int lastTile = static_cast<int>(std::floor((TexelAt(end - 1) + spare) / gpu::TexelTiles::kTileSide));
    return {std::clamp(firstTile, 0, tileCount - 1), std::clamp(lastTile, 0, tileCount - 1)};
  }
  // The frame's pixels the quad may cover, [begin, end).
  std::pair<int, int> Pixels(int frameSize) const {
    return {std::max(0, static_cast<int>(std::floor(low))), std::min(frameSize, static_cast<int>(std::ceil(high)) + 1)};
  }
};

bool SameColumns(const std::vector<gpu::PixelRect>& a, const gpu::PixelRect* b, std::size_t count) {
  if (a.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (a[i].left != b[i].left || a[i].right != b[i].right) return false;
  }
  return true;
}

}  // namespace

bool ReadQuadMapping(const ScreenVertex* v, int vertexCount, const std::uint16_t* indices, int indexCount,
                     QuadMapping* quad) {
  if (vertexCount != 4 || indexCount != 6 || !std::equal(indices, indices + 6, kWindowIndices)) return false;
  const bool upright = v[0].x == v[3].x && v[1].x == v[2].x && v[0].y == v[1].y && v[3].y == v[2].y &&
                       v[0].u == v[3].u && v[1].u == v[2].u && v[0].v == v[1].v && v[3].v == v[2].v;
  const bool flat = v[1].rhw == v[0].rhw && v[2].rhw == v[0].rhw && v[3].rhw == v[0].rhw;
  if (!upright || !flat || !(v[0].x < v[1].x) || !(v[0].y < v[3].y) || !InsideTexture(v[0].u, v[1].u) ||
      !InsideTexture(v[0].v, v[3].v)) {
    return false;
  }
  *quad = {v[0].x, v[1].x, v[0].y, v[3].y, v[0].u, v[1].u, v[0].v, v[3].v};
  return true;
}

void DrawnCells::Begin(const RasterGrid& frame) {
  frame_ = frame;
  const int above = (frame.top % frame.side + frame.side) % frame.side;
  rowOrigin_ = above == 0 ? 0 : above - frame.side;
  columns_ = (frame.width + frame.side - 1) / frame.side;
  rows_ = (frame.height - rowOrigin_ + frame.side - 1) / frame.side;
  marked_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
  // Every cell a rectangle of its own at most.
  rects_.reserve(marked_.size());
  band_.reserve(static_cast<std::size_t>(columns_));
}

gpu::PixelRect DrawnCells::Cell(int column, int row) const {
  const int left = column * frame_.side, top = rowOrigin_ + row * frame_.side;
  return {left, std::max(top, 0), std::min(left + frame_.side, frame_.width), std::min(top + frame_.side, frame_.height)};
}

void DrawnCells::Mark(int firstColumn, int lastColumn, int firstRow, int lastRow) {
  for (int row = std::max(firstRow, 0); row <= std::min(lastRow, rows_ - 1); ++row) {
    for (int column = std::max(firstColumn, 0); column <= std::min(lastColumn, columns_ - 1); ++column) {
      marked_[static_cast<std::size_t>(row) * columns_ + column] = 1;
    }
  }
}

void DrawnCells::AddQuad(const QuadMapping& quad, const gpu::TexelTiles& tiles, gpu::TexelTest test, int textureWidth,
                         int textureHeight) {
  const Axis x{quad.left, quad.right, quad.uLeft, quad.uRight, textureWidth};
  const Axis y{quad.top, quad.bottom, quad.vTop, quad.vBottom, textureHeight};
  const auto [left, right] = x.Pixels(frame_.width);
  const auto [top, bottom] = y.Pixels(frame_.height);
  if (left >= right || top >= bottom) return;
  for (int row = (top - rowOrigin_) / frame_.side; row <= (bottom - 1 - rowOrigin_) / frame_.side; ++row) {
    const gpu::PixelRect rowCell = Cell(0, row);
    const auto [firstTileRow, lastTileRow] =
        y.TilesOf(std::max(rowCell.top, top), std::min(rowCell.bottom, bottom), tiles.Rows());
    for (int column = left / frame_.side; column <= (right - 1) / frame_.side; ++column) {
      std::uint8_t& marked = marked_[static_cast<std::size_t>(row) * columns_ + column];
      if (marked) continue;
      const gpu::PixelRect cell = Cell(column, row);
      const auto [firstTileColumn, lastTileColumn] =
          x.TilesOf(std::max(cell.left, left), std::min(cell.right, right), tiles.Columns());
      for (int tileRow = firstTileRow; tileRow <= lastTileRow && !marked; ++tileRow) {
        for (int tileColumn = firstTileColumn; tileColumn <= lastTileColumn && !marked; ++tileColumn) {
          marked = tiles.Draws(tileColumn, tileRow, test) ? 1 : 0;
        }
      }
    }
  }
}

void DrawnCells::AddBounds(const ScreenVertex* vertices, int count) {
  if (count <= 0) return;
  float left = vertices[0].x, right = left, top = vertices[0].y, bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, vertices[i].x);
    right = std::max(right, vertices[i].x);
    top = std::min(top, vertices[i].y);
    bottom = std::max(bottom, vertices[i].y);
  }
  // A pixel's centre at the bounds' edge may still be covered: one pixel to spare each side. Bounds
  // past any int (a vertex at infinity) reach the whole frame.
  auto pixel = [](float at) { return static_cast<int>(std::clamp(std::floor(at), -65536.0f, 65536.0f)); };
  const int x0 = pixel(left) - 1, x1 = pixel(right) + 1, y0 = pixel(top) - 1, y1 = pixel(bottom) + 1;
  if (x1 < 0 || y1 < 0 || x0 >= frame_.width || y0 >= frame_.height) return;
  auto cellOf = [this](int at) { return (at - rowOrigin_) / frame_.side; };
  Mark(std::max(x0, 0) / frame_.side, std::min(x1, frame_.width - 1) / frame_.side, cellOf(std::max(y0, 0)),
       cellOf(std::min(y1, frame_.height - 1)));
}

const std::vector<gpu::PixelRect>& DrawnCells::Rects() {
  rects_.clear();
  // The previous band's rectangles, [previous, end), grow down when this band has the same columns.
  std::size_t previous = 0;
  for (int row = 0; row < rows_; ++row) {
    band_.clear();
    for (int column = 0; column < columns_; ++column) {
      if (!marked_[static_cast<std::size_t>(row) * columns_ + column]) continue;
      const gpu::PixelRect cell = Cell(column, row);
      if (!band_.empty() && cell.left - band_.back().right <= kBridgedCells * frame_.side) {
        band_.back().right = cell.right;
      } else {
        band_.push_back(cell);
      }
    }
    const std::size_t count = rects_.size() - previous;
    if (!band_.empty() && count > 0 && rects_.back().bottom == band_.front().top &&
        SameColumns(band_, &rects_[previous], count)) {
      for (std::size_t i = previous; i < rects_.size(); ++i) rects_[i].bottom = band_.front().bottom;
      continue;
    }
    previous = rects_.size();
    rects_.insert(rects_.end(), band_.begin(), band_.end());
  }
  return rects_;
}
