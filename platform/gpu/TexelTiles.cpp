#include "platform/gpu/TexelTiles.h"

#include <cstring>

#include "platform/gpu/DeviceStates.h"

namespace gpu {
namespace {

constexpr std::uint8_t kAnyAlpha = 1;
constexpr std::uint8_t kAnyChannel = 2;
// R, G, B, A bytes read as one little-endian word: alpha is the top byte.
constexpr std::uint32_t kAlphaBits = 0xFF000000u;
// Texels are gathered in cells of 2 x 2 first; a tile then reads its own cells and one ring around.
constexpr int kCellSide = 2;
constexpr int kCellsPerTile = TexelTiles::kTileSide / kCellSide;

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
  std::vector<std::uint32_t> cells(static_cast<std::size_t>(cellColumns) * cellRows, 0);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    std::memcpy(row.data(), rgba + static_cast<std::size_t>(y) * width * 4, row.size() * 4);
    std::uint32_t* cellRow = &cells[static_cast<std::size_t>(y / kCellSide) * cellColumns];
    for (int c = 0; c < cellColumns; ++c) cellRow[c] |= row[2 * c] | row[2 * c + 1];
  }
  columns_ = (width + kTileSide - 1) / kTileSide;
  rows_ = (height + kTileSide - 1) / kTileSide;
  flags_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
  // A tile's ring reaches at most one cell before the picture, and past its end by what the last
  // tile lacks; wrapped as a wrapping address mode reads it.
  auto wrap = [](int i, int n) {
    while (i < 0) i += n;
    while (i >= n) i -= n;
    return i;
  };
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      std::uint32_t texels = 0;
      for (int cy = r * kCellsPerTile - 1; cy <= (r + 1) * kCellsPerTile; ++cy) {
        const std::uint32_t* cellRow = &cells[static_cast<std::size_t>(wrap(cy, cellRows)) * cellColumns];
        for (int cx = c * kCellsPerTile - 1; cx <= (c + 1) * kCellsPerTile; ++cx) texels |= cellRow[wrap(cx, cellColumns)];
      }
      flags_[static_cast<std::size_t>(r) * columns_ + c] =
          static_cast<std::uint8_t>(((texels & kAlphaBits) != 0 ? kAnyAlpha : 0) | (texels != 0 ? kAnyChannel : 0));
    }
  }
}

bool TexelTiles::Draws(int column, int row, TexelTest test) const {
  if (test == TexelTest::All || column < 0 || row < 0 || column >= columns_ || row >= rows_) return true;
  const std::uint8_t f = flags_[static_cast<std::size_t>(row) * columns_ + column];
  return (f & (test == TexelTest::AlphaAboveZero ? kAnyAlpha : kAnyChannel)) != 0;
}

}  // namespace gpu
