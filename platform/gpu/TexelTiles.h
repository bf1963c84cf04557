#pragma once
// Which tiles of a picture hold texels that change the target under the blending in use, so a
// draw can pass over the rest of the picture without changing a pixel.
#include <cstdint>
#include <vector>

namespace gpu {

struct DeviceStates;

// Which colours of a source (stage 0's texels, or the vertices' colour) change the target under
// the current states: a fragment with a source colour that fails draws nothing.
enum class TexelTest : std::uint8_t {
  All,                  // every colour may change the target
  AlphaAboveZero,       // colours of alpha 0 draw nothing
  AnyChannelAboveZero,  // colours of all four channels 0 draw nothing
};

TexelTest TexelsThatDraw(const DeviceStates& states);
TexelTest VertexColoursThatDraw(const DeviceStates& states);
// Whether an ARGB colour passes the test.
bool ColourDraws(TexelTest test, std::uint32_t argb);

class TexelTiles {
 public:
  static constexpr int kTileSide = 16;

  TexelTiles() = default;
  // From four bytes a texel with alpha last, top row first. A picture with an odd side gets no tiles.
  TexelTiles(int width, int height, const std::uint8_t* rgba);

  bool Empty() const { return columns_ == 0; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Whether any texel a filtered sample in the tile may read passes the test: the tile's own and
  // two texels around it, across the picture's edges as a wrapping address mode reads them.
  bool Draws(int column, int row, TexelTest test) const;

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> flags_;  // per tile: kAnyAlpha, kAnyChannel
};

}  // namespace gpu
