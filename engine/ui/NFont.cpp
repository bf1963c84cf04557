/*
 * Turns text into textured quads that pile up in the window's vertex and index arrays until
 * ClearText empties them. Print walks the string, has AddGlyph append a quad for each printable
 * character, and moves the pen and vertexBase_ on itself; AddGlyph leaves both alone. SetMetrics
 * and SetGlyphWidth have to come before printing, since the cell size and the glyph widths start
 * at zero.
 */
#include "engine/ui/NFont.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/ui/InitFailures.h"

CNFont::CNFont(int letterSpacing) : CNWindow("font"), letterSpacing_(letterSpacing) {}

HRESULT CNFont::Init() { return TakeWidgetInitFailure() ? E_FAIL : S_OK; }

void CNFont::SetMetrics(float cellWidth, float cellHeight, int textureWidth, int textureHeight) {
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
  fontTextureWidth_ = textureWidth;
  fontTextureHeight_ = textureHeight;
}

void CNFont::SetGlyphWidth(int column, int row, float width) {
  const int cell = row * 16 + column;
  // The column is checked on its own because column 16 of row 0 would otherwise pass as cell 16,
  // the first cell of row 1.
  if (column >= 0 && column < 16 && cell >= 0 && cell < CellCount) glyphWidths_[cell] = width;
}

bool CNFont::GetGlyphCell(char c, int* column, int* row) {
  // Plain char is signed on some platforms and unsigned on others; the cast makes the arithmetic
  // below the same on both. 'A' is 65, so cell 33, column 1, row 2; byte 0xC0 is -64, so cell 96,
  // column 0, row 6.
  const auto value = static_cast<signed char>(c);
  if (value >= 0 && value < 0x20) return false;
  // 0x20-0x7F are cells 0-95; bytes 0x80-0xFF are negative here and land on cells 32-159.
  const int cell = value >= 0 ? value - 32 : value + 160;
  *column = cell % 16;
  *row = cell / 16;
  return true;
}

float CNFont::MeasureText(const std::string& text) const {
  float sum = 0.0f;
  int column = 0, row = 0;
  for (char c : text) {
    // Spacing is added after the last glyph too: two glyphs of width 10 with spacing 1 measure 22,
    // while Print moves its pen by 20.
    if (GetGlyphCell(c, &column, &row)) sum += glyphWidths_[row * 16 + column] + static_cast<float>(letterSpacing_);
  }
  return sum;
}

void CNFont::ClearText() {
  indices_.clear();
  vertices_.clear();
  // Has to go back to 0 together with the arrays, because the indices count from the first vertex
  // in them.
  vertexBase_ = 0;
}

HRESULT CNFont::AddGlyph(float x, float y, char c, float* width) {
  int column = 0, row = 0;
  *width = 0.0f;
  if (!GetGlyphCell(c, &column, &row)) return S_OK;
  const float w = glyphWidths_[row * 16 + column];
  *width = w;
  // 16-bit indices reach 16384 glyphs; more in one frame would wrap onto earlier glyphs.
  if (vertexBase_ > MaxVertexBase) return S_FALSE;
  // At the highest base let through, 65532, the fourth vertex gets index 65535, the largest that
  // 16 bits hold.
  const auto b = static_cast<std::uint16_t>(vertexBase_);
  // The two triangles, 0-2-1 and 0-3-2, share the diagonal from top left to bottom right. They
  // rely on the vertices being pushed as top left, top right, bottom right, bottom left.
  indices_.append(std::initializer_list<std::uint16_t>{b, static_cast<std::uint16_t>(b + 2),
                                                       static_cast<std::uint16_t>(b + 1), b,
                                                       static_cast<std::uint16_t>(b + 3), static_cast<std::uint16_t>(b + 2)});
  // Steps between cells use whole texels: with a cell width of 16.5, column 2 starts at 32, and
  // uLeft lies two texels further in, at 34.
  const auto cw = static_cast<float>(static_cast<int>(cellWidth_));
  const auto ch = static_cast<float>(static_cast<int>(cellHeight_));
  // Keeps the divisions below from dividing by zero while no texture size has been set.
  const auto textureWidth = static_cast<float>(std::max(1, fontTextureWidth_));
  const auto textureHeight = static_cast<float>(std::max(1, fontTextureHeight_));
  const float uLeft = (cw * static_cast<float>(column) + 2.0f) / textureWidth;
  const float uRight = uLeft + w / textureWidth;
  const float vTop = ch * static_cast<float>(row) / textureHeight;
  const float vBottom = vTop + cellHeight_ / textureHeight;
  const float left = std::floor(x);
  // Each edge is floored by itself, so the drawn width depends on the position: a width of 8.6
  // covers 10 to 18 from x = 10, but 10 to 19 from x = 10.5.
  const float right = std::floor(x + w);
  const float top = std::floor(y);
  const float bottom = std::floor(y + cellHeight_);
  vertices_.push_back(ScreenVertex{left, top, 1.0f, 1.0f, colour, uLeft, vTop});
  vertices_.push_back(ScreenVertex{right, top, 1.0f, 1.0f, colour, uRight, vTop});
  vertices_.push_back(ScreenVertex{right, bottom, 1.0f, 1.0f, colour, uRight, vBottom});
  vertices_.push_back(ScreenVertex{left, bottom, 1.0f, 1.0f, colour, uLeft, vBottom});
  return S_OK;
}

HRESULT CNFont::Print(float x, float y, const std::string& text) {
  float pen = 0.0f;
  for (char c : text) {
    float w = 0.0f;
    const HRESULT hr = AddGlyph(x + pen, y, c, &w);
    // S_FALSE does not count as a failure, so glyphs beyond the index limit are left out while the
    // pen still moves on.
    if (FAILED(hr)) return ReportError(hr, "NFONT");
    int column = 0, row = 0;
    if (!GetGlyphCell(c, &column, &row)) continue;  // a control byte adds no quad and no advance
    vertexBase_ += 4;
    pen += static_cast<float>(letterSpacing_) + w * 0.9f;
  }
  return S_OK;
}
