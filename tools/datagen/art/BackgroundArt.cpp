/*
 * Paints the battle's backgrounds texel by texel from noise, scattered stars and simple shapes.
 * Each picture function builds one full-size Layer, laying later shapes over earlier ones, and
 * hands it to ToStraight, which undoes the premultiplied colour; the far, middle and wall pictures
 * pass through HalfSize first. LookOf supplies a theme's colours and the seed from which the noise
 * and the scattered points derive, so a theme looks the same in every run. The strip repeats after
 * kStripPeriod texels, one less than its width, so anything that may touch its ends goes through
 * Tiled or is drawn again one period away.
 */
#include "tools/datagen/art/BackgroundArt.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/art/Layer.h"
#include "tools/datagen/art/Shapes.h"

namespace datagen {
namespace {

struct Look {
  Colour deep, nebula, glow, dust;
  // Base seed of the theme; the uses below add offsets such as 5, 17, 50 or 70, so that clouds,
  // wisps, stars and dust don't follow one pattern.
  int seed;
};

Look LookOf(Theme theme) {
  switch (theme) {
    case Theme::OuterRim:
      return {Rgb(4, 8, 22), Rgb(28, 52, 115), Rgb(60, 120, 190), Rgb(150, 180, 230), 11};
    case Theme::EmberBelt:
      return {Rgb(14, 8, 10), Rgb(110, 50, 28), Rgb(200, 110, 50), Rgb(200, 150, 110), 23};
    case Theme::VioletReach:
      return {Rgb(8, 4, 22), Rgb(42, 24, 86), Rgb(100, 62, 150), Rgb(200, 160, 230), 37};
    case Theme::HiveSpace:
      return {Rgb(3, 14, 14), Rgb(30, 100, 70), Rgb(120, 200, 90), Rgb(170, 230, 160), 41};
  }
  // Reached only by a value that is none of the enumerators above.
  return {};
}

// Noise that repeats every kStripPeriod texels across: the two ends blend into each other.
float Tiled(float x, float y, float scale, int seed, int octaves) {
  // The weight runs from 0 at x = 0 to 1 at x = 1023. Column 0 takes the first sample alone, at
  // noise position 0, and column 1023 the second alone, at (1023 - 1023) * scale, also 0, so the
  // two columns match.
  const float w = x / kStripPeriod;
  return (1 - w) * Fractal(x * scale, y * scale, seed, octaves) +
         w * Fractal((x - kStripPeriod) * scale, y * scale, seed, octaves);
}

// Every 2 x 2 block averaged into one texel (colour weighted by its alpha).
Layer HalfSize(const Layer& full) {
  Layer half(full.Width() / 2, full.Height() / 2);
  for (int y = 0; y < half.Height(); ++y) {
    for (int x = 0; x < half.Width(); ++x) {
      Colour sum;
      float alpha = 0;
      for (int k = 0; k < 4; ++k) {
        const Colour c = full.Premultiplied(2 * x + k % 2, 2 * y + k / 2);
        sum = {sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4};
        // With one opaque texel among four clear ones, alpha becomes 0.25 and sum a quarter of its
        // colour; the division by alpha below gives the full colour back, so clear neighbours thin
        // an edge without darkening it.
        alpha += full.Alpha(2 * x + k % 2, 2 * y + k / 2) / 4;
      }
      // Premultiplied colour over nothing: the covering amount is the alpha.
      if (alpha > 0) half.Over(x, y, Scale(sum, 1 / alpha), alpha);
    }
  }
  return half;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

RgbaImage ToStraight(const Layer& layer) {
  RgbaImage image(layer.Width(), layer.Height());
  for (int y = 0; y < layer.Height(); ++y) {
    for (int x = 0; x < layer.Width(); ++x) {
      const float a = layer.Alpha(x, y);
      const Colour c = layer.Premultiplied(x, y);
      // A fully clear texel has no colour to recover; the factor 0 makes it clear black instead of
      // dividing by zero.
      const float k = a > 0 ? 1 / a : 0;
      image.At(x, y) = Rgba{Byte(c.r * k), Byte(c.g * k), Byte(c.b * k), Byte(a)};
    }
  }
  return image;
}

// Points spread over the strip, repeating across it: star n of the given seed.
Vec2 Scatter(int n, int seed) { return {Hash(n, seed, 1) * kStripPeriod, Hash(n, seed, 2) * kStripHeight}; }

void Star(Layer& layer, Vec2 p, float radius, Colour colour, float brightness, bool opaque) {
  // The falloff drops under the cut-off of 0.004 at about 1.9 radii for a brightness of 1, so a
  // box of 3 radii never clips a visible part of the star.
  for (int y = int(p.y - 3 * radius) - 1; y <= int(p.y + 3 * radius) + 1; ++y) {
    for (int x = int(p.x - 3 * radius) - 1; x <= int(p.x + 3 * radius) + 1; ++x) {
      const float d = std::hypot(x + 0.5f - p.x, y + 0.5f - p.y) / radius;
      const float v = brightness * std::exp(-d * d * 1.5f);
      if (v < 0.004f) continue;
      // A star that crosses one end of the strip appears again at the other, one period away.
      // There is no bounds check here, so Add and Over also receive columns and rows outside the
      // layer.
      for (int copy : {0, kStripPeriod, -kStripPeriod}) {
        if (opaque) {
          layer.Add(x + copy, y, colour, v);
        } else {
          layer.Over(x + copy, y, colour, std::min(1.0f, v));
        }
      }
    }
  }
}

}  // namespace

// Fills the layer with opaque sky first and adds the stars afterwards, since the sky covers
// whatever lies below it. The gradient depends on y alone and the noise is tiled, so neither shows
// a seam.
RgbaImage FarLayer(Theme theme) {
  const Look look = LookOf(theme);
  Layer layer(kStripWidth, kStripHeight);
  for (int y = 0; y < kStripHeight; ++y) {
    for (int x = 0; x < kStripWidth; ++x) {
      const float gradient = 0.7f + 0.3f * float(y) / kStripHeight;
      const float cloud = Tiled(x, y, 0.004f, look.seed, 5);
      const float wisp = Tiled(x, y, 0.012f, look.seed + 5, 4);
      // Noise up to 0.42 leaves plain sky and the cloud is full from about 0.87; the power keeps
      // thin parts faint. A cloud value of 0.62 gives 0.44, then about 0.27, so 12 percent of the
      // nebula colour is mixed in.
      const float nebula = std::pow(std::clamp((cloud - 0.42f) * 2.2f, 0.0f, 1.0f), 1.6f);
      Colour c = Scale(look.deep, gradient);
      c = Mix(c, look.nebula, 0.45f * nebula);
      c = Mix(c, look.glow, 0.15f * nebula * std::clamp((wisp - 0.5f) * 3, 0.0f, 1.0f));
      layer.Over(x, y, c, 1);
    }
  }
  for (int n = 0; n < 1400; ++n) {
    // Cubing makes bright stars rare: a hash of 0.5 becomes 0.125, for a radius of 0.89 and a
    // brightness of 0.44.
    const float b = std::pow(Hash(n, look.seed, 3), 3.0f);
    Star(layer, Scatter(n, look.seed), 0.8f + 0.7f * b,
         Mix(Rgb(215, 222, 255), Rgb(255, 244, 228), Hash(n, look.seed, 4)), 0.35f + 0.7f * b, true);
  }
  return ToStraight(HalfSize(layer));
}

RgbaImage MiddleLayer(Theme theme, bool planet) {
  const Look look = LookOf(theme);
  Layer layer(kStripWidth, kStripHeight);
  if (planet) {
    // A large distant planet, lit from the top left, with a thin atmosphere.
    const float cx = 640, cy = 430, r = 150;
    // The disc spans columns 490 to 790, far from both ends, so its surface can use plain Fractal
    // instead of Tiled.
    for (int y = 0; y < kStripHeight; ++y) {
      for (int x = 0; x < kStripWidth; ++x) {
        const float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
        const float d = std::hypot(dx, dy);
        if (d < 1) {
          // Height of a unit sphere's surface above the disc, which completes the normal (dx, dy,
          // nz). The next line is its dot product with a light direction of length about 1,
          // clamped to 0 on the night side.
          const float nz = std::sqrt(1 - d * d);
          const float light = std::clamp(-0.55f * dx - 0.6f * dy + 0.58f * nz, 0.0f, 1.0f);
          const float bands = Fractal(dx * 3, dy * 9, look.seed + 9, 4);
          const Colour surface = Mix(Scale(look.nebula, 0.9f), look.dust, 0.45f * bands);
          // The opacity climbs to 1 within 1/80 of the radius, just under 2 texels, which smooths
          // the rim.
          layer.Over(x, y, Scale(surface, 0.05f + 0.3f * light), std::min(1.0f, (1 - d) * 80));
        }
        // A narrow ring that peaks at d = 1 and fades within a few texels to both sides, so it
        // also tints the planet's rim. The side away from the light keeps 0.3 of it.
        const float halo =
            std::exp(-std::pow((d - 1) / 0.035f, 2.0f)) * (0.3f + 0.7f * std::clamp(-dx - dy, 0.0f, 1.0f));
        if (halo > 0.01f) layer.Over(x, y, look.glow, 0.2f * halo);
      }
    }
  } else {
    for (int y = 0; y < kStripHeight; ++y) {
      for (int x = 0; x < kStripWidth; ++x) {
        const float n = Tiled(x, y, 0.006f, look.seed + 17, 5);
        // Noise up to 0.55 leaves the texel clear, so that the far layer shows through.
        const float wisp = std::clamp((n - 0.55f) * 3.5f, 0.0f, 1.0f);
        if (wisp > 0) layer.Over(x, y, Mix(look.nebula, look.glow, wisp), 0.28f * wisp);
      }
    }
  }
  for (int n = 0; n < 90; ++n) Star(layer, Scatter(n, look.seed + 50), 1.2f, Rgb(220, 230, 255), 0.5f, false);
  return ToStraight(HalfSize(layer));
}

RgbaImage NearLayer(Theme theme) {
  const Look look = LookOf(theme);
  Layer layer(kStripWidth, kStripHeight);
  for (int n = 0; n < 160; ++n) {
    const float b = Hash(n, look.seed + 70, 3);
    Star(layer, Scatter(n, look.seed + 70), 0.8f + 1.2f * b, look.dust, 0.12f + 0.25f * b, false);
  }
  // Rocks in the ember belt, spores in hive space: dark shapes drifting close by.
  if (theme == Theme::EmberBelt || theme == Theme::HiveSpace) {
    for (int n = 0; n < 14; ++n) {
      const float r = 6 + 16 * Hash(n, look.seed, 8);
      // Kept clear of the seam, so a rock never breaks where the strip repeats.
      Vec2 p = Scatter(n, look.seed + 90);
      p.x = std::clamp(p.x, r + 2, kStripPeriod - r - 2);
      Polygon rock;
      for (int i = 0; i < 10; ++i) {
        // Spores keep one radius for all ten corners; rocks vary theirs by corner and by rock, as
        // both i and n go into the hash.
        const float a = 6.2831853f * i / 10, rr = r * (theme == Theme::HiveSpace ? 1.0f : 0.75f + 0.4f * Hash(i, n, 6));
        rock.push_back({p.x + rr * std::cos(a), p.y + rr * std::sin(a) * 0.85f});
      }
      const std::vector<float> cover = Coverage(rock, kStripWidth, kStripHeight);
      // Only p.x was kept inside the strip, so a shape may hang over the top or bottom; the limits
      // here keep the direct index into cover in range.
      for (int y = std::max(0, int(p.y - r - 2)); y < std::min(kStripHeight, int(p.y + r + 2)); ++y) {
        for (int x = std::max(0, int(p.x - r - 2)); x < std::min(kStripWidth, int(p.x + r + 2)); ++x) {
          const float v = cover[std::size_t(y) * kStripWidth + x];
          // Lit from the top left like the planet: 0.5 at the centre, 0.75 one radius straight to
          // the left.
          const float light = 0.5f + 0.5f * std::clamp(((p.x - x) + (p.y - y)) / (2 * r), -1.0f, 1.0f);
          layer.Over(x, y, Scale(Mix(look.deep, look.dust, 0.25f), light), v * 0.7f);
        }
      }
    }
  }
  return ToStraight(layer);
}

RgbaImage WallPanel(int half) {
  // Dark hull plating behind the battle: plates and seams in low contrast, a few dim lamps, so
  // that ships and wrecks still read against it. The lamps are a pale, colourless light: in the
  // warm colour of a lamp they would read as enemy shots.
  Layer layer(kStripWidth, kStripHeight);
  const Colour steel = Rgb(16, 19, 26), seamColour = Rgb(7, 8, 12), lamp = Rgb(120, 126, 136);
  for (int y = 0; y < kStripHeight; ++y) {
    for (int x = 0; x < kStripWidth; ++x) {
      // The leading edge of the first half and the trailing edge of the second are stepped.
      const int edge = half == 0 ? x : kStripWidth - 1 - x;
      // Depth of the cut in this row: a sine wave of up to 90 texels plus 0, 20 or 40 by blocks of
      // 64 rows. Texels nearer the edge stay clear. The inner edges are whole, so the two halves
      // join when laid 1024 apart.
      const int step = int(std::abs(std::sin(y * 0.013f + half)) * 90) + ((y / 64) % 3) * 20;
      if (edge < step) continue;
      const int px = x % 128, py = y % 96;
      // Seams are two texels wide and start on even texels, so each fills whole 2 x 2 blocks and
      // stays crisp at half size.
      const bool seam = px < 2 || py < 2;
      const float grain = 0.85f + 0.3f * Fractal(x * 0.05f, y * 0.05f, 61 + half, 3);
      const float light = 1.1f - 0.35f * float(py) / 96;
      Colour c = seam ? seamColour : Scale(steel, grain * light);
      if (edge < step + 5) c = Scale(steel, 1.4f);
      layer.Over(x, y, c, 1);
      const bool lampRow = y % 192 > 140 && y % 192 < 146;
      // Lamps sit in 16-texel slots 0, 3 and 6 of a plate. The hash takes the slot and not the
      // texel, so a lamp is lit or dark as a whole.
      if (lampRow && (px / 16) % 3 == 0 && Hash(x / 16, y / 192, half) > 0.6f) layer.Over(x, y, Scale(lamp, 0.3f), 1);
    }
  }
  return ToStraight(HalfSize(layer));
}

}  // namespace datagen
