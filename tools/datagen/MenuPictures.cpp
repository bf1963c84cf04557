// The front end's pictures: "Data/Textures/menu.tga" (MenuArt.h), the backdrop "menu_back.jpg",
// the optional start pictures "fsdata/splash1.jpg" and "fsdata/splash2.jpg", the logo
// "fsdata/logo_a.png" (under the pointer) and "fsdata/logo_na.png", and the window icon
// "Data/Textures/icon.png". No "website.url" is written: the logo then opens nothing.
// "Data/Textures/video" (a TGA under the texture's bare name) is what the window textured "video"
// shows while the video player lends no frame: black.
#include <cmath>

#include "tools/datagen/MenuArt.h"
#include "tools/datagen/Module.h"
#include "tools/datagen/PictureFiles.h"

namespace {
using datagen::Rgba;
using datagen::RgbaImage;

// The studio card: the emblem small and centred over black.
RgbaImage StudioCard() {
  RgbaImage card(1024, 768);
  card.FillRect(0, 0, 1024, 768, Rgba{0, 0, 0, 255});
  datagen::PaintText(card, "DejaVuSans.ttf", 30, 512, 380, "a small engine production", Rgba{200, 210, 225, 255},
                     Rgba{120, 140, 170, 255});
  datagen::PaintText(card, "DejaVuSansCondensed.ttf", 18, 512, 430, "made with code, noise and starlight",
                     Rgba{110, 130, 160, 255}, Rgba{80, 96, 120, 255});
  return card;
}

// The title card: the backdrop with the emblem large over it.
RgbaImage TitleCard() {
  RgbaImage card = datagen::SpaceBackdrop(1024, 768, 11);
  const RgbaImage emblem = datagen::Emblem(640, 180, true);
  for (int y = 0; y < emblem.Height(); ++y) {
    for (int x = 0; x < emblem.Width(); ++x) {
      const Rgba texel = emblem.At(x, y);
      card.Blend(192 + x, 220 + y, Rgba{texel.r, texel.g, texel.b, 255}, texel.a / 255.0f);
    }
  }
  datagen::PaintText(card, "DejaVuSans.ttf", 24, 512, 436, "the last fighter of the colonies",
                     Rgba{210, 230, 250, 255}, Rgba{120, 190, 235, 255});
  return card;
}

RgbaImage Icon() {
  RgbaImage icon(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float t = y / 63.0f;
      const bool rim = x < 2 || y < 2 || x > 61 || y > 61;
      icon.At(x, y) = rim ? Rgba{40, 200, 255, 255}
                          : Rgba{static_cast<std::uint8_t>(6 + 10 * t), static_cast<std::uint8_t>(14 + 18 * t),
                                 static_cast<std::uint8_t>(36 + 30 * t), 255};
    }
  }
  // A dart-shaped ship pointing right, lit from the top left.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float dx = (x - 10) / 44.0f, dy = std::abs(y - 32) / 20.0f;
      if (dx < 0 || dx > 1 || dy > 1 - dx) continue;
      const float light = 1.0f - 0.5f * dx - (y > 32 ? 0.3f : 0.0f);
      icon.At(x, y) = Rgba{static_cast<std::uint8_t>(150 + 100 * light), static_cast<std::uint8_t>(200 + 55 * light),
                           255, 255};
    }
  }
  icon.FillRect(6, 29, 6, 6, Rgba{255, 170, 60, 255});
  return icon;
}

void WriteMenuPictures(datagen::Output& out) {
  datagen::MenuAtlas().Write(out, datagen::MenuAtlasFile);
  out.Write("Data/Textures/menu_back.jpg", datagen::EncodeJpg(datagen::SpaceBackdrop(1024, 768, 5), 90));
  out.Write("fsdata/splash2.jpg", datagen::EncodeJpg(StudioCard(), 90));
  out.Write("fsdata/splash1.jpg", datagen::EncodeJpg(TitleCard(), 90));
  out.Write("fsdata/logo_a.png", datagen::EncodePng(datagen::Emblem(320, 90, true)));
  out.Write("fsdata/logo_na.png", datagen::EncodePng(datagen::Emblem(320, 90, false)));
  out.Write("Data/Textures/icon.png", datagen::EncodePng(Icon()));
  RgbaImage black(8, 8);
  black.FillRect(0, 0, 8, 8, Rgba{0, 0, 0, 255});
  out.Write("Data/Textures/video", datagen::EncodeTga(black));
}
}  // namespace

DATAGEN_MODULE("menu_pictures", WriteMenuPictures, "MenuPictures.cpp", "PictureFiles.cpp", "PictureFiles.h",
               DATAGEN_MENU_ART_SOURCES);
