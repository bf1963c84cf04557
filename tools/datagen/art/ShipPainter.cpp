/*
 * Turns a ship design into a picture layer. The parts' polygons are placed first, then painted in
 * order onto one body layer, which is rim-lit, broken up if it is a wreck, and laid over a dark
 * outline grown from its own alpha. Halos come last, on the finished picture, so their light can
 * spread past the hull. The order matters: rim light, wreck and outline each read the alpha that
 * the steps before them left.
 */
#include "tools/datagen/art/ShipPainter.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {

constexpr Colour kOutline = Rgb(8, 10, 18);

struct Bounds {
  float x0, y0, x1, y1;
};

// Starts from an inverted box so that the first point sets all four sides. An empty shape keeps
// that box, and its negative size is raised to a small positive one by the callers' max and clamp.
Bounds BoundsOf(const Polygon& shape) {
  Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 p : shape) {
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  }
  return b;
}

// Light from the top left: 1.2 at the part's top-left corner down to 0.55 at its bottom right.
float Light(const Bounds& b, float x, float y) {
  // The floor of 1 keeps very thin parts from dividing by zero. In the middle of a part t is 0.5,
  // so the light is 1.2 - 0.325 = 0.875.
  const float w = std::max(1.0f, b.x1 - b.x0), h = std::max(1.0f, b.y1 - b.y0);
  const float t = std::clamp(((x - b.x0) / w * 0.35f + (y - b.y0) / h * 0.65f), 0.0f, 1.0f);
  return 1.2f - 0.65f * t;
}

// The shape must already be placed in the layer's texels; its coverage serves as opacity, which
// keeps the edges smooth.
void PaintPart(Layer& layer, const Part& part, const Polygon& shape, int seed, bool wrecked) {
  const std::vector<float> cover = Coverage(shape, layer.Width(), layer.Height());
  const Bounds b = BoundsOf(shape);
  const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
  const float rx = std::max(1.0f, (b.x1 - b.x0) / 2), ry = std::max(1.0f, (b.y1 - b.y0) / 2);
  for (int y = 0; y < layer.Height(); ++y) {
    for (int x = 0; x < layer.Width(); ++x) {
      const float c = cover[std::size_t(y) * layer.Width() + x];
      if (c <= 0) continue;
      const float px = x + 0.5f, py = y + 0.5f;
      const float light = Light(b, px, py);
      switch (part.finish) {
        case Finish::Hull:
        case Finish::Plate:
          layer.Over(x, y, Scale(part.colour, light), c);
          break;
        case Finish::Rock: {
          const float grain = 0.75f + 0.5f * Fractal(px * 0.35f, py * 0.35f, seed, 3);
          layer.Over(x, y, Scale(part.colour, light * grain), c);
          break;
        }
        case Finish::Flesh: {
          const float mottle = 0.8f + 0.35f * Fractal(px * 0.2f, py * 0.2f, seed + 7, 3);
          layer.Over(x, y, Scale(part.colour, light * mottle), c);
          break;
        }
        case Finish::Glass:
        case Finish::Light: {
          // Distances in half-sizes of the part: the centre value is 1 in the middle and falls to
          // 0 at the ellipse that fits its box.
          const float dx = (px - cx) / rx, dy = (py - cy) / ry;
          const float centre = std::max(0.0f, 1 - (dx * dx + dy * dy));
          // A dead lamp or pane is a flat quarter of its colour, with no added light.
          if (wrecked) {
            layer.Over(x, y, Scale(part.colour, 0.25f), c);
            break;
          }
          if (part.finish == Finish::Glass) {
            // The spot sits up and left of the middle and fades out 1 / 2.2, about 0.45
            // half-sizes, from there.
            const float highlight = std::max(0.0f, 1 - std::hypot(dx + 0.35f, dy + 0.45f) * 2.2f);
            layer.Over(x, y, Scale(part.colour, 0.45f + 0.3f * centre), c);
            layer.Add(x, y, Mix(part.colour, Rgb(255, 255, 255), 0.6f), c * (0.25f * centre + 0.8f * highlight));
          } else {
            layer.Over(x, y, Scale(part.colour, 0.6f), c * 0.6f);
            layer.Add(x, y, Mix(part.colour, Rgb(255, 255, 255), centre * 0.6f), c * (0.4f + 0.8f * centre));
          }
          break;
        }
      }
    }
  }
}

// A soft halo around lights and glass, outside the hull's edge too.
void PaintHalo(Layer& layer, const Part& part, const Polygon& shape) {
  const Bounds b = BoundsOf(shape);
  const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
  // Based on the longer side, not half of it: a part 40 texels long is held to 14, and its halo
  // reaches 21 texels from the centre.
  const float r = std::clamp(std::max(b.x1 - b.x0, b.y1 - b.y0), 2.0f, 14.0f);
  for (int y = int(cy - r * 1.5f); y <= int(cy + r * 1.5f); ++y) {
    for (int x = int(cx - r * 1.5f); x <= int(cx + r * 1.5f); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / (r * 1.5f);
      // Faded out towards the picture's border, so that no halo ends in a straight edge.
      const int border = std::min(std::min(x, layer.Width() - 1 - x), std::min(y, layer.Height() - 1 - y));
      // 0 on the border itself, half at 4 texels in, full strength from 8 texels on.
      const float edge = std::clamp(border / 8.0f, 0.0f, 1.0f);
      if (d < 1) layer.Add(x, y, part.colour, 0.22f * (1 - d) * (1 - d) * edge);
    }
  }
}

// The dark outline: the silhouette grown by about 1.4 texels under the painted hull.
Layer Outline(const Layer& body) {
  Layer outline(body.Width(), body.Height());
  constexpr int kOffsets[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1},  {-1, -1}, {1, -1},
                                 {-1, 1}, {1, 1}, {2, 0},  {-2, 0}, {0, 2},   {0, -2}};
  for (int y = 0; y < body.Height(); ++y) {
    for (int x = 0; x < body.Width(); ++x) {
      float a = body.Alpha(x, y);
      for (const auto& o : kOffsets) {
        // Direct neighbours count in full, diagonal and two-step ones at 0.45, which gives the
        // outline a soft outer edge.
        const float weight = (std::abs(o[0]) + std::abs(o[1]) > 1) ? 0.45f : 1.0f;
        a = std::max(a, body.Alpha(x + o[0], y + o[1]) * weight);
      }
      outline.Over(x, y, kOutline, std::min(1.0f, a * 0.95f));
    }
  }
  return outline;
}

// Rim light on edges facing the top left, shade on edges facing the bottom right.
void RimLight(Layer& body) {
  // Alpha is compared in the unchanged body while a copy is written, so the result does not depend
  // on the order of the texels.
  Layer lit = body;
  for (int y = 0; y < body.Height(); ++y) {
    for (int x = 0; x < body.Width(); ++x) {
      const float a = body.Alpha(x, y);
      if (a <= 0) continue;
      // Inside the hull neighbouring alphas are equal, so both differences are 0 and the texel
      // stays as it is.
      const float rim = std::max(0.0f, a - body.Alpha(x - 1, y - 1));
      const float shade = std::max(0.0f, a - body.Alpha(x + 1, y + 1));
      if (rim > 0) lit.Add(x, y, Rgb(190, 215, 240), 0.45f * rim);
      if (shade > 0) lit.Fade(x, y, 1 - 0.3f * shade);
    }
  }
  body = lit;
}

// Runs before the outline is made, so the edges of the holes get a dark line too.
void Wreck(Layer& body, int seed, bool burning) {
  for (int y = 0; y < body.Height(); ++y) {
    for (int x = 0; x < body.Width(); ++x) {
      if (body.Alpha(x, y) <= 0) continue;
      // Darkened and scorched, with cracks and holes where the noise runs high.
      const float scorch = Fractal(x * 0.15f, y * 0.15f, seed, 3);
      const float crack = std::abs(ValueNoise(x * 0.18f, y * 0.18f, seed + 3) - 0.5f);
      // Noise of 0.5 keeps 0.32 of the brightness; at 0.8, where holes begin, it is 0.26.
      const float keep = 0.42f - 0.2f * scorch;
      Colour c = body.Premultiplied(x, y);
      const float a = body.Alpha(x, y);
      // Colour and alpha must be read before this clears the texel. A hole stays cleared; the rest
      // is painted anew, its colour divided by alpha because Over takes it unmultiplied.
      body.Fade(x, y, 0);
      if (scorch > 0.8f) continue;
      body.Over(x, y, Scale(c, keep / std::max(a, 0.01f)), a);
      // Noise close to 0.5 traces thin winding lines. Embers use a wider band than the dark crack,
      // so they glow along its sides as well.
      if (crack < 0.02f) body.Over(x, y, kOutline, 0.9f * a);
      if (burning && crack < 0.035f) body.Add(x, y, Rgb(255, 130, 40), 0.9f * (1 - crack / 0.035f) * a);
    }
  }
}

}  // namespace

Layer PaintShip(const ShipDesign& design, const PaintOptions& options) {
  Layer body(design.width, design.height);
  const Vec2 centre{design.width / 2.0f, design.height / 2.0f};
  std::vector<Polygon> shapes;
  for (const Part& part : design.parts)
    shapes.push_back(Placed(part.shape, 1, options.angle, options.faceLeft, centre));
  for (std::size_t i = 0; i < design.parts.size(); ++i) {
    // Adding the index gives two rock or flesh parts of one ship different noise.
    PaintPart(body, design.parts[i], shapes[i], options.seed + int(i), options.wrecked);
  }
  RimLight(body);
  if (options.wrecked) Wreck(body, options.seed, options.burning);
  Layer picture = Outline(body);
  picture.Composite(body);
  if (!options.wrecked) {
    for (std::size_t i = 0; i < design.parts.size(); ++i) {
      const Finish f = design.parts[i].finish;
      if (f == Finish::Glass || f == Finish::Light) PaintHalo(picture, design.parts[i], shapes[i]);
    }
  }
  return picture;
}

}  // namespace datagen
