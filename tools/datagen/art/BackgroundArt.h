#pragma once
// The scenery behind the battle: per theme a far layer (stars and nebula, opaque), a middle
// layer (a planet, or thin nebula wisps) and a near layer (dust, and rocks or spores), and the
// wall panels that lead a new set of layers in. Every picture is 1024 x 768 and repeats every
// 1023 texels across, since the battle screen lays each strip twice, 1023 pixels apart; the
// layouts of smaller screens show a band from its middle. Dark and low in contrast, so that ships
// and bullets read at once.
#include "tools/datagen/RgbaImage.h"
#include "tools/datagen/world/BattleTables.h"

namespace datagen {

constexpr int kStripWidth = 1024, kStripHeight = 768, kStripPeriod = 1023;

RgbaImage FarLayer(Theme theme);
RgbaImage MiddleLayer(Theme theme, bool planet);
RgbaImage NearLayer(Theme theme);
// The two halves of the wall: 0 leads, 1 follows.
RgbaImage WallPanel(int half);

}  // namespace datagen
