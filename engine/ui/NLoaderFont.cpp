// CNLoader::LoadFont: ".fnt" files of Data\Interface\Fonts. Four header lines ("width", "height",
// "x", "y", each key TAB value), then the widths of the 160 cells, one per line.
#include <algorithm>
#include <cmath>

#include "engine/core/NFileReader.h"
#include "engine/core/NLoader.h"
#include "engine/core/NParser.h"
#include "engine/core/NStringSplitter.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/Trace.h"
#include "engine/ui/NFont.h"

namespace {
constexpr float LargestTexels = 16384.0f;

// Sizes in texels from a file that may hold anything: a value that is no number counts as 0, and
// absurd ones are held where arithmetic on them stays finite.
float TexelValue(const std::string& text, float lowest) {
  const float value = TextToFloat(text);
  return std::isfinite(value) ? std::clamp(value, lowest, LargestTexels) : 0.0f;
}

bool ReadHeaderLine(CNParser& parser, const char* key, std::string& value) {
  std::string line, foundKey;
  if (!parser.GetLine(line)) return false;
  CNStringSplitter splitter(line, "\t", true);
  splitter.GetNext(foundKey);
  splitter.GetNext(value);
  return foundKey == key;
}
}  // namespace

std::unique_ptr<CNFont> CNLoader::LoadFont(const std::string& fontFile, const std::string& textureFile,
                                           const std::string& effectFile, int letterSpacing) {
  CNFileReader reader("Data\\Interface\\Fonts\\" + fontFile, false);
  if (FAILED(reader.Load())) return nullptr;
  CNParser parser(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());

  std::string width, height, cellWidth, cellHeight;
  if (!ReadHeaderLine(parser, "width", width) || !ReadHeaderLine(parser, "height", height) ||
      !ReadHeaderLine(parser, "x", cellWidth) || !ReadHeaderLine(parser, "y", cellHeight)) {
    TraceSink("%s - bad font file!!!\n", fontFile.c_str());
    return nullptr;
  }
  auto font = std::make_unique<CNFont>(letterSpacing);
  font->SetMetrics(TexelValue(cellWidth, 0.0f), TexelValue(cellHeight, 0.0f), TextToInt(width), TextToInt(height));
  std::string line, key, value;
  for (int cell = 0; cell < CNFont::CellCount && parser.GetLine(line); ++cell) {
    CNStringSplitter splitter(line, "\t", false);
    key.clear();
    value.clear();
    splitter.GetNext(key);
    splitter.GetNext(value);
    // A glyph is drawn 2 texels wider than its line says.
    font->SetGlyphWidth(cell % 16, cell / 16, TexelValue(value, -2.0f) + 2.0f);
  }
  // The picture loads when text in the font is first drawn, as a layout's pictures do.
  font->NameTexture(textureFile, 0);
  font->SetEffect(effectFile);
  if (FAILED(font->Init())) {
    TraceSink("%s - can't init font\n", fontFile.c_str());
    return nullptr;
  }
  return font;
}
