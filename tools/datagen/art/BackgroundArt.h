#pragma once
// The scenery behind the battle: per theme a far layer (stars and nebula, opaque), a middle
// layer (a planet, or thin nebula wisps) and a near layer (dust, and rocks or spores), and the
// wall panels that lead a new set of layers in. Every picture is drawn 1024 x 768 and repeats
// every 1023 pixels across, since the battle screen lays each strip twice, 1023 pixels apart; the
// layouts of smaller screens show a band from its middle. The far and middle layers and the wall
// are soft and stored at half size (the window's texel keys name the full size, so they are drawn at twice
// their size): a quarter of the memory. Dark and low in contrast, so that ships and bullets read
// at once.
#include "tools/datagen/RgbaImage.h"
#include "tools/datagen/world/BattleTables.h"

namespace datagen {

constexpr int kStripWidth = 1024, kStripHeight = 768, kStripPeriod = 1023;

// Half size (512 x 384).
RgbaImage FarLayer(Theme theme);
RgbaImage MiddleLayer(Theme theme, bool planet);
// The two halves of the wall: 0 leads, 1 follows.
RgbaImage WallPanel(int half);
// Full size.
RgbaImage NearLayer(Theme theme);

}  // namespace datagen
