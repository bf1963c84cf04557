/*
 * Builds the vector design of a ship type: a canvas size and a list of coloured shapes, with the
 * nose towards +x and the axis of symmetry at y = 0. DesignFor is the way in: it tries the player
 * forms first, then the kLooks table, then the rockets, and throws for a type none of them knows.
 * The design functions gather their parts in a Builder from back to front, so the order of the
 * calls decides what covers what. Multi-stage ships take a stage number that drops parts, shrinks
 * the rest and changes the core. Nothing is kept between calls, and the same type gives the same
 * design again.
 */
#include "tools/datagen/art/ShipDesigns.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>

#include "game/world/ShipTypes.h"

namespace datagen {
namespace {

// Colour only; the Finish is chosen part by part, so one entry can serve several finishes.
// PlayerForm, for example, paints trim as Plate on the gun barrels and as Light on the wing lamps.
struct Palette {
  Colour hull, plate, trim, glass, light;
};

constexpr Palette kPlayerOne{Rgb(222, 230, 240), Rgb(112, 146, 186), Rgb(60, 200, 255), Rgb(90, 220, 255),
                             Rgb(120, 235, 255)};
constexpr Palette kPlayerTwo{Rgb(150, 178, 210), Rgb(62, 88, 126), Rgb(80, 235, 180), Rgb(110, 255, 200),
                             Rgb(120, 255, 210)};
constexpr Palette kScout{Rgb(236, 142, 48), Rgb(120, 64, 28), Rgb(255, 210, 90), Rgb(255, 230, 120), Rgb(255, 200, 80)};
constexpr Palette kFighter{Rgb(200, 52, 46), Rgb(104, 28, 34), Rgb(255, 150, 60), Rgb(255, 190, 90), Rgb(255, 120, 60)};
constexpr Palette kHeavy{Rgb(132, 84, 172), Rgb(66, 42, 98), Rgb(230, 100, 230), Rgb(255, 120, 240),
                         Rgb(240, 110, 255)};
constexpr Palette kOrganic{Rgb(92, 172, 82), Rgb(40, 92, 52), Rgb(200, 240, 80), Rgb(230, 255, 90), Rgb(190, 255, 90)};
// Meteor reads only hull and plate from this palette, so the black glass and light do not reach a
// picture.
constexpr Palette kRock{Rgb(126, 110, 98), Rgb(78, 68, 62), Rgb(150, 132, 118), Rgb(0, 0, 0), Rgb(0, 0, 0)};
constexpr Palette kBossRed{Rgb(170, 48, 52), Rgb(78, 30, 40), Rgb(255, 170, 60), Rgb(255, 200, 80), Rgb(255, 90, 60)};
constexpr Palette kBossSteel{Rgb(120, 110, 150), Rgb(60, 54, 84), Rgb(210, 110, 255), Rgb(255, 110, 240),
                             Rgb(200, 120, 255)};
constexpr Palette kBossEmber{Rgb(156, 100, 70), Rgb(84, 52, 44), Rgb(255, 150, 60), Rgb(255, 200, 110),
                             Rgb(255, 120, 40)};
constexpr Palette kBossImperial{Rgb(100, 106, 132), Rgb(184, 142, 64), Rgb(255, 214, 100), Rgb(255, 96, 80),
                                Rgb(255, 186, 90)};

// Collects parts in call order. The adding methods return the builder itself, so a design can be
// one chained expression or a mix of chains, loops and conditions ending in Done().
class Builder {
 public:
  // Callers often pass int(size * scale), which drops the fraction. The canvas is not worked out
  // from the parts, so a part that is moved or enlarged needs its width and height checked by
  // hand.
  Builder(int width, int height) { design_.width = width, design_.height = height; }
  Builder& Add(Polygon shape, Colour colour, Finish finish = Finish::Hull) {
    design_.parts.push_back({std::move(shape), colour, finish});
    return *this;
  }
  // A part and its twin mirrored about the x axis.
  Builder& Pair(const Polygon& upper, Colour colour, Finish finish = Finish::Hull) {
    // The given half goes in first and its twin second: where the two overlap near the axis, the
    // twin comes later in the list.
    Add(upper, colour, finish);
    return Add(MirrorY(upper), colour, finish);
  }
  Builder& Oval(float x, float y, float rx, float ry, Colour colour, Finish finish = Finish::Hull) {
    return Add(Ellipse(x, y, rx, ry), colour, finish);
  }
  Builder& OvalPair(float x, float y, float rx, float ry, Colour colour, Finish finish = Finish::Hull) {
    // y is the distance from the axis. Negative y is up on the screen, so the upper oval is added
    // first, as in Pair.
    Oval(x, -y, rx, ry, colour, finish);
    return Oval(x, y, rx, ry, colour, finish);
  }
  // The move is spelled out because returning a member would copy it. It empties the builder, so
  // this has to be the last call on it.
  ShipDesign Done() { return std::move(design_); }

 private:
  ShipDesign design_;
};

// A band of the ring about (cx, cy) between two radii, from angle a0 to a1 (radians from +x,
// clockwise on the screen).
Polygon RingArc(float cx, float cy, float inner, float outer, float a0, float a1) {
  // 28 steps give 29 points an edge. On the longest arc here, the Warden's 4.78 radians at radius
  // 60, a step is about 0.17 radians and the chord strays from the true circle by about 0.22
  // units.
  constexpr int kSteps = 28;
  Polygon arc;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = a0 + (a1 - a0) * i / kSteps;
    arc.push_back({cx + outer * std::cos(a), cy + outer * std::sin(a)});
  }
  // The inner edge runs backwards so that the outline goes round the band once. Run forwards, the
  // outline would cross itself and the even-odd rule would leave gaps.
  for (int i = kSteps; i >= 0; --i) {
    const float a = a0 + (a1 - a0) * i / kSteps;
    arc.push_back({cx + inner * std::cos(a), cy + inner * std::sin(a)});
  }
  return arc;
}

// The players' ships: forward guns 1-3 (the upgrade row), side level 0-2 (the column).
ShipDesign PlayerForm(int guns, int side, const Palette& p) {
  // Side levels 0, 1 and 2 give s = 1, 1.12 and 1.24, wing = 0, 4 and 8, and fin = 0, 3 and 6. The
  // lengths are scaled by s, while the span grows by the added wing and fin.
  const float s = 1 + 0.12f * side, wing = 4.0f * side, fin = 3.0f * side;
  // Side level 0 gives a 72 x 48 canvas, level 2 gives 87 x 76. The largest half-span at level 2
  // is the fin's 19 + 6 = 25, well inside the half height of 38.
  Builder b(int(64 * s) + 8, int(40 + 14 * side) + 8);
  // Wings behind the fuselage, growing with the side level.
  b.Pair({{6 * s, -5}, {-10 * s, -(13 + wing)}, {-16 * s, -(14 + wing)}, {-12 * s, -4}}, p.plate);
  // The side level adds parts as well as size: level 1 brings fins and pods, and level 2 keeps
  // these and puts a second pair of plates ahead of them.
  if (side >= 1) b.Pair({{2, -10}, {-6, -(18 + fin)}, {-12, -(19 + fin)}, {-8, -9}}, p.hull);
  if (side >= 1) b.OvalPair(-2, 12 + 3 * side, 7, 3, p.plate);
  if (side == 2) b.Pair({{14, -6}, {6, -14}, {2, -14}, {4, -6}}, p.plate);
  // Fuselage: a lance with a sharp nose.
  b.Add(Symmetric({{28 * s, 0}, {14 * s, -5}, {-6 * s, -7}, {-20 * s, -6}, {-22 * s, 0}}), p.hull);
  b.Add(Symmetric({{-4 * s, -3}, {-18 * s, -4}, {-19 * s, 0}}), p.plate, Finish::Plate);
  // Gun barrels in the trim colour, each with a lit tip: one on the nose, two on the wing roots.
  if (guns == 1 || guns == 3) {
    b.Add(Symmetric({{31 * s, -1.2f}, {20 * s, -1.8f}, {20 * s, 0}}), p.trim, Finish::Plate);
  }
  // Two guns sit at y = 6 on either side; with three they move out to y = 8 to make room for the
  // nose barrel. The lights are centred on x = 23 * s, the front end of these barrels.
  if (guns >= 2) {
    const float y = 6.0f + (guns == 3 ? 2 : 0);
    b.Pair({{23 * s, -y + 1.4f}, {23 * s, -y - 1.4f}, {9 * s, -y - 2}, {9 * s, -y + 2}}, p.trim, Finish::Plate);
    b.OvalPair(23 * s, y, 1.5f, 1.5f, p.light, Finish::Light);
  }
  b.Oval(8 * s, 0, 7 * s, 2.8f, p.glass, Finish::Glass);
  b.OvalPair(-14 * s, 10 + 4 * side, 1.6f, 1.6f, p.trim, Finish::Light);
  return b.Done();
}

// The canvas grows by 2 a level, in step with a body that grows by 1 on every side: at level 2 the
// disc has radius 10 on a 30 x 30 canvas.
ShipDesign Drone(int level, bool line_b) {
  const Palette& p = kPlayerOne;
  Builder b(26 + 2 * level, 26 + 2 * level);
  if (line_b) {
    // The last point lies at x = -3, ahead of the wing tips at -6, which cuts a notch into the
    // tail.
    b.Add(Symmetric({{10.0f + level, 0}, {-6, -8.0f - level}, {-3, 0}}), p.hull);
  } else {
    // The hull disc is 2 smaller than the plate disc under it, which leaves a rim of plate 2 wide
    // at any level.
    b.Oval(0, 0, 8.0f + level, 8.0f + level, p.plate);
    b.Oval(0, 0, 6.0f + level, 6.0f + level, p.hull);
  }
  if (level >= 1) b.OvalPair(3, 6, 4, 1.4f, p.plate, Finish::Plate);
  b.Oval(1, 0, 2.5f, 2.5f, p.trim, Finish::Glass);
  return b.Done();
}

// Orange scouts: a capsule with stubby vanes across it, a stiletto with a forked tail, a spinning
// three-bladed mine.
ShipDesign Scout() {
  const Palette& p = kScout;
  // The vanes and the tail block come before the hull, so their inner edges disappear under it.
  // The lamps at y = 9 sit near the vane tips at y = 11.
  return Builder(34, 26)
      .Pair({{0, -4}, {-3, -11}, {-8, -11}, {-8, -4}}, p.plate)
      .Add(Symmetric({{-9, -2.5f}, {-14, -3.5f}, {-14, 0}}), p.plate, Finish::Plate)
      .Add(Symmetric({{13, 0}, {12, -2.6f}, {9, -4.4f}, {4, -5.2f}, {-6, -5}, {-11, -3.5f}, {-12, 0}}), p.hull)
      .Oval(6, 0, 3.5f, 2.4f, p.glass, Finish::Glass)
      .OvalPair(-5, 9, 1.3f, 1.3f, p.light, Finish::Light)
      .Done();
}

ShipDesign Needle() {
  const Palette& p = kScout;
  // The prongs start under the hull and spread backwards to y = 9.5, with a lamp at the end of
  // each. The trim spike overlaps the hull from x = 6 to 8, so no gap shows at the joint.
  return Builder(38, 24)
      .Pair({{-5, -2}, {-16, -9.5f}, {-18.5f, -9}, {-10, -1}}, p.plate)
      .Add(Symmetric({{18, 0}, {6, -1.4f}, {6, 0}}), p.trim, Finish::Plate)
      .Add(Symmetric({{8, 0}, {4, -3.5f}, {-6, -4}, {-11, -2}, {-12, 0}}), p.hull)
      .Oval(1, 0, 3, 1.8f, p.glass, Finish::Glass)
      .OvalPair(-17, 9, 1.2f, 1.2f, p.light, Finish::Light)
      .Done();
}

ShipDesign Mite() {
  const Palette& p = kScout;
  Builder b(24, 24);
  // The step 2.0944 is a third of a turn. The added 0.5 radians turns the blades to about 0.5,
  // 2.59 and 4.69, so none points straight ahead.
  for (int i = 0; i < 3; ++i) {
    const float a = i * 2.0944f + 0.5f;
    // A point at radius r, turned from the blade's own angle. The blades are swept to one side, so
    // they are repeated by turning and not by Pair, which would reverse the sweep on the twin.
    auto at = [a](float r, float turn) { return Vec2{r * std::cos(a + turn), r * std::sin(a + turn)}; };
    b.Add({at(3, -0.6f), at(8, -0.45f), at(11, 0.1f), at(7.5f, 0.2f), at(3, 0.8f)}, p.plate);
  }
  // The hull's radius of 4.5 hides the blade roots, which start at radius 3.
  return b.Oval(0, 0, 4.5f, 4.5f, p.hull).Oval(0.5f, 0, 2.2f, 2.2f, Rgb(255, 90, 40), Finish::Light).Done();
}

// Red fighters: a delta, forward-swept wings with tailplanes, claws reaching ahead of the nose, a
// lance between two rocket pods.
ShipDesign Hornet() {
  const Palette& p = kFighter;
  // Body and wings are one outline here. The steps back towards the axis behind the tips at y =
  // -15 shape the trailing edge and the tail.
  return Builder(40, 36)
      .Add(Symmetric({{17, 0}, {9, -3}, {-9, -15}, {-13, -15}, {-10, -6}, {-14, -3}, {-12, 0}}), p.hull)
      .Add(Symmetric({{4, -2}, {-6, -8}, {-9, -7}, {-8, 0}}), p.plate, Finish::Plate)
      .Oval(5, 0, 5, 2.2f, p.glass, Finish::Glass)
      .OvalPair(-11, 13, 1.5f, 1.5f, p.light, Finish::Light)
      .Done();
}

ShipDesign Raptor() {
  const Palette& p = kFighter;
  // The forward sweep comes from the second pair: its root lies at x = -8 to -14, its tip at x = 2
  // to 6. The last two lamps mark those tips.
  return Builder(42, 38)
      .Pair({{-12, -4}, {-18, -10}, {-20, -9.5f}, {-17, -3}}, p.plate)
      .Pair({{-8, -4}, {6, -16}, {2, -17.5f}, {-14, -6}}, p.plate)
      .Add(Symmetric({{18, 0}, {8, -5}, {-12, -6}, {-16, 0}}), p.hull)
      .OvalPair(8, 6, 7, 1.6f, p.plate, Finish::Plate)
      .Oval(2, 0, 5, 2.4f, p.glass, Finish::Glass)
      .OvalPair(-14, 4, 1.5f, 1.5f, p.light, Finish::Light)
      .OvalPair(4, 16.5f, 1.4f, 1.4f, p.light, Finish::Light)
      .Done();
}

ShipDesign Mantis() {
  const Palette& p = kFighter;
  // The claws end at x = 24, while the nose ends at x = 14. Their roots start at y = -4 and -3,
  // inside the hull that is painted over them, and their lamps at (22.5, 9.5) sit near the tips.
  return Builder(48, 44)
      .Pair({{-4, -4}, {-12, -18}, {-17, -18}, {-14, -4}}, p.plate)
      .Pair({{6, -4}, {13, -13}, {21, -13}, {24, -8}, {19, -9}, {14, -8}, {9, -3}}, p.hull)
      .Add(Symmetric({{14, 0}, {8, -4.5f}, {-8, -5}, {-16, -3}, {-17, 0}}), p.hull)
      .Add(Symmetric({{-2, -2.5f}, {-12, -3}, {-13, 0}}), p.plate, Finish::Plate)
      .Oval(5, 0, 4, 2.5f, p.glass, Finish::Glass)
      .OvalPair(22.5f, 9.5f, 1.4f, 1.4f, p.light, Finish::Light)
      .Done();
}

ShipDesign Lancer() {
  const Palette& p = kFighter;
  // The second pair are struts from y = 4 to 9. They reach under both the hull and the pods, which
  // begin at y = 8, so all three parts stay joined.
  return Builder(56, 36)
      .Pair({{-13, -4}, {-19, -8}, {-25, -8}, {-23, -4}}, p.plate)
      .Pair({{-2, -4}, {-4, -9}, {-8, -9}, {-10, -4}}, p.plate)
      .Pair({{15, -10}, {12, -13}, {-16, -13}, {-19, -11}, {-16, -8}, {12, -8}}, p.plate)
      .Add(Symmetric({{27, 0}, {14, -3.5f}, {-14, -5.5f}, {-22, -4}, {-24, 0}}), p.hull)
      .Add(Symmetric({{10, -1.5f}, {-14, -3}, {-14, 0}}), p.plate, Finish::Plate)
      .OvalPair(14, 10.5f, 1.6f, 1.6f, p.light, Finish::Light)
      .Oval(16, 0, 4.5f, 2, p.glass, Finish::Glass)
      .Done();
}

// Violet heavies: a star fort (a block with an arrowhead bastion on each corner), an armoured eye
// with barrels and fins, a carrier of two hulls round an open bay, a cruiser with outrigger pods.
ShipDesign Bastion() {
  const Palette& p = kHeavy;
  Builder b(62, 58);
  // Only the two upper corners are listed, front and rear; Pair mirrors them into four.
  for (const Vec2 corner : {Vec2{14, -13}, Vec2{-16, -13}}) {
    // (ux, uy) has length 1, since 0.36 + 0.64 = 1, and points diagonally out from the corner. The
    // arrowhead has its tip 14 along it, its flanks 8 to either side and its notch 5 back. For the
    // corner (14, -13) the tip is at (22.4, -24.2) and the notch at (11, -9), which the hull then
    // covers.
    const float ux = corner.x > 0 ? 0.6f : -0.6f, uy = -0.8f;
    b.Pair({{corner.x + 14 * ux, corner.y + 14 * uy},
            {corner.x - 8 * uy, corner.y + 8 * ux},
            {corner.x - 5 * ux, corner.y - 5 * uy},
            {corner.x + 8 * uy, corner.y - 8 * ux}},
           p.plate);
  }
  return b.Add(Symmetric({{24, 0}, {24, -8}, {18, -14}, {-20, -14}, {-24, -9}, {-24, 0}}), p.hull)
      .Add(Symmetric({{16, -5}, {-14, -8}, {-18, 0}}), p.plate, Finish::Plate)
      .Oval(15, 0, 5, 3.5f, p.glass, Finish::Glass)
      .OvalPair(-2, 11, 2, 2, p.light, Finish::Light)
      .Done();
}

ShipDesign Sentinel() {
  const Palette& p = kHeavy;
  // The ellipse with 8 segments is an octagon of armour, and the round hull of radius 13 leaves
  // its edge showing. The gun barrels come after the hull so that they lie on top of it.
  return Builder(50, 46)
      .Pair({{-10, -12}, {-18, -20}, {-22, -19}, {-17, -8}}, p.plate)
      .Add(Symmetric({{22, 0}, {14, -2}, {14, 0}}), p.plate)
      .Add(Ellipse(-2, 0, 17, 17, 8), p.plate)
      .Oval(-2, 0, 13, 13, p.hull)
      .Add(Symmetric({{24, -2}, {10, -3}, {10, 0}}), p.plate, Finish::Plate)
      .Add(Symmetric({{22, -8}, {10, -7}, {10, -5}, {22, -6}}), p.plate, Finish::Plate)
      .Oval(2, 0, 5, 5, p.light, Finish::Glass)
      .Done();
}

ShipDesign Carrier() {
  const Palette& p = kHeavy;
  Builder b(68, 60);
  // The two long hulls keep clear of the axis by 11. The block after them joins them only from x =
  // -26 to -4, so the bay stays open from there forward.
  b.Add(Symmetric({{-24, -7}, {-31, -5}, {-31, 0}}), p.plate)
      .Pair({{30, -15}, {23, -24}, {-16, -25}, {-26, -18}, {-26, -11}, {25, -11}}, p.hull)
      .Add(Symmetric({{-4, -13}, {-26, -13}, {-26, 0}}), p.hull);
  // Plates 7 long at a pitch of 14: x = 11 to 18, -3 to 4 and -17 to -10.
  for (int i = 0; i < 3; ++i)
    b.Pair({{18.0f - i * 14, -22}, {11.0f - i * 14, -22}, {11.0f - i * 14, -14}, {18.0f - i * 14, -14}}, p.plate,
           Finish::Plate);
  return b.Oval(-13, 0, 6, 4, p.glass, Finish::Glass).OvalPair(26, 16, 2, 2, p.light, Finish::Light).Done();
}

// A rock of jittered corners, few for a sharp shard, many for a lumpy round stone; a bite
// hollows that many corners from the second on.
struct Rock {
  // The size before jitter. Meteor makes the canvas 2.6 times as wide, 1.3 on either side of the
  // centre, against corners that reach 1.1 times the radius for a hash of 1.
  float radius;
  int corners;
  // The share of the radius that varies from corner to corner. With 0.3, a hash of 0 gives 0.8 of
  // the radius and a hash of 1 gives 1.1.
  float jitter;
  int seed;
  int bitten = 0;  // corners hollowed
};

ShipDesign Meteor(const Rock& rock) {
  const float radius = rock.radius;
  Polygon outline;
  for (int i = 0; i < rock.corners; ++i) {
    const float a = 6.2831853f * i / rock.corners;
    // Corner 0, at the very front, is not hollowed. With 16 corners and 4 bitten, the hollow
    // covers corners 1 to 4, at 22.5 to 90 degrees, which is below the nose on the screen.
    const float hollow = i >= 1 && i <= rock.bitten ? 0.45f : 1.0f;
    // The last argument of Hash differs between the outline (5) and the two crater coordinates (9
    // and 11), so that the craters do not follow the corners. Changing any of them, or the rock's
    // seed, reshapes the stone.
    const float r = radius * hollow * (1.1f - rock.jitter + rock.jitter * Hash(i, rock.seed, 5));
    outline.push_back({r * std::cos(a), r * std::sin(a)});
  }
  Builder b(int(radius * 2.6f), int(radius * 2.6f));
  b.Add(outline, kRock.hull, Finish::Rock);
  for (int i = 0; i < 4; ++i) {
    const float cx = radius * (Hash(i, rock.seed, 9) - 0.5f), cy = radius * (Hash(i, rock.seed, 11) - 0.5f);
    b.Oval(cx, cy, radius * 0.18f, radius * 0.15f, kRock.plate, Finish::Rock);
  }
  return b.Done();
}

ShipDesign Spore() {
  const Palette& p = kOrganic;
  Builder b(44, 44);
  // Eight spikes an eighth of a turn apart. Their bases lie at radius 10, under the body of 12 x
  // 11 painted afterwards, and their tips reach 17.
  for (int i = 0; i < 8; ++i) {
    const float a = i * 0.785f;
    b.Add({{17 * std::cos(a), 17 * std::sin(a)},
           {10 * std::cos(a + 0.3f), 10 * std::sin(a + 0.3f)},
           {10 * std::cos(a - 0.3f), 10 * std::sin(a - 0.3f)}},
          p.plate, Finish::Flesh);
  }
  return b.Oval(0, 0, 12, 11, p.hull, Finish::Flesh).Oval(4, 0, 4, 4, p.glass, Finish::Glass).Done();
}

ShipDesign Medusa() {
  const Palette& p = kOrganic;
  Builder b(50, 44);
  // Tentacles that wave as they trail, thinning to their tips.
  for (int i = -2; i <= 2; ++i) {
    Polygon tentacle;
    constexpr int kSteps = 8;
    // The outline goes down one edge from root to tip and comes back up the other, which is why k
    // is reversed for the second side.
    for (int side : {-1, 1}) {
      for (int k = 0; k <= kSteps; ++k) {
        const float t = float(side < 0 ? k : kSteps - k) / kSteps;
        // The terms are, in order, the spread (5 apart at the root, 7.4 at the tip), the wave, and
        // the half width, which falls from 1.6 to 0.8. The wave is multiplied by t, so the roots
        // stay still under the bell, and shifted by i, so the five do not move alike.
        const float y = i * (5 + 2.4f * t) + 2.2f * t * std::sin(t * 9.4f + i) + side * (1.6f - 0.8f * t);
        tentacle.push_back({-2 - 21 * t, y});
      }
    }
    b.Add(tentacle, p.plate, Finish::Flesh);
  }
  return b.Add(Symmetric({{14, 0}, {10, -10}, {0, -14}, {-6, -12}, {-4, 0}}), p.hull, Finish::Flesh)
      .Oval(6, 0, 3, 3, p.glass, Finish::Glass)
      .OvalPair(2, 7, 1.8f, 1.8f, p.light, Finish::Light)
      .Done();
}

ShipDesign Leech() {
  const Palette& p = kOrganic;
  Builder b(46, 30);
  b.Pair({{9, -5}, {15, -10}, {20, -9}, {15, -6.5f}, {12, -1}}, p.plate, Finish::Flesh);
  // Counts down so that the head segment, at x = 11.2 and 7.9 in half height, is placed first and
  // each one behind it overlaps the one ahead. The tail ends at x = -12 with a half height of 3.5.
  for (int i = 4; i >= 0; --i)
    b.Oval(-12.0f + i * 5.8f, 0, 6.0f - i * 0.2f, 3.5f + i * 1.1f, i % 2 ? p.plate : p.hull, Finish::Flesh);
  return b.Oval(13, 0, 2.6f, 2.6f, p.glass, Finish::Glass).Done();
}

// A capital ship of three stages: the fins of its outrigger pods, then the pods, fall away.
ShipDesign Cruiser(int stage) {
  const Palette& p = kHeavy;
  // Stages 0, 1 and 2 give 1, 0.88 and 0.76. The canvas shrinks along with the ship, from 104 x 88
  // to 80 x 68.
  const float s = 1.0f - 0.12f * stage;
  Builder b(int(96 * s) + 8, int(80 * s) + 8);
  if (stage == 0) b.Pair({{-22 * s, -34 * s}, {-34 * s, -40 * s}, {-42 * s, -40 * s}, {-38 * s, -28 * s}}, p.plate);
  // The struts run from y = 10 to 24 and the pods from 21 to 35, so they overlap. Struts, pods and
  // pod lamps belong to the same stages; dropping only the struts would leave the pods floating.
  if (stage <= 1) {
    b.Pair({{8 * s, -10 * s}, {4 * s, -24 * s}, {-10 * s, -24 * s}, {-14 * s, -10 * s}}, p.plate);
    b.OvalPair(-4 * s, 28 * s, 30 * s, 7 * s, p.hull);
    b.OvalPair(18 * s, 28 * s, 4 * s, 2.5f * s, p.light, Finish::Light);
  }
  b.Add(Symmetric({{44 * s, 0}, {34 * s, -9 * s}, {-30 * s, -13 * s}, {-42 * s, -6 * s}, {-42 * s, 0}}), p.hull);
  b.Add(Symmetric({{26 * s, -4 * s}, {-26 * s, -8 * s}, {-32 * s, 0}}), p.plate, Finish::Plate);
  if (stage >= 1) b.Oval(-4 * s, 0, 9 * s, 6 * s, p.light, Finish::Light);
  b.Oval(30 * s, 0, 7 * s, 4 * s, p.glass, Finish::Glass);
  return b.Done();
}

ShipDesign HivePod(int stage) {
  const Palette& p = kOrganic;
  const float s = 1.0f - 0.2f * stage;
  Builder b(int(84 * s) + 8, int(76 * s) + 8);
  // Ten spikes a tenth of a turn apart. They are not multiplied by s because they appear only at
  // stage 0, where s is 1.
  if (stage == 0) {
    for (int i = 0; i < 10; ++i) {
      const float a = i * 0.628f;
      b.Add({{36 * std::cos(a), 34 * std::sin(a)},
             {24 * std::cos(a + 0.3f), 24 * std::sin(a + 0.3f)},
             {24 * std::cos(a - 0.3f), 24 * std::sin(a - 0.3f)}},
            p.plate, Finish::Flesh);
    }
  }
  // At stage 0 the outer oval is a dark shell round the lighter flesh. From stage 1 on it takes
  // the hull colour, so the shell seems to be gone.
  b.Oval(0, 0, 32 * s, 28 * s, stage == 0 ? p.plate : p.hull, Finish::Flesh);
  b.Oval(2 * s, 0, 22 * s, 19 * s, p.hull, Finish::Flesh);
  return b.Oval(12 * s, 0, 8 * s, 8 * s, p.glass, Finish::Glass)
      .OvalPair(-10 * s, 12 * s, 3 * s, 3 * s, p.light, Finish::Light)
      .Done();
}

// Bosses: a silhouette twice the size of anything else, with turrets, a glowing core and thrusters.
// The warden: a ring open to the front like a jaw, its claws turned in on the emitter in the mouth.
ShipDesign Warden() {
  const Palette& p = kBossEmber;
  constexpr float kMouth = 0.75f, kTurn = 6.2831853f;  // half the opening's angle; a full turn
  constexpr float cx = -4, inner = 34, outer = 60;
  // The upper ends of the ring, at angle -kMouth: about (39.9, -40.9) on the rim and (20.9, -23.2)
  // inside. The claw is the triangle from these two points to (66, -14), so it stays attached if
  // the mouth or the radii change.
  const Vec2 rimEnd{cx + outer * std::cos(kMouth), -outer * std::sin(kMouth)};
  const Vec2 innerEnd{cx + inner * std::cos(kMouth), -inner * std::sin(kMouth)};
  Builder b(150, 132);
  // The arc runs from kMouth clockwise round the back to a full turn less kMouth, which leaves the
  // opening at the front. The long plate comes before the ring, so the ring passes over it at the
  // stern.
  b.OvalPair(-60, 20, 10, 7, p.plate, Finish::Plate)
      .Add(Symmetric({{14, 0}, {8, -9}, {-46, -11}, {-46, 0}}), p.plate)
      .Add(RingArc(cx, 0, inner, outer, kMouth, kTurn - kMouth), p.hull)
      .Pair({rimEnd, {66, -14}, innerEnd}, p.hull)
      .Add(RingArc(cx, 0, inner, inner + 7, kMouth + 0.12f, kTurn - kMouth - 0.12f), p.plate, Finish::Plate);
  // Armour on the ring's back and shoulders.
  for (float at : {2.62f, 3.66f}) b.Add(RingArc(cx, 0, outer - 9, outer, at - 0.42f, at + 0.42f), p.plate, Finish::Plate);
  // These angles fall in the upper half, where y is negative, and Pair supplies the lower
  // shoulder.
  b.Pair(RingArc(cx, 0, outer - 8, outer, kTurn - 1.55f, kTurn - 1.05f), p.plate, Finish::Plate)
      .OvalPair(30, 31, 6.5f, 6.5f, p.plate, Finish::Plate)
      .OvalPair(31, 31, 2.5f, 2.5f, p.light, Finish::Light)
      .OvalPair(-2, 46, 9, 4.5f, p.plate, Finish::Plate)
      .Oval(4, 0, 19, 19, p.plate)
      .Add(Symmetric({{46, 0}, {42, -2.5f}, {18, -3.5f}, {18, 0}}), p.trim, Finish::Plate)
      .Oval(5, 0, 13, 13, p.light, Finish::Light)
      .OvalPair(-40, 44, 2.5f, 2.5f, p.trim, Finish::Light)
      .OvalPair(48, 26, 2, 2, p.trim, Finish::Light);
  return b.Done();
}

ShipDesign Dreadnought(int stage) {
  const Palette& p = kBossRed;
  // Only stage 2 shrinks. Parts limited to stages 0 and 1 can therefore use plain numbers, but a
  // part that also appears at stage 2 has to multiply its coordinates by s.
  const float s = stage == 2 ? 0.72f : 1.0f;
  Builder b(int(180 * s), int(150 * s));
  if (stage == 0) b.Pair({{60, -26}, {30, -66}, {-50, -70}, {-74, -30}}, p.plate);
  // The inner wings turn from hull to plate colour once the outer ones are gone, and at stage 2
  // they are gone too.
  if (stage <= 1) b.Pair({{40, -16}, {20, -50}, {-60, -54}, {-70, -20}}, stage == 0 ? p.hull : p.plate);
  b.Add(Symmetric(
            {{84 * s, 0}, {64 * s, -22 * s}, {20 * s, -34 * s}, {-60 * s, -34 * s}, {-80 * s, -14 * s}, {-80 * s, 0}}),
        p.hull);
  b.Add(Symmetric({{50 * s, -10 * s}, {-50 * s, -18 * s}, {-64 * s, 0}}), p.plate, Finish::Plate);
  if (stage == 0) b.OvalPair(10, 40, 14, 7, p.plate, Finish::Plate);
  if (stage >= 1) b.Oval(6 * s, 0, 22 * s, 18 * s, Rgb(255, 150, 70), Finish::Light);
  b.Oval(60 * s, 0, 10 * s, 6 * s, p.glass, Finish::Glass);
  b.OvalPair(-76 * s, 24 * s, 4, 4, p.light, Finish::Light);
  return b.Done();
}

ShipDesign HiveMother(int stage) {
  const Palette& p = kOrganic;
  const float s = stage == 2 ? 0.7f : 1.0f;
  Builder b(int(176 * s), int(156 * s));
  if (stage == 0) {
    // Fourteen spikes, as 0.449 is a fourteenth of a turn. Their bases at radius 50 end up under
    // the body of 62 x 56.
    for (int i = 0; i < 14; ++i) {
      const float a = i * 0.449f;
      b.Add({{76 * std::cos(a), 68 * std::sin(a)},
             {50 * std::cos(a + 0.22f), 50 * std::sin(a + 0.22f)},
             {50 * std::cos(a - 0.22f), 50 * std::sin(a - 0.22f)}},
            p.plate, Finish::Flesh);
    }
  }
  // Five trailing arms that fan out: at full size their centre lines are 14 apart at the root and
  // 22 apart at the tip. The roots at x = -30 are hidden by the body painted next.
  for (int i = -2; i <= 2; ++i) {
    b.Add({{-30 * s, (i * 14 - 4) * s},
           {-84 * s, (i * 22 - 3) * s},
           {-86 * s, (i * 22 + 3) * s},
           {-30 * s, (i * 14 + 4) * s}},
          p.plate, Finish::Flesh);
  }
  b.Oval(0, 0, 62 * s, 56 * s, stage == 0 ? p.plate : p.hull, Finish::Flesh);
  b.Oval(6 * s, 0, 46 * s, 40 * s, p.hull, Finish::Flesh);
  b.OvalPair(-20 * s, 30 * s, 9 * s, 6 * s, p.light, Finish::Light);
  // The eye is swollen and red at stage 1 only, 22 x 18. At stage 2 it returns to the glass colour
  // and to 14 x 12, scaled to about 9.8 x 8.4.
  b.Oval(24 * s, 0, (stage == 1 ? 22 : 14) * s, (stage == 1 ? 18 : 12) * s, stage == 1 ? Rgb(255, 80, 60) : p.glass,
         Finish::Glass);
  return b.Done();
}

ShipDesign Citadel(int stage) {
  const Palette& p = kBossSteel;
  const float s = stage == 2 ? 0.7f : 1.0f;
  Builder b(int(184 * s), int(160 * s));
  // The four crystal fins come first so that the octagons cover their roots. They exist only at
  // full size, so they are not scaled.
  if (stage == 0) {
    b.Pair({{50, -30}, {30, -74}, {10, -76}, {20, -30}}, Rgb(200, 140, 255), Finish::Glass);
    b.Pair({{-10, -30}, {-30, -76}, {-50, -74}, {-40, -30}}, Rgb(200, 140, 255), Finish::Glass);
  }
  b.Add(Ellipse(0, 0, 78 * s, 58 * s, 8), p.plate);
  b.Add(Ellipse(0, 0, 64 * s, 48 * s, 8), p.hull);
  b.Add(Symmetric({{70 * s, 0}, {40 * s, -8 * s}, {40 * s, 0}}), p.plate, Finish::Plate);
  if (stage == 1) b.OvalPair(-10, 30, 14, 14, Rgb(255, 120, 255), Finish::Light);
  // Six segments make the core a hexagon inside the two octagons. Its colour changes at stage 2,
  // when the fins and the side lights are gone.
  b.Add(Ellipse(4 * s, 0, 20 * s, 20 * s, 6), stage == 2 ? Rgb(255, 140, 255) : p.glass, Finish::Glass);
  return b.Done();
}

// The flagship: a long spine crossed at the bow by a tall hammer of gun decks, swept fins at the
// stern; its core stage keeps the spine and the hammer's broken roots around the bared core.
ShipDesign Flagship(int stage) {
  const Palette& p = kBossImperial;
  // Two stages only, 0 and 1, unlike the other staged ships here.
  const float s = stage == 1 ? 0.78f : 1.0f;
  Builder b(int(212 * s), int(184 * s));
  // Scales the finished outline, so the points given to add and pair are full-size numbers at
  // either stage. The ovals go straight to the builder and have to be multiplied by s themselves,
  // unless they appear only at stage 0.
  auto add = [&b, s](const Polygon& shape, Colour colour, Finish finish = Finish::Hull) {
    b.Add(Placed(shape, s, 0, false, {}), colour, finish);
  };
  auto pair = [&add](const Polygon& upper, Colour colour, Finish finish = Finish::Hull) {
    add(upper, colour, finish);
    add(MirrorY(upper), colour, finish);
  };
  // Both forms of the hammer come before the spine, which covers the middle of them. The second
  // outline is shorter and its points go in and out for a torn edge.
  if (stage == 0) {
    pair({{-44, -18}, {-76, -62}, {-92, -64}, {-86, -18}}, p.plate);
    add(Symmetric({{66, 0}, {62, -54}, {52, -80}, {38, -82}, {30, -60}, {32, 0}}), p.hull);
    add(Symmetric({{58, 0}, {55, -50}, {48, -70}, {42, -70}, {38, -50}, {38, 0}}), p.plate, Finish::Plate);
  } else {
    add(Symmetric({{64, 0}, {62, -40}, {56, -58}, {50, -46}, {44, -56}, {34, -38}, {32, 0}}), p.hull);
  }
  pair({{-72, -14}, {-78, -27}, {-92, -27}, {-94, -12}}, p.hull);
  b.OvalPair(-40 * s, 26 * s, 54 * s, 11 * s, p.hull);
  b.OvalPair(-38 * s, 28 * s, 42 * s, 3.5f * s, p.plate, Finish::Plate);
  add(Symmetric({{98, 0}, {84, -10}, {30, -20}, {-70, -22}, {-96, -12}, {-98, 0}}), p.hull);
  add(Symmetric({{76, -5}, {-60, -12}, {-84, 0}}), p.plate, Finish::Plate);
  if (stage == 0) {
    b.OvalPair(54, 40, 7, 7, p.plate, Finish::Plate).OvalPair(34, 58, 6, 6, p.plate, Finish::Plate);
    b.OvalPair(46, 76, 2.5f, 2.5f, p.trim, Finish::Light);
  }
  // The core grows although the ship shrinks: 17 x 15 at stage 0 and 30 x 26 times 0.78, about
  // 23.4 x 20.3, at stage 1.
  b.Oval(4 * s, 0, (stage == 1 ? 30 : 17) * s, (stage == 1 ? 26 : 15) * s, p.light, Finish::Light);
  b.Oval(84 * s, 0, 9 * s, 4.5f * s, p.glass, Finish::Glass);
  b.OvalPair(-90 * s, 26 * s, 3, 3, p.trim, Finish::Light);
  return b.Done();
}

// No parts, but a canvas of 2 x 2, so the size is not zero.
ShipDesign Empty() { return ShipDesign{2, 2, {}}; }

using namespace ship_type;

// The look of each type of the ship table that has one of its own.
struct Look {
  // Types have to be unique in the table, because DesignFor takes the first match and a second
  // entry would have no effect.
  int type;
  // A plain function pointer: the lambdas in the table capture nothing and so convert to it.
  // Stage, level or rock are fixed inside them.
  ShipDesign (*design)();
};
// Within a range of types, the first is stage 0 and the following ones are the later stages.
// kScout and kFighter need their namespace here because the palettes above have the same names.
// The second drone of line B uses level 2, not 1.
constexpr Look kLooks[] = {
    {kDroneA1, [] { return Drone(0, false); }},
    {kDroneA2, [] { return Drone(1, false); }},
    {kDroneA3, [] { return Drone(2, false); }},
    {kDroneB1, [] { return Drone(0, true); }},
    {kDroneB2, [] { return Drone(2, true); }},
    {ship_type::kScout, Scout},
    {kNeedle, Needle},
    {kMite, Mite},
    {ship_type::kFighter, Hornet},
    {kRaptor, Raptor},
    {kMantis, Mantis},
    {kLancer, Lancer},
    {kBastion, Bastion},
    {kSentinel, Sentinel},
    {kCarrier, Carrier},
    {kPebble, [] { return Meteor({14, 5, 0.5f, 3}); }},
    {kBoulder, [] { return Meteor({27, 16, 0.3f, 8, 4}); }},
    {kSpore, Spore},
    {kMedusa, Medusa},
    {kLeech, Leech},
    {kCruiser.first, [] { return Cruiser(0); }},
    {kCruiser.first + 1, [] { return Cruiser(1); }},
    {kCruiser.last, [] { return Cruiser(2); }},
    {kHivePod.first, [] { return HivePod(0); }},
    {kHivePod.first + 1, [] { return HivePod(1); }},
    {kHivePod.last, [] { return HivePod(2); }},
    {kWarden, Warden},
    {kDreadnought.first, [] { return Dreadnought(0); }},
    {kDreadnought.first + 1, [] { return Dreadnought(1); }},
    {kDreadnought.last, [] { return Dreadnought(2); }},
    {kHiveMother.first, [] { return HiveMother(0); }},
    {kHiveMother.first + 1, [] { return HiveMother(1); }},
    {kHiveMother.last, [] { return HiveMother(2); }},
    {kCitadel.first, [] { return Citadel(0); }},
    {kCitadel.first + 1, [] { return Citadel(1); }},
    {kCitadel.last, [] { return Citadel(2); }},
    {kFlagship.first, [] { return Flagship(0); }},
    {kFlagship.last, [] { return Flagship(1); }},
};

// The rockets' visible body is their first engine: their own picture stays empty.
constexpr int kDrawnByTheirEngine[] = {kRocket, kFastRocket, kHeavyRocket};

// A player's form or animation ship as player 1's type; -1 for any other type.
int AsPlayer1Ship(int type) {
  // The base ship of player 2 is mapped by name on the next line, apart from the range that
  // kPlayer2Shift moves.
  if (type >= kPlayer2Respawn && type <= kPlayer2LastUpgrade) return type - kPlayer2Shift;
  if (type == kPlayer2Base) return kPlayer1Base;
  const bool player1 = type == kPlayer1Base || (type >= kPlayer1Respawn && type <= kPlayer1LastUpgrade);
  return player1 ? type : -1;
}

}  // namespace

// Relies on the drone types being numbered without a gap from kDroneA1 to kDroneB2. Any other type
// that is not a player's ship gives true, including one that DesignFor would refuse.
bool FacesLeft(int type) { return AsPlayer1Ship(type) == -1 && !(type >= kDroneA1 && type <= kDroneB2); }

ShipDesign DesignFor(int type) {
  // Player forms: forward guns and side level from the grid, the same for both players; the
  // animation ships look like the base form, the transformation a side level up.
  if (const int form = AsPlayer1Ship(type); form != -1) {
    // AsPlayer1Ship returns player 1's types unchanged, so a type that differs from its form
    // belongs to player 2.
    const Palette& palette = type == form ? kPlayerOne : kPlayerTwo;
    // The lookup gets player 1's type, which gives both players the same shape. Its guns count
    // from 0 and PlayerForm's from 1, hence the + 1. A negative side means a form outside the
    // grid, which is drawn with one gun.
    const FormPlace place = PlaceOfForm(form);
    if (place.side >= 0) return PlayerForm(place.guns + 1, place.side, palette);
    return PlayerForm(1, form == kPlayer1Transformation ? 1 : 0, palette);
  }
  for (const Look& look : kLooks) {
    if (look.type == type) return look.design();
  }
  if (std::find(std::begin(kDrawnByTheirEngine), std::end(kDrawnByTheirEngine), type) != std::end(kDrawnByTheirEngine)) {
    return Empty();
  }
  // A type added to the ship table without a look stops the tool here with its number, instead of
  // ending up with an empty picture.
  throw std::runtime_error("ship type " + std::to_string(type) + " has no design");
}

}  // namespace datagen
