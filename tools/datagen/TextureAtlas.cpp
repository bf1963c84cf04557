/*
 * Collects named pictures, then packs them into one texture in a single pass. Pack turns each
 * picture into a bordered Cell, sorts the cells and tries the candidate sizes from small to large
 * until PlaceAll fits them all; only then does it copy texels and record rectangles. The order of
 * calls is Add, Pack, then Rect, Write and the layout helpers, and Pack can succeed only once. The
 * recorded rectangles leave out the border, so layouts address just the picture itself.
 */
#include "tools/datagen/TextureAtlas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace datagen {
namespace {
constexpr int Border = 1;

struct Cell {
  // Points at a key inside pictures_, so it is valid only until Pack clears that map.
  const std::string* name;
  int width;  // with the border on both sides
  int height;
};

// A stretch of the skyline: from x on, over width texels, rows from y upwards are free. The
// segments are sorted by x and cover the full texture width without gaps or overlaps.
struct Segment {
  int x;
  int y;
  int width;
};

struct Place {
  int x;
  int y;
};

// The skyline after a cell of the given width was set on it with its top edge at top.
void Raise(std::vector<Segment>& skyline, int x, int width, int top) {
  const int end = x + width;
  // Starts with the new cell's own stretch, then adds whatever parts of the old segments stick out
  // on its left or right. With the skyline {0, 0, 10}, a cell 4 wide at x 0 with top 3 leaves {0,
  // 3, 4} and {4, 0, 6}. A segment wholly under the cell adds nothing and vanishes.
  std::vector<Segment> pieces{{x, top, width}};
  for (const Segment& s : skyline) {
    const int segmentEnd = s.x + s.width;
    if (s.x < x) pieces.push_back({s.x, s.y, std::min(segmentEnd, x) - s.x});
    if (segmentEnd > end) pieces.push_back({std::max(s.x, end), s.y, segmentEnd - std::max(s.x, end)});
  }
  std::sort(pieces.begin(), pieces.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
  skyline.clear();
  for (const Segment& piece : pieces) {
    // Neighbours at equal height become one segment, which keeps the list short for the search in
    // PlaceAll.
    if (!skyline.empty() && skyline.back().y == piece.y) {
      skyline.back().width += piece.width;
    } else {
      skyline.push_back(piece);
    }
  }
}

// Skyline packing: each cell goes where its top edge ends lowest, leftmost among equals.
bool PlaceAll(const std::vector<Cell>& cells, int width, int height, std::vector<Place>& places) {
  std::vector<Segment> skyline{{0, 0, width}};
  places.clear();
  for (const Cell& cell : cells) {
    int bestTop = INT_MAX;
    Place best{};
    // Only segment starts are tried as positions. Since x grows along the list, the first cell
    // that would cross the right edge ends the search.
    for (std::size_t i = 0; i < skyline.size() && skyline[i].x + cell.width <= width; ++i) {
      const int x = skyline[i].x;
      int y = 0;
      // The cell rests on the highest segment below it: over heights 3 and 5 it must start at row
      // 5, and the gap above the 3 is lost.
      for (std::size_t j = i; j < skyline.size() && skyline[j].x < x + cell.width; ++j) y = std::max(y, skyline[j].y);
      // The strict comparison keeps the earlier, leftmost position on a tie.
      if (y + cell.height <= height && y + cell.height < bestTop) {
        bestTop = y + cell.height;
        best = Place{x, y};
      }
    }
    // No position had room for this cell; the caller tries the next size, and places.clear() drops
    // the partial result.
    if (bestTop == INT_MAX) return false;
    places.push_back(best);
    Raise(skyline, best.x, cell.width, bestTop);
  }
  return true;
}

struct Size {
  int width;
  int height;
};

// Power-of-two sizes that could hold the cells, smallest area first, then the squarer, then the wider.
std::vector<Size> CandidateSizes(const std::vector<Cell>& cells, int maxSide) {
  long long area = 0;
  int widest = 0, tallest = 0;
  for (const Cell& cell : cells) {
    area += static_cast<long long>(cell.width) * cell.height;
    widest = std::max(widest, cell.width);
    tallest = std::max(tallest, cell.height);
  }
  std::vector<Size> sizes;
  for (int w = 1; w <= maxSide; w *= 2) {
    for (int h = 1; h <= maxSide; h *= 2) {
      // Enough area is necessary but not sufficient, so PlaceAll still has to confirm each size.
      // For cells at most 12 wide and 5 tall with area 200, 16 x 16 comes first and 32 x 8 second,
      // while 8 x 32 is too narrow.
      if (w >= widest && h >= tallest && static_cast<long long>(w) * h >= area) sizes.push_back({w, h});
    }
  }
  std::sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) {
    auto key = [](const Size& s) {
      return std::tuple(static_cast<long long>(s.width) * s.height, std::abs(s.width - s.height), -s.width);
    };
    return key(a) < key(b);
  });
  return sizes;
}

// Copies the picture with its top-left texel at x, y, and its rim repeated into the border.
void CopyWithBorder(RgbaImage& texture, const RgbaImage& picture, int x, int y) {
  for (int row = -Border; row < picture.Height() + Border; ++row) {
    // Clamping maps the border row -1 to row 0 and row Height() to the last row; columns work
    // alike, so corners repeat the corner texel.
    const int sourceRow = std::clamp(row, 0, picture.Height() - 1);
    for (int column = -Border; column < picture.Width() + Border; ++column) {
      texture.At(x + column, y + row) = picture.At(std::clamp(column, 0, picture.Width() - 1), sourceRow);
    }
  }
}
}  // namespace

void TextureAtlas::Add(const std::string& name, RgbaImage picture) {
  if (packed_) throw std::logic_error("atlas: \"" + name + "\" added after packing");
  if (picture.Width() <= 0 || picture.Height() <= 0) throw std::invalid_argument("atlas: \"" + name + "\" is empty");
  if (!pictures_.emplace(name, std::move(picture)).second) throw std::invalid_argument("atlas: \"" + name + "\" added twice");
}

void TextureAtlas::Pack(int maxSide) {
  if (packed_) throw std::logic_error("atlas: packed twice");
  std::vector<Cell> cells;
  for (const auto& [name, picture] : pictures_) {
    cells.push_back(Cell{&name, picture.Width() + 2 * Border, picture.Height() + 2 * Border});
  }
  // Tall cells first keep the skyline flat; the name makes equal sizes deterministic.
  std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    // Height and width are swapped between the sides to sort descending, while names stay
    // ascending.
    return std::tie(b.height, b.width, *a.name) < std::tie(a.height, a.width, *b.name);
  });
  std::vector<Place> places;
  for (const Size& size : CandidateSizes(cells, maxSide)) {
    // Nothing in the atlas changes until a size fits. With no pictures at all, the first
    // candidate, 1 x 1, succeeds.
    if (!PlaceAll(cells, size.width, size.height, places)) continue;
    width_ = size.width;
    height_ = size.height;
    texture_ = RgbaImage(width_, height_);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const RgbaImage& picture = pictures_.at(*cells[i].name);
      const TexelRect rect{places[i].x + Border, places[i].y + Border, picture.Width(), picture.Height()};
      CopyWithBorder(texture_, picture, rect.x, rect.y);
      rects_[*cells[i].name] = rect;
    }
    // Must come after the last use of the cells' names, which point into this map.
    pictures_.clear();
    packed_ = true;
    return;
  }
  throw std::runtime_error("atlas: the pictures do not fit in " + std::to_string(maxSide) + " x " +
                           std::to_string(maxSide));
}

const TexelRect& TextureAtlas::Rect(const std::string& name) const {
  const auto found = rects_.find(name);
  // Also the result for every name before Pack, since rects_ is filled there.
  if (found == rects_.end()) throw std::out_of_range("atlas: no picture \"" + name + "\"");
  return found->second;
}

void TextureAtlas::Write(Output& out, const std::string& fileName) const {
  if (!packed_) throw std::logic_error("atlas: " + fileName + " written before packing");
  out.Write("Data/Textures/" + fileName, EncodeTga(texture_));
}

std::string LayoutTexels(const TextureAtlas& atlas, const std::string& name) {
  const TexelRect& r = atlas.Rect(name);
  return "width = " + std::to_string(r.width) + "\nheight = " + std::to_string(r.height) + "\ntx = " +
         std::to_string(r.x) + "\nty = " + std::to_string(r.y) + "\ntwidth = " + std::to_string(atlas.Width()) +
         "\ntheight = " + std::to_string(atlas.Height()) + "\n";
}

std::string ButtonTexels(const TextureAtlas& atlas, const std::string& normal, const std::string& lit,
                         const std::string& pressed) {
  const TexelRect& n = atlas.Rect(normal);
  const TexelRect& l = atlas.Rect(lit);
  const TexelRect& p = atlas.Rect(pressed);
  // The layout carries one width and height, taken from the normal look, so the three must agree.
  if (l.width != n.width || l.height != n.height || p.width != n.width || p.height != n.height) {
    throw std::invalid_argument("atlas: the looks of button \"" + normal + "\" differ in size");
  }
  return LayoutTexels(atlas, normal) + "lx = " + std::to_string(l.x) + "\nly = " + std::to_string(l.y) +
         "\npx = " + std::to_string(p.x) + "\npy = " + std::to_string(p.y) + "\n";
}

}  // namespace datagen
