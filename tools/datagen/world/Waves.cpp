// The wave types of "waves.txt" and the spline paths they follow. One "waves.txt" serves every
// screen size: random spawn rectangles lie right of x = 1100 (off the widest screen by more than
// two radii of any ship but the bosses, which spawn at fixed points) or above y = -70, and the
// paths keep to the height of the smallest screen, start beyond the widest one and end at
// x = -420, well past where ships are retired. Ships from above or below the screen aim into it
// (mode 16): ships flying straight would pass it unseen. Spawn heights and paths are pixels, the
// same at every size; only an aimed wave (mode 16, its aim a fraction of the screen) and the
// bouncers (turning at the screen's edges) reach the lower part of a screen taller than 480.
#include "tools/datagen/world/WorldTables.h"

namespace datagen {
namespace {

const SplinePath kPaths[] = {
    // A wave through the middle.
    {"spline1.spl", {{1100, 240}, {820, 140}, {600, 340}, {380, 140}, {160, 340}, {-100, 240}, {-420, 240}}},
    // In high, diving to the bottom.
    {"spline2.spl", {{1100, 70}, {760, 80}, {520, 200}, {360, 390}, {120, 410}, {-160, 380}, {-420, 380}}},
    // In low, climbing to the top.
    {"spline3.spl", {{1100, 410}, {760, 400}, {520, 280}, {360, 90}, {120, 70}, {-160, 100}, {-420, 100}}},
    // A loop in the middle of the screen.
    {"spline4.spl",
     {{1100, 250}, {700, 250}, {430, 330}, {330, 240}, {400, 150}, {500, 240}, {330, 330}, {0, 300}, {-420, 280}}},
    // A step down from the top third to the bottom third.
    {"spline5.spl", {{1100, 120}, {700, 120}, {520, 240}, {360, 360}, {100, 360}, {-420, 360}}},
    // A wide zigzag.
    {"spline6.spl", {{1100, 120}, {800, 350}, {560, 120}, {320, 350}, {80, 120}, {-160, 300}, {-420, 300}}},
    // A fast pass along the top.
    {"spline7.spl", {{1100, 80}, {700, 110}, {360, 70}, {-420, 100}}},
    // A fast pass along the bottom.
    {"spline8.spl", {{1100, 400}, {700, 370}, {360, 410}, {-420, 380}}},
    // A spiral that curls through the centre.
    {"spline9.spl",
     {{1100, 240}, {720, 130}, {470, 150}, {390, 260}, {480, 330}, {560, 250}, {480, 180}, {300, 230}, {-420, 260}}},
    // Up from the bottom right, levelling out, off to the top left.
    {"spline10.spl", {{1100, 430}, {760, 340}, {560, 250}, {360, 210}, {100, 130}, {-420, 70}}},
};

constexpr Point2 kRightMin{1100, 50}, kRightMax{1150, 430};
// Ships from above aim at the left part of the screen: they start right of any point they may aim
// at, so they always fly to the left, where they are retired.
constexpr Point2 kTopMin{700, -100}, kTopMax{1100, -75};

std::vector<WaveRecord> AllWaves() {
  std::vector<WaveRecord> waves = {
      // Movement modes: 0 straight, 3 home, 4 straight firing, 5 speeding up firing, 6 home firing,
      // 8 bouncing with aimed fire, 10 straight with aimed fire, 12 straight then homing, 16 aimed
      // into the screen, 17 bouncing firing.
      {0, 4, "none", 0, 0.3f, kRightMin, kRightMax, 0},
      // The straight wave aims across the height of whichever screen it meets: its spawn heights
      // alone would keep it to the top of a tall one.
      {1, 16, "none", 0, 0.5f, kRightMin, kRightMax, 0},
      {2, 16, "none", 0, 0.45f, kTopMin, kTopMax, 0},
      {3, 8, "none", 0, 0.45f, {1100, 90}, {1140, 390}, 0},
      {4, 17, "none", 0, 0.55f, {1100, 110}, {1140, 370}, 0},
      {5, 6, "none", 0, 0.3f, kRightMin, kRightMax, 0},
      {6, 12, "none", 160, 0.65f, kRightMin, kRightMax, 0},
      {7, 5, "none", 140, 0.55f, kRightMin, kRightMax, 0},
      {8, 3, "none", 0, 0.3f, kRightMin, kRightMax, 0},
      {9, 10, "none", 0, 0.3f, kRightMin, kRightMax, 0},
      {10, 16, "none", 0, 0.6f, {800, -110}, {1100, -80}, 0},
      // Bosses come in at a fixed point and roam the right half. The point lies beyond the reach
      // of the players' bullets on the widest screen, so that no boss is hit before it comes.
      {31, 17, "none", 0, 0.5f, {1200, 240}, {1200, 240}, 1},
  };
  // Waves 11-20 follow the paths firing, 21-30 the same paths without firing.
  int id = 11;
  for (int fire : {1, 0}) {
    for (const SplinePath& path : kPaths) {
      waves.push_back({id++, fire ? 7 : 2, path.name, 0, 0.3f, path.waypoints.front(), path.waypoints.front(), 1});
    }
  }
  return waves;
}

}  // namespace

std::span<const SplinePath> SplinePaths() { return kPaths; }

std::span<const WaveRecord> Waves() {
  static const std::vector<WaveRecord> waves = AllWaves();
  return waves;
}

}  // namespace datagen
