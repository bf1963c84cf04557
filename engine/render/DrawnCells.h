#pragma once
// Windows drawn only where they change the frame: a large upright window passes over the pixels
// at which it samples nothing but texels its blending leaves unseen, and a window whose vertex
// colours leave it unseen passes over all of them. The frame is cut on its rasteriser's grid and a
// batch keeps its one draw (split into draws of their own, the same windows are shaded a little
// differently), so every pixel drawn is shaded as before.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/ScreenVertex.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/TexelTiles.h"

// An upright quad whose texture coordinates grow with x and y and stay inside the texture: its
// edges in Direct3D pixel coordinates and their texture coordinates.
struct QuadMapping {
  float left = 0, right = 0, top = 0, bottom = 0;
  float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
};

// A window's geometry as such a quad: four vertices (top-left, top-right, bottom-right,
// bottom-left) with the window's indices and one rhw. False for anything else (a turned or
// mirrored quad, texture coordinates beyond the texture, other geometry).
bool ReadQuadMapping(const ScreenVertex* vertices, int vertexCount, const std::uint16_t* indices, int indexCount,
                     QuadMapping* quad);

// The frame and the grid its rasteriser shades it in: squares of `side` pixels, one line of them
// at row `top`. A draw cut to rectangles on that grid shades each pixel as the whole draw does.
struct RasterGrid {
  int width = 0, height = 0;
  int side = 1;
  int top = 0;
};

// The cells of the grid that one draw of a batch of windows must reach.
class DrawnCells {
 public:
  // Starts a batch on the frame: no cell yet.
  void Begin(const RasterGrid& frame);
  // The cells where the quad samples a tile that draws under the test.
  void AddQuad(const QuadMapping& quad, const gpu::TexelTiles& tiles, gpu::TexelTest test, int textureWidth,
               int textureHeight);
  // Every cell the vertices' bounds reach.
  void AddBounds(const ScreenVertex* vertices, int count);
  // The cells as disjoint rectangles cut to the frame, top band first; a rectangle also covers a
  // single cell between two of a band (which draws nothing there). Valid until the next Begin.
  const std::vector<gpu::PixelRect>& Rects();

 private:
  void Mark(int firstColumn, int lastColumn, int firstRow, int lastRow);
  gpu::PixelRect Cell(int column, int row) const;

  RasterGrid frame_;
  int columns_ = 0, rows_ = 0;
  int rowOrigin_ = 0;  // the top of cell row 0, at or above the frame's top
  std::vector<std::uint8_t> marked_;
  std::vector<gpu::PixelRect> rects_;
  std::vector<gpu::PixelRect> band_;
};
