#pragma once
// Every ship type by name: the players' forms and animation ships, the drones, the enemies by
// family, the rockets and the bosses. The code gives the players', drones', rockets' and bosses'
// numbers their meaning; the data set defines and draws every type named here.
#include <cstdint>

namespace ship_type {

// Player 1: the basic form, the ship that (re)enters the level, the arrival and transformation
// animations.
inline constexpr std::int32_t kPlayer1Base = 0;
inline constexpr std::int32_t kPlayer1Respawn = 3;
inline constexpr std::int32_t kPlayer1Arrival = 4;
inline constexpr std::int32_t kPlayer1Transformation = 5;

// Player 1's forms by side level (rows, a kind-1 bonus goes one down) and forward guns (columns,
// a kind-0 bonus goes one along). The last row's forms survive an arrival.
inline constexpr int kFormSideLevels = 3;
inline constexpr int kFormGunLevels = 3;
inline constexpr std::int32_t kPlayer1Forms[kFormSideLevels][kFormGunLevels] = {
    {kPlayer1Base, 7, 8},
    {6, 9, 10},
    {11, 12, 13},
};
inline constexpr std::int32_t kPlayer1FirstUpgrade = 6;
inline constexpr std::int32_t kPlayer1LastUpgrade = 13;

// Player 2's ships are player 1's moved by the shift, except its basic form.
inline constexpr std::int32_t kPlayer2Base = 46;
inline constexpr std::int32_t kPlayer2Shift = 44;
inline constexpr std::int32_t kPlayer2Respawn = kPlayer1Respawn + kPlayer2Shift;
inline constexpr std::int32_t kPlayer2Arrival = kPlayer1Arrival + kPlayer2Shift;
inline constexpr std::int32_t kPlayer2Transformation = kPlayer1Transformation + kPlayer2Shift;
inline constexpr std::int32_t kPlayer2FirstUpgrade = kPlayer1FirstUpgrade + kPlayer2Shift;
inline constexpr std::int32_t kPlayer2LastUpgrade = kPlayer1LastUpgrade + kPlayer2Shift;

// The drone lines, each type an upgrade of the one before: A of bonus kind 0, B of kind 1.
inline constexpr std::int32_t kDroneA1 = 14;
inline constexpr std::int32_t kDroneA2 = 15;
inline constexpr std::int32_t kDroneA3 = 16;
inline constexpr std::int32_t kDroneB1 = 17;
inline constexpr std::int32_t kDroneB2 = 18;

// Enemies by family: orange scouts, red fighters, violet heavies, stone meteors, green organics.
inline constexpr std::int32_t kScout = 1, kNeedle = 63, kMite = 45;
inline constexpr std::int32_t kFighter = 2, kRaptor = 20, kMantis = 65, kLancer = 62;
inline constexpr std::int32_t kBastion = 33, kSentinel = 34, kCarrier = 61;
inline constexpr std::int32_t kPebble = 36, kBoulder = 37;
inline constexpr std::int32_t kSpore = 39, kMedusa = 43, kLeech = 64;

// Rockets launched by weapons; their first engine sprite turns with their direction, and the
// fast rocket alone can still be hit by bullets.
inline constexpr std::int32_t kRocket = 21;
inline constexpr std::int32_t kFastRocket = 35;
inline constexpr std::int32_t kHeavyRocket = 38;

// Multi-stage ships: each dead stage is replaced by the next, up to the last.
struct Stages {
  std::int32_t first, last;
};
inline constexpr Stages kCruiser{40, 42};
inline constexpr Stages kHivePod{58, 60};
inline constexpr Stages kDreadnought{22, 24};
inline constexpr Stages kHiveMother{25, 27};
inline constexpr Stages kCitadel{28, 30};
inline constexpr Stages kFlagship{31, 32};
inline constexpr Stages kMultiStageShips[] = {kCruiser, kHivePod, kDreadnought, kHiveMother, kCitadel, kFlagship};

// Bosses: the warden and every stage from the dreadnought's first to the flagship's last.
inline constexpr std::int32_t kWarden = 19;
inline constexpr std::int32_t kFirstStagedBoss = kDreadnought.first;
inline constexpr std::int32_t kLastStagedBoss = kFlagship.last;

// Where a type stands on player 1's grid of forms; -1 and -1 for a type that is no form of it.
struct FormPlace {
  int side = -1;
  int guns = -1;
};
constexpr FormPlace PlaceOfForm(std::int32_t type) {
  for (int side = 0; side < kFormSideLevels; ++side) {
    for (int guns = 0; guns < kFormGunLevels; ++guns) {
      if (kPlayer1Forms[side][guns] == type) return {side, guns};
    }
  }
  return {};
}

}  // namespace ship_type
