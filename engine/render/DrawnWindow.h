#pragma once
// What the renderer reads of a window it draws; the interface's windows implement it. The renderer
// only borrows it: a queued window stays alive until Render or leaves the queue when it goes.
#include <cstdint>
#include <string>

#include "engine/render/ScreenVertex.h"

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class DrawnWindow {
 public:
  virtual ~DrawnWindow() = default;

  virtual bool IsVisible() const = 0;
  virtual ScreenRect GetScreenRect() const = 0;
  virtual const std::string& GetEffect() const = 0;
  // The texture name at index, or an empty name past the end of the list.
  virtual const std::string& GetTextureName(int index) const = 0;
  // 16-bit indices local to the window (0 .. vertex count - 1), a triangle list.
  virtual const std::uint16_t* GetIndices() = 0;
  virtual ScreenVertex* GetVertices() = 0;
  virtual int GetIndexCount() = 0;
  virtual int GetVertexCount() = 0;
};
