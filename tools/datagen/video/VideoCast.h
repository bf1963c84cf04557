#pragma once
// The pictures the intro and outro are made of, painted once from the game's own art: the ships
// of the ship table with their engine flames, tumbling wrecks, a deep-space backdrop and the home
// planet. Drawing is safe from several threads at once.
#include <map>
#include <tuple>
#include <mutex>
#include <utility>
#include <vector>

#include "tools/datagen/RgbaImage.h"
#include "tools/datagen/video/VideoCanvas.h"

namespace datagen {

// Each texel becomes scale x scale texels, interpolated (for soft glows).
RgbaImage Enlarged(const RgbaImage& image, int scale);

class VideoCast {
 public:
  VideoCast();

  const RgbaImage& Backdrop() const { return backdrop_; }
  const RgbaImage& Planet() const { return planet_; }
  // A ship of the ship table at (x, y) with its engines burning at time t (seconds), painted at
  // `scale` times its battle size (the vector art stays crisp; the flames are enlarged).
  void DrawShip(VideoCanvas& canvas, int type, float x, float y, float t, float opacity = 1, int scale = 1);
  // The ship's wreck turned by `angle` radians, in one of sixteen painted steps.
  void DrawWreck(VideoCanvas& canvas, int type, float x, float y, float angle, float opacity = 1, int scale = 1);

 private:
  struct Flame {
    std::vector<RgbaImage> frames;
    float frameTime = 0.05f;
    float x = 0, y = 0;
  };
  struct Ship {
    RgbaImage hull{2, 2};
    std::vector<Flame> flames;
  };
  const Ship& ShipOf(int type, int scale);

  RgbaImage backdrop_;
  RgbaImage planet_;
  // Frames are drawn on several threads; pictures are painted when first asked for.
  std::mutex paint_;
  std::map<std::pair<int, int>, Ship> ships_;
  std::map<std::tuple<int, int, int>, RgbaImage> wrecks_;
};

}  // namespace datagen
