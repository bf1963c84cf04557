#include "platform/gpu/TexelTiles.h"

#include <cstring>
#include <utility>

#include "platform/gpu/DeviceStates.h"

namespace gpu {
namespace {

constexpr std::uint8_t kAnyAlpha = 1;
constexpr std::uint8_t kAnyChannel = 2;
// Four bytes a texel, alpha last (R, G, B, A or B, G, R, A), read as one little-endian word: alpha
// is the top byte.
constexpr std::uint32_t kAlphaBits = 0xFF000000u;
// Texels are gathered in cells of 2 x 2 first; a tile then reads its own cells and one ring around.
constexpr int kCellSide = 2;
constexpr int kCellsPerTile = TexelTiles::kTileSide / kCellSide;
// A cell row is read as pairs of texels, eight bytes at a time.
static_assert(kCellSide == 2);

// Stage 0's result is 0 wherever the source's channel is 0 (at stage 0 the current colour is the
// vertex colour, and so is what a disabled operation gives).
bool ZeroWithTheSource(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2, std::uint32_t source) {
  auto is = [source](std::uint32_t arg) { return arg == source || (source == ta::Diffuse && arg == ta::Current); };
  switch (op) {
    case top::Disable: return source == ta::Diffuse;
    case top::SelectArg1: return is(arg1);
    case top::SelectArg2: return is(arg2);
    case top::Modulate:
    case top::Modulate2x:
    case top::Modulate4x: return is(arg1) || is(arg2);
    default: return false;
  }
}

TexelTest ThatDraw(const DeviceStates& s, std::uint32_t source) {
  if (!s.Render(RenderState::AlphaBlendEnable) || s.Render(RenderState::BlendOp) != blendop::Add) return TexelTest::All;
  // A mip level mixes texels from far around; a second stage or other coordinates read other texels.
  if (s.Sampler(0, SamplerState::MipFilter) != filter::None || s.Stage(1, StageState::ColorOp) != top::Disable ||
      s.Stage(0, StageState::TexCoordIndex) != 0) {
    return TexelTest::All;
  }
  const std::uint32_t dest = s.Render(RenderState::DestBlend);
  if (dest != blend::One && dest != blend::InvSrcAlpha) return TexelTest::All;
  // With stage 0's colour disabled its alpha is too: both are the vertex colour's.
  const bool stageOn = s.Stage(0, StageState::ColorOp) != top::Disable;
  const bool alphaZero = ZeroWithTheSource(stageOn ? s.Stage(0, StageState::AlphaOp) : top::Disable, s.Stage(0, StageState::AlphaArg1),
                                           s.Stage(0, StageState::AlphaArg2), source);
  const bool colourZero = ZeroWithTheSource(s.Stage(0, StageState::ColorOp), s.Stage(0, StageState::ColorArg1),
                                            s.Stage(0, StageState::ColorArg2), source);
  // Source alpha 0 adds nothing and keeps all of the target; source 1 adds the colour itself.
  const std::uint32_t factor = s.Render(RenderState::SrcBlend);
  if (factor == blend::SrcAlpha && alphaZero) return TexelTest::AlphaAboveZero;
  if (factor == blend::One && alphaZero && colourZero) return TexelTest::AnyChannelAboveZero;
  return TexelTest::All;
}

}  // namespace

TexelTest TexelsThatDraw(const DeviceStates& s) { return ThatDraw(s, ta::Texture); }
TexelTest VertexColoursThatDraw(const DeviceStates& s) { return ThatDraw(s, ta::Diffuse); }

bool ColourDraws(TexelTest test, std::uint32_t argb) {
  switch (test) {
    case TexelTest::AlphaAboveZero: return (argb >> 24) != 0;
    case TexelTest::AnyChannelAboveZero: return argb != 0;
    default: return true;
  }
}

TexelTiles::TexelTiles(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || width % kCellSide != 0 || height % kCellSide != 0) return;
  const int cellColumns = width / kCellSide, cellRows = height / kCellSide;
  columns_ = (width + kTileSide - 1) / kTileSide;
  rows_ = (height + kTileSide - 1) / kTileSide;
  // A tile's ring reaches at most one cell before the picture, and past its end by what the last
  // tile lacks; wrapped as a wrapping address mode reads it.
  auto wrap = [](int i, int n) {
    while (i < 0) i += n;
    while (i >= n) i -= n;
    return i;
  };
  auto ring = [](int tile) { return std::pair(tile * kCellsPerTile - 1, (tile + 1) * kCellsPerTile); };
  // One pass over the rows: each row of cells is gathered, then what every tile's columns (with
  // their ring) hold of it is kept; the tiles then gather those down their rows.
  std::vector<std::uint8_t> cellRow(static_cast<std::size_t>(cellColumns));
  std::vector<std::uint8_t> rowSpans(static_cast<std::size_t>(cellRows) * columns_);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int cy = 0; cy < cellRows; ++cy) {
    const std::uint8_t* top = rgba + static_cast<std::size_t>(cy) * kCellSide * rowBytes;
    for (int cx = 0; cx < cellColumns; ++cx) {
      std::uint64_t upper = 0, lower = 0;
      std::memcpy(&upper, top + cx * 8, 8);
      std::memcpy(&lower, top + rowBytes + cx * 8, 8);
      const std::uint64_t both = upper | lower;
      const auto texels = static_cast<std::uint32_t>(both | (both >> 32));
      cellRow[cx] = static_cast<std::uint8_t>(((texels & kAlphaBits) != 0 ? kAnyAlpha : 0) | (texels != 0 ? kAnyChannel : 0));
    }
    std::uint8_t* spans = &rowSpans[static_cast<std::size_t>(cy) * columns_];
    for (int c = 0; c < columns_; ++c) {
      const auto [first, last] = ring(c);
      for (int cx = first; cx <= last; ++cx) spans[c] |= cellRow[wrap(cx, cellColumns)];
    }
  }
  flags_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
  for (int r = 0; r < rows_; ++r) {
    std::uint8_t* tiles = &flags_[static_cast<std::size_t>(r) * columns_];
    const auto [first, last] = ring(r);
    for (int cy = first; cy <= last; ++cy) {
      const std::uint8_t* spans = &rowSpans[static_cast<std::size_t>(wrap(cy, cellRows)) * columns_];
      for (int c = 0; c < columns_; ++c) tiles[c] |= spans[c];
    }
  }
}

bool TexelTiles::Draws(int column, int row, TexelTest test) const {
  if (test == TexelTest::All || column < 0 || row < 0 || column >= columns_ || row >= rows_) return true;
  const std::uint8_t f = flags_[static_cast<std::size_t>(row) * columns_ + column];
  return (f & (test == TexelTest::AlphaAboveZero ? kAnyAlpha : kAnyChannel)) != 0;
}

}  // namespace gpu
