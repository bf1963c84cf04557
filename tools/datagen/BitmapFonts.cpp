// The bitmap fonts of the interface, rasterised from DejaVu: "<name>.fnt" in Data/Interface/Fonts and
// its glyph texture "<name>.tga" in Data/Textures.
//   derby          menu entries and save slots (with "derby3.tga", the same glyphs greyed out)
//   derby_lit      derby under the pointer
//   derby_pressed  derby while pressed
//   title          screen captions
//   text, text_lit body text: help pages, descriptions, tables
//   caption        the captions over the intro and outro, outlined so that a ship crossing them
//                  does not hide them
//   small          notes and hints
//   hud            the in-game display's numbers
#include <string>
#include <vector>

#include "tools/datagen/BitmapFontRasterizer.h"
#include "tools/datagen/Module.h"
#include "tools/datagen/art/TextArt.h"

namespace {
using datagen::FontStyle;
using datagen::Rgba;

constexpr Rgba Shadow = datagen::kMenuTextShadow;
constexpr FontStyle Silver = datagen::kMenuSilver;
constexpr FontStyle Greyed{{112, 122, 136, 255}, {88, 96, 110, 255}, Shadow};
constexpr FontStyle Cyan = datagen::kMenuCyan;
constexpr FontStyle Amber{{255, 236, 170, 255}, {255, 180, 60, 255}, Shadow};
constexpr FontStyle TitleGlow{{255, 255, 255, 255}, {110, 220, 255, 255}, Shadow};
constexpr FontStyle Pale{{226, 232, 240, 255}, {200, 210, 224, 255}, Shadow};
constexpr FontStyle PaleOutlined{{236, 240, 246, 255}, {206, 216, 230, 255}, {0, 4, 12, 235}, true};

struct FontEntry {
  const char* name;
  const char* face;
  float pixelHeight;
  std::vector<std::pair<const char*, FontStyle>> textures;
};

const std::vector<FontEntry>& Fonts() {
  static const std::vector<FontEntry> fonts = {
      {"derby", "DejaVuSans-Bold.ttf", 21, {{"derby", Silver}, {"derby3", Greyed}}},
      {"derby_lit", "DejaVuSans-Bold.ttf", 21, {{"derby_lit", Cyan}}},
      {"derby_pressed", "DejaVuSans-Bold.ttf", 21, {{"derby_pressed", Amber}}},
      {"title", "DejaVuSans-Bold.ttf", 32, {{"title", TitleGlow}}},
      {"text", "DejaVuSans.ttf", 15, {{"text", Pale}}},
      {"text_lit", "DejaVuSans.ttf", 15, {{"text_lit", Cyan}}},
      {"caption", "DejaVuSans.ttf", 15, {{"caption", PaleOutlined}}},
      {"small", "DejaVuSansCondensed.ttf", 13, {{"small", Pale}}},
      {"hud", "DejaVuSansCondensed-Bold.ttf", 17, {{"hud", Silver}}},
  };
  return fonts;
}

void WriteBitmapFonts(datagen::Output& out) {
  for (const FontEntry& entry : Fonts()) {
    std::vector<FontStyle> styles;
    for (const auto& texture : entry.textures) styles.push_back(texture.second);
    const std::vector<std::uint8_t> face = datagen::ReadFontFace(entry.face);
    const datagen::BitmapFont font = datagen::RasterizeFont(face, entry.pixelHeight, styles);
    out.WriteText(std::string("Data/Interface/Fonts/") + entry.name + ".fnt", font.fontFile);
    for (std::size_t i = 0; i < styles.size(); ++i) {
      out.Write(std::string("Data/Textures/") + entry.textures[i].first + ".tga",
                datagen::EncodeTga(font.textures[i]));
    }
  }
}
}  // namespace

DATAGEN_MODULE("fonts", WriteBitmapFonts, "BitmapFonts.cpp", "BitmapFontRasterizer.cpp",
               "BitmapFontRasterizer.h", "RgbaImage.cpp", "RgbaImage.h", "art/TextArt.cpp", "art/TextArt.h");
