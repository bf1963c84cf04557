/*
 * Draws what shines: engine flames, rockets, muzzle flashes, bullets, shields and beams. Three
 * public functions pick sizes, colours and directions by look or kind and leave the drawing to
 * small painters or do it themselves, while BeamPicture winds its arms out of AddGlow, the soft
 * spot that EffectArt.cpp uses too. Apart from the rocket's body, which PaintShip paints, and the
 * shields and orbs, which also use Over, shapes are built by adding light, so overlapping spots
 * grow brighter. A picture depends only on its arguments.
 */
#include "tools/datagen/art/GlowArt.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/art/ShipPainter.h"

namespace datagen {
namespace {

constexpr float kTau = 6.2831853f;
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kCyan = Rgb(60, 200, 255);
constexpr Colour kMint = Rgb(80, 255, 190);
constexpr Colour kMagenta = Rgb(255, 60, 200);
constexpr Colour kOrange = Rgb(255, 140, 40);
constexpr Colour kGreen = Rgb(150, 255, 80);

// A jet from the nozzle at x0 pointing along dir (+1 right, -1 left): hot white core cooling to
// its colour, narrowing to the tip.
void AddJet(Layer& layer, float x0, float cy, float length, float halfWidth, int dir, Colour colour, float intensity) {
  for (int y = 0; y < layer.Height(); ++y) {
    for (int x = 0; x < layer.Width(); ++x) {
      // t runs from 0 at the nozzle to 1 at the tip whichever way the jet points. With x0 = 20,
      // length 10 and dir = -1, a pixel centre at 15 gives -5 * -1 / 10 = 0.5.
      const float t = ((x + 0.5f) - x0) * dir / length;
      if (t < -0.15f || t > 1) continue;
      const float width = halfWidth * (1 - 0.75f * std::max(t, 0.0f));
      const float r = ((y + 0.5f) - cy) / std::max(width, 0.5f);
      // Behind the nozzle the light climbs from 0 to 1 over a short stretch, so the flame does not
      // begin with a hard vertical edge; ahead of it the light falls to zero at the tip.
      const float along = t < 0 ? 1 + t / 0.15f : std::pow(1 - t, 1.4f);
      const float v = along * std::exp(-2.5f * r * r) * intensity;
      if (v <= 0.003f) continue;
      // Along the axis the white is gone at t = 0.625, and sooner away from it.
      layer.Add(x, y, Mix(kWhite, colour, std::clamp(t * 1.6f + std::abs(r) * 0.5f, 0.0f, 1.0f)), v);
    }
  }
}

// For hashes from 0 to 1 the factor lies between 0.8 and 1.15, so a jet's length never drops to
// zero, which AddJet divides by. The same frame and seed give the same length again.
float Flicker(int frame, int seed) { return 0.8f + 0.35f * Hash(frame, seed, 77); }

// A flame whose nozzle sits just behind the picture's centre (the engine's mount), burning away
// from the ship.
Layer Jet(int width, int height, int dir, Colour colour, int frame) {
  Layer layer(width, height);
  // The nozzle is shifted against the jet's direction: a 40 wide picture with dir = -1 has it at
  // 21.6, just right of the middle at 20, and the flame runs left across the centre.
  const float x0 = dir < 0 ? width * 0.54f : width * 0.46f;
  AddJet(layer, x0, height / 2.0f, width * 0.5f * Flicker(frame, width), height * 0.32f, dir, colour, 1.2f);
  AddGlow(layer, x0, height / 2.0f, height * 0.3f, height * 0.3f, colour, 0.35f);
  return layer;
}

// A ring of light that grows and fades over the frames (a ship taking its form).
Layer ArrivalFlash(int frame, int frames) {
  Layer layer(72, 72);
  const float t = float(frame) / std::max(1, frames - 1);
  // The ring ends at radius 34 in a picture that reaches 36 from its centre, and with 0.15 of its
  // strength left.
  const float radius = 6 + 28 * t, fade = 1 - t * 0.85f;
  for (int y = 0; y < 72; ++y) {
    for (int x = 0; x < 72; ++x) {
      const float d = std::hypot(x + 0.5f - 36, y + 0.5f - 36);
      const float ring = std::exp(-std::pow((d - radius) / 2.5f, 2.0f));
      layer.Add(x, y, Mix(kWhite, kCyan, t), ring * fade * 1.2f);
    }
  }
  AddGlow(layer, 36, 36, 14 * (1 - t) + 2, 14 * (1 - t) + 2, kWhite, 1.4f * (1 - t));
  return layer;
}

// Arcs of energy spiralling in, a flash at the middle of the animation.
Layer Transformation(int frame, int frames) {
  Layer layer(84, 84);
  const float t = float(frame) / std::max(1, frames - 1);
  for (int arm = 0; arm < 3; ++arm) {
    // A hundred faint spots per arm overlap into a smooth line. s runs along the arm from its
    // outer end inwards: at t = 0 the radius goes from 38 to about 11, and the whole figure
    // shrinks to 0.4 of that by t = 1 while it turns.
    for (float s = 0; s < 1; s += 0.01f) {
      const float a = arm * kTau / 3 + s * 3.5f + t * 4;
      const float r = 38 * (1 - t * 0.6f) * (1 - s * 0.7f);
      AddGlow(layer, 42 + r * std::cos(a), 42 + r * std::sin(a), 1.6f, 1.6f, Mix(kCyan, kWhite, s), 0.18f);
    }
  }
  // The flash peaks at t = 0.6 and has dropped to 37 percent at 0.4 and 0.8.
  const float flash = std::exp(-std::pow((t - 0.6f) / 0.2f, 2.0f));
  AddGlow(layer, 42, 42, 18, 18, kWhite, 1.3f * flash);
  return layer;
}

Layer Pulse(Colour colour, int frame, int frames) {
  Layer layer(22, 22);
  // One full sine over the frames lets the pulse repeat without a jump; the spot's radius moves
  // between 2.5 and 6.
  const float beat = 0.65f + 0.35f * std::sin(kTau * frame / frames);
  AddGlow(layer, 11, 11, 5 * beat + 1, 5 * beat + 1, colour, 0.9f);
  return layer;
}

// A rocket facing left with its exhaust on the right.
Layer RocketPicture(int length, Colour hull, Colour exhaust, int frame) {
  // The picture is twice as long as the rocket to leave room for the exhaust. A length of 16 gives
  // 32 x 16.
  const int width = length * 2, height = length / 2 + 8;
  ShipDesign rocket{width, height, {}};
  const float h = length / 7.0f;
  rocket.parts.push_back(
      {Symmetric({{length * 0.5f, 0}, {length * 0.25f, -h}, {-length * 0.5f, -h}, {-length * 0.5f, 0}}), hull});
  rocket.parts.push_back(
      {{{-length * 0.2f, -h}, {-length * 0.5f, -h * 2.4f}, {-length * 0.55f, -h}}, Scale(hull, 0.6f)});
  rocket.parts.push_back({{{-length * 0.2f, h}, {-length * 0.55f, h}, {-length * 0.5f, h * 2.4f}}, Scale(hull, 0.6f)});
  rocket.parts.push_back({Ellipse(length * 0.3f, 0, h * 0.9f, h * 0.7f), Rgb(255, 80, 60), Finish::Light});
  // The parts are laid out around the centre with the nose at positive x, and faceLeft turns them
  // round. The jet comes after that and is placed in the finished picture, so it starts at the
  // right: 16 + 8 = 24 for a length of 16.
  Layer layer = PaintShip(rocket, {.faceLeft = true});
  AddJet(layer, width / 2.0f + length * 0.5f, height / 2.0f, length * 0.45f * Flicker(frame, length), h * 1.3f, +1,
         exhaust, 1.2f);
  return layer;
}

Layer MuzzleFlash(int width, int height, int dir, Colour colour, int frame, int frames) {
  Layer layer(width, height);
  // Dividing by frames keeps t below 1, so the last frame still shows some light: four frames give
  // 0, 0.25, 0.5 and 0.75.
  const float t = float(frame) / frames;
  const float cx = width / 2.0f, cy = height / 2.0f;
  AddGlow(layer, cx, cy, width * 0.22f * (1 - 0.5f * t), height * 0.2f * (1 - 0.5f * t), kWhite, 1.2f * (1 - t));
  AddJet(layer, cx, cy, width * 0.45f * (1 - 0.4f * t), height * 0.22f, dir, colour, 0.9f * (1 - t * 0.7f));
  AddGlow(layer, cx, cy, width * 0.3f, height * 0.35f, colour, 0.5f * (1 - t));
  return layer;
}

Layer Bolt(int width, int height, Colour colour, float intensity) {
  Layer layer(width, height);
  const float cx = width / 2.0f, cy = height / 2.0f, rx = width * 0.32f, ry = height * 0.22f;
  AddGlow(layer, cx, cy, rx * 1.3f, ry * 1.6f, colour, 0.7f * intensity);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      // The core is 1 in the middle and falls to 0 on the ellipse, and it sets both brightness and
      // whiteness, so the bolt's edge melts into the halo below it.
      const float core = std::max(0.0f, 1 - dx * dx - dy * dy);
      layer.Add(x, y, Mix(colour, kWhite, core), core * intensity);
    }
  }
  return layer;
}

Layer Orb(int size, Colour colour, Colour rim, float intensity) {
  Layer layer(size, size);
  const float c = size / 2.0f, r = size * 0.28f;
  AddGlow(layer, c, c, r * 1.2f, r * 1.2f, colour, 0.8f * intensity);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / r;
      if (d < 1) {
        // Despite the parameter's name this tint is strongest at the centre and gone at the edge.
        // It goes down first, so the light of the next line is added on top.
        layer.Over(x, y, Scale(rim, 0.6f), 0.5f * (1 - d));
        layer.Add(x, y, Mix(kWhite, colour, d), (1 - d * d) * intensity);
      }
    }
  }
  return layer;
}

}  // namespace

// Light reaches out to twice the radii, where the factor 1 - d2 brings it to exactly zero, so the
// spot has no visible rim. At one radius d2 is 0.25 and about 0.28 of the intensity is left. The
// box is clipped to the layer, so centres near or beyond the border are fine; the radii must not
// be zero.
void AddGlow(Layer& layer, float cx, float cy, float rx, float ry, Colour colour, float intensity) {
  const int x0 = std::max(0, int(cx - 2 * rx) - 1), x1 = std::min(layer.Width() - 1, int(cx + 2 * rx) + 1);
  const int y0 = std::max(0, int(cy - 2 * ry) - 1), y1 = std::min(layer.Height() - 1, int(cy + 2 * ry) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      const float d2 = (dx * dx + dy * dy) / 4;
      if (d2 < 1) layer.Add(x, y, colour, intensity * std::exp(-4 * d2) * (1 - d2));
    }
  }
}

// Engine flames of the player and drone point left and those of the enemies right, away from the
// ship; muzzle flashes point the other way, where the shots go. The jets and rockets use the frame
// only for flicker, so they need no frame count.
Layer FlamePicture(FlameLook look, int frame, int frames) {
  switch (look) {
    case FlameLook::PlayerFlame:
      return Jet(40, 14, -1, kCyan, frame);
    case FlameLook::PlayerBigFlame:
      return Jet(48, 16, -1, kCyan, frame);
    case FlameLook::Afterburner:
      return Jet(72, 18, -1, Rgb(120, 170, 255), frame);
    case FlameLook::ArrivalFlash:
      return ArrivalFlash(frame, frames);
    case FlameLook::Transformation:
      return Transformation(frame, frames);
    case FlameLook::DroneFlame:
      return Jet(22, 8, -1, kCyan, frame);
    case FlameLook::EnemyFlame:
      return Jet(30, 12, +1, kOrange, frame);
    case FlameLook::EnemyBigFlame:
      return Jet(40, 16, +1, Rgb(240, 100, 255), frame);
    case FlameLook::OrganicGlow:
      return Pulse(kGreen, frame, frames);
    case FlameLook::BossFlame:
      return Jet(64, 24, +1, kOrange, frame);
    case FlameLook::HomingRocket:
      return RocketPicture(16, Rgb(190, 190, 200), kOrange, frame);
    case FlameLook::Rocket:
      return RocketPicture(16, Rgb(200, 90, 70), Rgb(255, 200, 80), frame);
    case FlameLook::BossMissile:
      return RocketPicture(22, Rgb(150, 110, 190), kMagenta, frame);
    case FlameLook::PlayerMuzzle:
      return MuzzleFlash(20, 14, +1, kCyan, frame, frames);
    case FlameLook::PlayerHeavyMuzzle:
      return MuzzleFlash(26, 18, +1, Rgb(160, 230, 255), frame, frames);
    case FlameLook::EnemyMuzzle:
      return MuzzleFlash(18, 14, -1, kMagenta, frame, frames);
    case FlameLook::LauncherMuzzle:
      return MuzzleFlash(24, 18, -1, kOrange, frame, frames);
    case FlameLook::OrganicMuzzle:
      return MuzzleFlash(18, 14, -1, kGreen, frame, frames);
  }
  // A value outside the cases still yields a real layer, small and blank.
  return Layer(2, 2);
}

Layer BulletPicture(BulletLook look) {
  switch (look) {
    case BulletLook::PlayerLaser:
      return Bolt(20, 8, kCyan, 1.0f);
    case BulletLook::PlayerHeavy:
      return Bolt(26, 10, Rgb(130, 220, 255), 1.2f);
    case BulletLook::PlayerSide:
      return Orb(10, kCyan, kCyan, 1.0f);
    case BulletLook::PlayerTwoLaser:
      return Bolt(20, 8, kMint, 1.0f);
    case BulletLook::PlayerTwoHeavy:
      return Bolt(26, 10, Rgb(150, 255, 210), 1.2f);
    case BulletLook::PlayerTwoSide:
      return Orb(10, kMint, kMint, 1.0f);
    case BulletLook::DroneShot:
      return Bolt(14, 6, Rgb(150, 220, 255), 0.9f);
    case BulletLook::EnemyPulse:
      return Orb(14, kMagenta, kMagenta, 1.1f);
    case BulletLook::EnemyNeedle:
      return Bolt(16, 6, kOrange, 1.1f);
    case BulletLook::EnemyPlasma:
      return Orb(22, Rgb(200, 80, 255), Rgb(120, 40, 200), 1.2f);
    case BulletLook::EnemySpread:
      return Orb(12, Rgb(255, 110, 120), kMagenta, 1.0f);
    case BulletLook::Spore:
      return Orb(14, kGreen, Rgb(40, 120, 40), 1.0f);
    // None gets the blank 2 x 2 picture, so the weapon's template window can still be built.
    case BulletLook::None:
      break;
  }
  return Layer(2, 2);
}

Layer ShieldPicture(int kind, int frame) {
  // The kinds come out as 0 large blue, 1 small blue, 2 large gold and 3 small gold.
  const bool drone = kind == 1 || kind == 3;
  const bool full = kind >= 2;
  const int size = drone ? 36 : 92;
  const float c = size / 2.0f, radius = size * 0.42f;
  const Colour colour = full ? Rgb(255, 220, 120) : Rgb(90, 210, 255);
  Layer layer(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c;
      const float d = std::hypot(dx, dy) / radius;
      // At 1.15 the rim has faded to about one percent, so the cut does not show, and 0.42 * 1.15
      // = 0.483 of the size keeps it inside the picture.
      if (d > 1.15f) continue;
      const float a = std::atan2(dy, dx);
      // A thin bright rim, a faint fill, and two highlights that travel round with the frames.
      const float rim = std::exp(-std::pow((d - 1) / 0.07f, 2.0f));
      // The doubled angle gives two highlights half a turn apart. A frame moves them by 30
      // degrees, so after six frames each has taken the other's place and the loop closes.
      const float sweep = std::pow(0.5f + 0.5f * std::cos(2 * a - frame * kTau / 6), 6.0f);
      const float fill = d < 1 ? 0.08f + 0.12f * d * d : 0;
      // Only the blue shields have this faint grid; the comparison counts as 0 or 1 and confines
      // it to the inside.
      const float cells = full ? 0 : 0.07f * std::max(0.0f, std::sin(dx * 0.9f) * std::sin(dy * 0.9f)) * (d < 1);
      // The sum is used as cover, so it is held to 1 where rim and fill pile up.
      const float value = std::min(1.0f, rim * (0.55f + 0.45f * sweep) + fill + cells);
      layer.Over(x, y, Mix(colour, kWhite, rim * sweep * 0.5f), value);
    }
  }
  return layer;
}

Layer BeamPicture(int player) {
  const Colour colour = player == 1 ? kCyan : kMint;
  Layer layer(100, 100);
  for (int arm = 0; arm < 3; ++arm) {
    for (float s = 0; s < 1; s += 0.006f) {
      const float a = arm * kTau / 3 + s * 4.2f;
      // The arms open from radius 6 to 46 while their spots widen and dim to 0.4, so they spread
      // out softly at the ends.
      const float r = 6 + 40 * s;
      AddGlow(layer, 50 + r * std::cos(a), 50 + r * std::sin(a), 1.5f + 2 * s, 1.5f + 2 * s, colour,
              0.09f * (1 - s * 0.6f));
    }
  }
  AddGlow(layer, 50, 50, 10, 10, Mix(colour, kWhite, 0.5f), 0.5f);
  return layer;
}

}  // namespace datagen
