/*
 * Draws single animation frames of explosions, the coin and the bonuses from the frame number
 * alone; nothing is kept between calls, so frames can be made in any order. BoomPicture turns the
 * frame into a time t from 0 to 1 and passes a fresh layer to one or two painters, which draw on
 * top of what is already there, so their order decides what covers what. CoinPicture and
 * BonusPicture instead treat the frames as a closed cycle and fill coverage masks pixel by pixel.
 * Within a painter, Over lays down solid matter and Add puts light on it.
 */
#include "tools/datagen/art/EffectArt.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/art/GlowArt.h"
#include "tools/datagen/art/Shapes.h"

namespace datagen {
namespace {

constexpr float kTau = 6.2831853f;
constexpr Colour kWhite = Rgb(255, 255, 255);

// The edges may be given in falling order to get a curve that falls: Smooth(1.0, 0.5, 0.75) has t
// = -0.25 / -0.5 = 0.5 and returns 0.5, while x = 1 gives 0 and x = 0.5 gives 1. Equal edges would
// divide by zero.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Fire colour by temperature (0 cold ... 1 white hot).
Colour FireColour(float heat) {
  // Neighbouring quarters share their end colour, so the ramp has no jumps. A heat of 0.6 falls in
  // the second band and is (0.6 - 0.5) / 0.25 = 0.4 of the way from orange to yellow.
  if (heat > 0.75f) return Mix(Rgb(255, 220, 120), kWhite, (heat - 0.75f) / 0.25f);
  if (heat > 0.5f) return Mix(Rgb(255, 140, 40), Rgb(255, 220, 120), (heat - 0.5f) / 0.25f);
  if (heat > 0.25f) return Mix(Rgb(190, 40, 20), Rgb(255, 140, 40), (heat - 0.25f) / 0.25f);
  return Mix(Rgb(60, 14, 10), Rgb(190, 40, 20), heat / 0.25f);
}

// BoomPicture fills this by position, so the order of the fields matters: flash, sparks, smoke,
// fire, smokiness. An empty {} keeps the defaults.
struct Blast {
  Colour flash = kWhite;
  Colour sparks = Rgb(255, 200, 100);
  Colour smoke = Rgb(46, 42, 44);
  bool fire = true;
  float smokiness = 1;
};

void PaintBlast(Layer& layer, float t, int seed, const Blast& look) {
  const float size = float(layer.Width()), c = size / 2;
  // The root makes the ball burst open and then slow down: its radius is 0.126 of the size at t =
  // 0, already 0.273 at t = 0.25, and 0.42 at the end.
  const float radius = size * 0.42f * (0.3f + 0.7f * std::sqrt(t));
  for (int y = 0; y < layer.Height(); ++y) {
    for (int x = 0; x < layer.Width(); ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c;
      const float n = Fractal(dx / size * 5 + seed, dy / size * 5, seed, 3);
      // d is the distance measured against a ragged edge, 1 being the edge itself. For noise from
      // 0 to 1 the edge lies between 0.82 and 1.18 of the radius, at most 0.496 of the size, so
      // the ball stays inside the picture.
      const float d = std::hypot(dx, dy) / (radius * (0.82f + 0.36f * n));
      if (d >= 1) continue;
      // Smoke gathers at the rim and lingers, lit from the top left; the fire burns out from the
      // outside in.
      const float smoke =
          look.smokiness * Smooth(0.2f, 0.8f, t) * (1 - t * 0.6f) * Smooth(1.0f, 0.5f, d) * (0.6f + 0.6f * n);
      const float lit = std::clamp(0.8f - (dx + dy) / (2 * radius), 0.4f, 1.4f);
      // Smoke goes down before the fire of the same pixel, so the flame shines through it instead
      // of being covered.
      if (smoke > 0) layer.Over(x, y, Scale(look.smoke, (0.7f + 0.5f * n) * lit), std::min(0.9f, smoke));
      if (look.fire) {
        // Heat falls with time and with distance from the centre. At t = 0 the centre gets 1.35
        // before the noise, which leaves it white hot; at t = 1 the first term is zero and only
        // the noise can leave a dull red patch.
        const float heat = std::clamp(std::pow(1 - t, 0.7f) * (1.35f - d) + (n - 0.5f) * 0.5f, 0.0f, 1.0f);
        if (heat > 0.05f) layer.Add(x, y, FireColour(heat), heat * 1.7f * Smooth(1.0f, 0.65f, d));
      }
    }
  }
  // The flash loses its light evenly and reaches zero just at 0.3, so it does not vanish with a
  // jump.
  if (t < 0.3f)
    AddGlow(layer, c, c, size * 0.16f * (1 + 2 * t), size * 0.16f * (1 + 2 * t), look.flash, 1.6f * (1 - t / 0.3f));
  for (int i = 0; i < 12; ++i) {
    const float a = Hash(i, seed, 1) * kTau, speed = 0.5f + 0.6f * Hash(i, seed, 2);
    const float r = size * 0.5f * speed * std::sqrt(t) * 0.95f;
    // The sparks are out from about t = 0.91. With hashes from 0 to 1 the fastest has then come
    // 0.498 of the size from the centre, so none is cut off while still visible.
    const float fade = std::max(0.0f, 1 - t * 1.1f);
    // Six dots trail back towards the centre, going from white to the spark colour and down to 0.3
    // of the head's brightness.
    for (int k = 0; k < 6; ++k) {
      const float rr = r - k * size * 0.015f;
      AddGlow(layer, c + rr * std::cos(a), c + rr * std::sin(a), 1.1f, 1.1f, Mix(kWhite, look.sparks, k / 6.0f),
              1.1f * fade * (1 - k * 0.14f));
    }
  }
}

// All the light here is scaled by 1 - t, so the picture is brightest at t = 0 and empty at t = 1.
// The rays are spread evenly, turned by 0.3 radians off the axes.
void PaintSpark(Layer& layer, float t, Colour colour, int rays) {
  const float size = float(layer.Width()), c = size / 2;
  const float fade = 1 - t;
  AddGlow(layer, c, c, size * 0.12f * (1 + t), size * 0.12f * (1 + t), kWhite, 1.3f * fade);
  AddGlow(layer, c, c, size * 0.22f, size * 0.22f, colour, 0.6f * fade);
  for (int i = 0; i < rays; ++i) {
    const float a = i * kTau / rays + 0.3f;
    for (float s = 0.1f; s < 1; s += 0.08f) {
      const float r = size * 0.45f * s * (0.5f + t);
      AddGlow(layer, c + r * std::cos(a), c + r * std::sin(a), 0.9f, 0.9f, colour, 0.5f * fade * (1 - s));
    }
  }
}

void PaintRing(Layer& layer, float t, Colour colour) {
  const float size = float(layer.Width()), c = size / 2, radius = size * 0.42f * (0.2f + 0.8f * t);
  for (int y = 0; y < layer.Height(); ++y) {
    for (int x = 0; x < layer.Width(); ++x) {
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
      // A bell curve across the radius gives the ring a soft edge without a mask; its width
      // follows the picture size, so rings of different sizes look alike.
      layer.Add(x, y, Mix(kWhite, colour, t),
                (1 - t) * 1.2f * std::exp(-std::pow((d - radius) / (size * 0.04f), 2.0f)));
    }
  }
  AddGlow(layer, c, c, size * 0.15f, size * 0.15f, kWhite, 1.2f * (1 - t) * (1 - t));
}

// The pieces slow down as they fly, sink by a tenth of the size by the end and shrink to half.
// Hash is called with other last arguments than in PaintBlast, so pieces are not tied to the paths
// of the sparks. Each piece builds a mask of the whole layer, so the cost grows with count times
// area.
void PaintDebris(Layer& layer, float t, int seed, Colour colour, int count, bool glow) {
  const float size = float(layer.Width()), c = size / 2;
  for (int i = 0; i < count; ++i) {
    const float a = Hash(i, seed, 4) * kTau, r = size * 0.45f * std::sqrt(t) * (0.4f + 0.6f * Hash(i, seed, 5));
    const float px = c + r * std::cos(a), py = c + r * std::sin(a) + size * 0.1f * t * t;
    const float rr = size * 0.03f * (1 + Hash(i, seed, 6)) * (1 - 0.5f * t);
    const std::vector<float> cover = Coverage(Ellipse(px, py, rr, rr * 0.8f, 8), layer.Width(), layer.Height());
    for (int y = 0; y < layer.Height(); ++y) {
      for (int x = 0; x < layer.Width(); ++x) {
        const float v = cover[std::size_t(y) * layer.Width() + x];
        if (v <= 0) continue;
        if (glow) {
          layer.Add(x, y, colour, v * (1 - t));
        } else {
          // Solid pieces stay opaque until t = 0.5 and fade after that, with half their cover left
          // at 0.75; glowing ones dim from the start.
          layer.Over(x, y, colour, v * std::min(1.0f, 2 * (1 - t)));
        }
      }
    }
  }
}

}  // namespace

Layer BoomPicture(const BoomRecord& boom, int frame) {
  Layer layer(boom.size, boom.size);
  // The last frame lands exactly on 1: five frames give 0, 0.25, 0.5, 0.75 and 1. The max keeps a
  // single frame from dividing by zero and leaves it at t = 0.
  const float t = float(frame) / std::max(1, boom.frames - 1);
  // The seed depends on the type alone, so lumps and flight paths stay put from frame to frame;
  // with the frame in it the blast would flicker at random.
  const int seed = boom.type * 31 + 7;
  switch (boom.look) {
    case BoomLook::PlayerSpark:
      PaintSpark(layer, t, Rgb(80, 210, 255), 6);
      break;
    case BoomLook::PlayerBigSpark:
      PaintSpark(layer, t, Rgb(150, 230, 255), 8);
      break;
    case BoomLook::EnemySpark:
      PaintSpark(layer, t, Rgb(255, 70, 200), 6);
      break;
    case BoomLook::Blast:
      PaintBlast(layer, t, seed, {});
      break;
    case BoomLook::PlayerBlast:
      PaintBlast(layer, t, seed, {Rgb(200, 240, 255), Rgb(90, 220, 255), Rgb(40, 46, 60), true, 1});
      PaintDebris(layer, t, seed, Rgb(150, 175, 205), 8, false);
      break;
    case BoomLook::RockBurst:
      PaintBlast(layer, t, seed, {Rgb(255, 230, 180), Rgb(255, 180, 90), Rgb(110, 92, 76), false, 1.3f});
      PaintDebris(layer, t, seed, Rgb(96, 84, 74), 10, false);
      break;
    case BoomLook::OrganicSplat:
      PaintBlast(layer, t, seed, {Rgb(220, 255, 160), Rgb(170, 255, 80), Rgb(40, 80, 36), false, 1.1f});
      PaintDebris(layer, t, seed, Rgb(120, 220, 70), 12, true);
      break;
    case BoomLook::Pop:
      PaintRing(layer, t, Rgb(255, 170, 60));
      break;
    case BoomLook::BonusFlash:
      PaintRing(layer, t, Rgb(255, 220, 110));
      break;
    case BoomLook::CoinSparkle:
      PaintSpark(layer, t, Rgb(255, 210, 80), 4);
      break;
    case BoomLook::FirePuff:
      // Time runs from 0.2 to 1 here, so the puff starts with an opened ball and a third of the
      // flash left.
      PaintBlast(layer, t * 0.8f + 0.2f, seed, {Rgb(255, 200, 120), Rgb(255, 140, 40), Rgb(40, 34, 32), true, 0.8f});
      break;
  }
  return layer;
}

Layer CoinPicture(int frame, int frames) {
  Layer layer(24, 24);
  const float turn = std::cos(kTau * frame / frames);
  // The width follows the cosine of the turn, so with 8 frames it goes 8, 5.66, then the 1.6 floor
  // that keeps the coin visible edge on. The absolute value makes front and back look the same.
  const float rx = std::max(1.6f, 8 * std::abs(turn)), ry = 8;
  const std::vector<float> rim = Coverage(Ellipse(12, 12, rx + 1.2f, ry + 1.2f), 24, 24);
  const std::vector<float> face = Coverage(Ellipse(12, 12, rx, ry), 24, 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      const std::size_t i = std::size_t(y) * 24 + x;
      layer.Over(x, y, Rgb(120, 70, 10), rim[i]);
      const float light = 1.15f - 0.5f * (y / 24.0f) - 0.2f * ((x - 12) / std::max(rx, 1.0f));
      layer.Over(x, y, Scale(Rgb(255, 196, 60), light), face[i]);
      // The bar's half width is tied to rx, so it narrows with the face as the coin turns; scaling
      // by the face mask keeps it inside.
      const bool emblem = std::abs(x + 0.5f - 12) < rx * 0.35f && std::abs(y + 0.5f - 12) < 4.5f;
      if (emblem) layer.Over(x, y, Rgb(255, 236, 150), face[i] * 0.9f);
    }
  }
  AddGlow(layer, 12, 12, 7, 7, Rgb(255, 190, 60), 0.25f);
  // The glint shows once per turn, when the coin is at its widest.
  if (frame == 0) AddGlow(layer, 9, 8, 1.5f, 1.5f, kWhite, 1.2f);
  return layer;
}

Layer BonusPicture(BonusLook look, int frame, int frames) {
  Colour colour = Rgb(80, 210, 255);
  switch (look) {
    case BonusLook::WeaponUpgrade:
      colour = Rgb(80, 210, 255);
      break;
    case BonusLook::HullUpgrade:
      colour = Rgb(120, 255, 120);
      break;
    case BonusLook::Life:
      colour = Rgb(255, 80, 90);
      break;
    case BonusLook::BulletShield:
      colour = Rgb(90, 140, 255);
      break;
    case BonusLook::FullShield:
      colour = Rgb(255, 210, 90);
      break;
  }
  Layer layer(34, 34);
  // A whole sine wave fits into the frames, so the beat runs between 0 and 1 and joins up when the
  // animation repeats.
  const float beat = 0.5f + 0.5f * std::sin(kTau * frame / frames);
  // A dark glass sphere with a coloured rim, an icon and a highlight that travels round.
  const std::vector<float> body = Coverage(Ellipse(17, 17, 12, 12), 34, 34);
  for (int y = 0; y < 34; ++y) {
    for (int x = 0; x < 34; ++x) {
      const float v = body[std::size_t(y) * 34 + x];
      const float d = std::hypot(x + 0.5f - 17, y + 0.5f - 17) / 12;
      layer.Over(x, y, Mix(Rgb(8, 14, 30), Scale(colour, 0.35f), d * d), v * 0.92f);
      layer.Add(x, y, colour, v * std::exp(-std::pow((d - 0.92f) / 0.08f, 2.0f)) * 1.1f);
    }
  }
  // Icon points are in pixels of the 34 x 34 picture, around its middle at 17, 17.
  Polygon icon;
  switch (look) {
    case BonusLook::WeaponUpgrade:
      icon = {{24, 17}, {14, 10}, {14, 14}, {9, 14}, {9, 20}, {14, 20}, {14, 24}};
      break;
    case BonusLook::HullUpgrade:
      icon = {{25, 17}, {11, 9}, {14, 17}, {11, 25}};
      break;
    case BonusLook::Life:
      icon = {{17, 25}, {9, 16}, {9, 12}, {12, 10}, {17, 13}, {22, 10}, {25, 12}, {25, 16}};
      break;
    case BonusLook::BulletShield:
      icon = {{17, 9}, {24, 12}, {23, 19}, {17, 25}, {11, 19}, {10, 12}};
      break;
    case BonusLook::FullShield:
      for (int i = 0; i < 10; ++i) {
        // Ten points alternating between radius 8 and 3.5 make a five-pointed star. Taking off a
        // quarter turn puts the first tip at the top, as y grows downwards.
        const float a = i * kTau / 10 - kTau / 4, r = i % 2 ? 3.5f : 8.0f;
        icon.push_back({17 + r * std::cos(a), 17 + r * std::sin(a)});
      }
      break;
  }
  const std::vector<float> mark = Coverage(icon, 34, 34);
  for (int y = 0; y < 34; ++y) {
    for (int x = 0; x < 34; ++x) {
      const float v = mark[std::size_t(y) * 34 + x];
      layer.Over(x, y, Mix(colour, kWhite, 0.45f), v);
      // Only this added light follows the beat; the icon's own cover is the same in all frames.
      layer.Add(x, y, colour, v * 0.4f * beat);
    }
  }
  const float a = kTau * frame / frames;
  AddGlow(layer, 17 + 9 * std::cos(a), 17 + 9 * std::sin(a), 1.6f, 1.6f, kWhite, 0.9f);
  AddGlow(layer, 17, 17, 12, 12, colour, 0.18f + 0.12f * beat);
  return layer;
}

}  // namespace datagen
