#pragma once
// A bitmap font: a window whose arrays are a run of glyph quads printed from a 16 x 10 cell
// texture (ASCII 0x20-0x7F in cells 0-95, Windows-1251 0xC0-0xFF in cells 96-159). All the text
// of a font in a frame is one draw item.
#include <string>

#include "engine/ui/NWindow.h"

class CNFont : public CNWindow {
 public:
  static constexpr int CellCount = 160;

  explicit CNFont(int letterSpacing);

  [[nodiscard]] HRESULT Init() override;

  void SetMetrics(float cellWidth, float cellHeight, int textureWidth, int textureHeight);
  void SetGlyphWidth(int column, int row, float width);
  float GetCellHeight() const { return cellHeight_; }
  // False for a byte below 0x20, which has no cell (it draws nothing and has width 0).
  [[nodiscard]] static bool GetGlyphCell(char c, int* column, int* row);
  // The sum of the full glyph widths plus spacing; printing advances by only 0.9 of each width.
  float MeasureText(const std::string& text) const;
  void ClearText();
  [[nodiscard]] HRESULT AddGlyph(float x, float y, char c, float* width);
  [[nodiscard]] HRESULT Print(float x, float y, const std::string& text);

 private:
  static constexpr int MaxVertexBase = 65532;

  float cellWidth_ = 0.0f;
  float cellHeight_ = 0.0f;
  float glyphWidths_[CellCount] = {};
  int letterSpacing_ = 0;
  int fontTextureWidth_ = 0;
  int fontTextureHeight_ = 0;
  int vertexBase_ = 0;
};
