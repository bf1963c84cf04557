/*
 * Paints the backdrop, planet, ships and wrecks of the videos and draws ships and wrecks onto a
 * canvas. The backdrop and planet are made at construction; ships and wrecks are painted on first
 * use and kept, by type and scale, wrecks also by turning step. One mutex guards both caches but
 * is not held while drawing, so entries must not be moved or erased while a reference to them is
 * in use.
 */
#include "tools/datagen/video/VideoCast.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/art/GlowArt.h"
#include "tools/datagen/art/ShipDesigns.h"
#include "tools/datagen/world/WorldTables.h"

namespace datagen {
namespace {
constexpr float kTau = 6.2831853f;
// Wrecks are painted at 16 fixed angles, 22.5 degrees apart, which limits the pictures kept for a
// type and scale.
constexpr int kWreckSteps = 16;
constexpr int kBackdropWidth = 1600;
constexpr int kBackdropHeight = 480;
constexpr int kPlanetRadius = 150;

// Near-black blue with slow nebulae and three depths of stars, dark enough for ships to read.
RgbaImage PaintBackdrop() {
  RgbaImage image(kBackdropWidth, kBackdropHeight);
  for (int y = 0; y < kBackdropHeight; ++y) {
    for (int x = 0; x < kBackdropWidth; ++x) {
      // The noise wraps across the width, so the backdrop repeats without a seam.
      const float u = static_cast<float>(x) / kBackdropWidth * kTau;
      // Walks a circle through the noise, so x = 0 and x = 1600 would meet at the same point.
      const float nx = std::cos(u) * 2.2f + 5, ny = std::sin(u) * 2.2f + 5;
      const float cloud = Fractal(nx + y / 300.0f, ny - y / 260.0f, 11, 5);
      // Noise up to 0.35 leaves the sky plain; 0.6 gives a veil of about 0.11, which lifts blue
      // from 16 to 21.
      const float veil = std::pow(std::clamp(cloud - 0.35f, 0.0f, 1.0f), 1.6f);
      float r = 4 + 30 * veil, g = 6 + 14 * veil, b = 16 + 46 * veil;
      const float star = Hash(x, y, 5);
      if (star > 0.9985f) {
        const float bright = (star - 0.9985f) / 0.0015f;
        r += 120 + 135 * bright;
        g += 120 + 135 * bright;
        b += 140 + 115 * bright;
      } else if (star > 0.996f) {
        r += 40;
        g += 44;
        b += 60;
      }
      // A bright star on a nebula can pass 255 (blue up to 317), which the cast alone would not
      // hold.
      image.At(x, y) = Rgba{static_cast<std::uint8_t>(std::min(r, 255.0f)), static_cast<std::uint8_t>(std::min(g, 255.0f)),
                            static_cast<std::uint8_t>(std::min(b, 255.0f)), 255};
    }
  }
  return image;
}

// A blue-green world lit from the top left, with cloud bands and a thin bright atmosphere.
RgbaImage PaintPlanet() {
  // The margin of 12 texels on each side gives the atmosphere room to fade to under 5 percent.
  const int size = kPlanetRadius * 2 + 24;
  Layer layer(size, size);
  const float c = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f - c) / kPlanetRadius, dy = (y + 0.5f - c) / kPlanetRadius;
      const float d2 = dx * dx + dy * dy;
      if (d2 <= 1) {
        // Height of the unit sphere at this texel; with dx and dy it forms the surface normal that
        // the light is measured against.
        const float dz = std::sqrt(1 - d2);
        const float light = std::clamp(-0.55f * dx - 0.45f * dy + 0.7f * dz, 0.0f, 1.0f);
        const float land = Fractal(dx * 3 + 7, dy * 3 + 2, 21, 5);
        // Noise runs faster down than across, which stretches the clouds into bands.
        const float cloud = Fractal(dx * 5 + 1, dy * 9 + 4, 33, 4);
        Colour surface = land > 0.52f ? Rgb(52, 110, 70) : Rgb(24, 60, 130);
        surface = Mix(surface, Rgb(230, 236, 245), std::clamp((cloud - 0.55f) * 2.5f, 0.0f, 0.8f));
        // Cover reaches 1 about two texels inside the edge, which smooths the disc's outline.
        layer.Over(x, y, Scale(surface, 0.08f + 0.92f * light), std::clamp((1 - d2) * 40, 0.0f, 1.0f));
      }
      const float edge = std::sqrt(d2);
      // Strongest at the planet's edge and falling off on both sides of it, so it is added outside
      // the disc too.
      const float rim = std::exp(-std::pow((edge - 1.0f) * 22, 2.0f));
      const float lit = std::clamp(0.4f - 0.6f * dx - 0.5f * dy, 0.0f, 1.0f);
      layer.Add(x, y, Rgb(110, 190, 255), rim * lit * 0.9f);
    }
  }
  return layer.ToImage();
}
}  // namespace

// Blends the four nearest texels, with border texels repeated past the edge. At scale 2, x = 1
// maps to 0.25: three quarters of column 0 and one quarter of column 1.
RgbaImage Enlarged(const RgbaImage& image, int scale) {
  if (scale == 1) return image;
  RgbaImage large(image.Width() * scale, image.Height() * scale);
  auto at = [&](int x, int y) -> const Rgba& {
    return image.At(std::clamp(x, 0, image.Width() - 1), std::clamp(y, 0, image.Height() - 1));
  };
  for (int y = 0; y < large.Height(); ++y) {
    for (int x = 0; x < large.Width(); ++x) {
      const float sx = (x + 0.5f) / scale - 0.5f, sy = (y + 0.5f) / scale - 0.5f;
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      const float fx = sx - x0, fy = sy - y0;
      auto mix = [&](std::uint8_t Rgba::*channel) {
        const float top = at(x0, y0).*channel * (1 - fx) + at(x0 + 1, y0).*channel * fx;
        const float bottom = at(x0, y0 + 1).*channel * (1 - fx) + at(x0 + 1, y0 + 1).*channel * fx;
        return static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
      };
      large.At(x, y) = Rgba{mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b), mix(&Rgba::a)};
    }
  }
  return large;
}

namespace {
// Scales the shapes before painting, so hulls stay sharp and the outline keeps its width in
// texels. Flames exist as pictures and go through Enlarged instead.
ShipDesign Scaled(ShipDesign design, int scale) {
  design.width *= scale;
  design.height *= scale;
  for (Part& part : design.parts) part.shape = Placed(part.shape, static_cast<float>(scale), 0, false, {});
  return design;
}
}  // namespace

VideoCast::VideoCast() : backdrop_(PaintBackdrop()), planet_(PaintPlanet()) {}

const VideoCast::Ship& VideoCast::ShipOf(int type, int scale) {
  // Held while painting, so a second thread asking for the same ship waits and then finds it done.
  std::lock_guard guard(paint_);
  auto found = ships_.find({type, scale});
  if (found != ships_.end()) return found->second;
  Ship ship;
  PaintOptions options;
  options.faceLeft = FacesLeft(type);
  options.seed = type;
  ship.hull = PaintShip(Scaled(DesignFor(type), scale), options).ToImage();
  if (const ShipRecord* record = FindShip(type)) {
    for (const EngineMount& engine : record->engines) {
      const FlameKind* kind = FindFlame(engine.flame);
      if (!kind) continue;
      Flame flame;
      for (int f = 0; f < kind->frames; ++f) {
        flame.frames.push_back(Enlarged(FlamePicture(kind->look, f, kind->frames).ToImage(), scale));
      }
      // The floor keeps DrawShip from dividing by zero.
      flame.frameTime = std::max(kind->frameTime, 0.01f);
      flame.x = engine.offset.x * scale;
      flame.y = engine.offset.y * scale;
      ship.flames.push_back(std::move(flame));
    }
  }
  return ships_.emplace(std::pair{type, scale}, std::move(ship)).first->second;
}

void VideoCast::DrawShip(VideoCanvas& canvas, int type, float x, float y, float t, float opacity, int scale) {
  const Ship& ship = ShipOf(type, scale);
  for (const Flame& flame : ship.flames) {
    // The time must not be negative. With 0.05 s a frame and 4 frames, t = 0.32 gives 6, then
    // frame 2. Flames go down before the hull, which covers their roots.
    const auto frame = static_cast<std::size_t>(t / flame.frameTime) % flame.frames.size();
    canvas.Draw(flame.frames[frame], x + flame.x, y + flame.y, opacity);
  }
  canvas.Draw(ship.hull, x, y, opacity);
}

void VideoCast::DrawWreck(VideoCanvas& canvas, int type, float x, float y, float angle, float opacity, int scale) {
  // Rounds to the nearest step and wraps negative angles: -0.5 gives -1, then 15.
  const int step = ((static_cast<int>(std::lround(angle / kTau * kWreckSteps)) % kWreckSteps) + kWreckSteps) % kWreckSteps;
  std::unique_lock guard(paint_);
  auto found = wrecks_.find({type, step, scale});
  if (found == wrecks_.end()) {
    PaintOptions options;
    options.faceLeft = FacesLeft(type);
    // The step is part of the seed, so cracks and holes differ from one angle to the next.
    options.seed = type * 31 + step;
    options.angle = step * kTau / kWreckSteps;
    options.wrecked = true;
    // Even steps have embers and odd ones none, so a tumbling wreck flickers.
    options.burning = step % 2 == 0;
    found = wrecks_.emplace(std::tuple{type, step, scale}, PaintShip(Scaled(DesignFor(type), scale), options).ToImage()).first;
  }
  const RgbaImage& wreck = found->second;
  // Released before drawing, so other threads can fetch pictures meanwhile.
  guard.unlock();
  canvas.Draw(wreck, x, y, opacity);
}

}  // namespace datagen
