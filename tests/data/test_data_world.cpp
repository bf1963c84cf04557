// The game world's tables ("ships.txt", "weapons.txt", "waves.txt") read back value by value: every
// ship, weapon, wave and spline the code asks for exists and is one the game can play, at every
// screen size the data set has layouts for.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/NSpline.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NWindow.h"
#include "game/world/ShipDefinitions.h"
#include "game/world/WaveTypes.h"
#include "game/world/WeaponTypes.h"
#include "tests/data/TablesFixture.h"

namespace {
namespace fs = std::filesystem;
using datalint::IsBoss;
using datalint::IsPlayerSide;
using datalint::kScreens;
using datalint::PlayerSideTypes;

constexpr datalint::Screen kSmallest = kScreens[0];
constexpr datalint::Screen kLargest = kScreens[2];

// Types the code itself creates: player ships and their animation ships, drones, every boss and
// every stage of every multi-stage ship.
std::vector<int> TypesTheCodeCreates() {
  std::vector<int> types = PlayerSideTypes();
  types.push_back(19);
  for (int t = 22; t <= 32; ++t) types.push_back(t);
  for (int t : {40, 41, 42, 58, 59, 60}) types.push_back(t);
  return types;
}

class DataWorld : public datalint::TablesFixture {
 protected:
  static const datalint::Ship* Ship(int type) { return FindShip(type); }
};

}  // namespace

TEST_F(DataWorld, TablesReadWholeWithOneRecordPerKey) {
  EXPECT_EQ(tables_.duplicates, 0);
  EXPECT_EQ(tables_.leftoverLines, 0);
  EXPECT_FALSE(tables_.ships.empty());
  EXPECT_FALSE(tables_.weapons.empty());
  EXPECT_FALSE(tables_.waves.empty());
}

// The game's own loaders take every record as it stands: none is clamped, defaulted or dropped
// (each of which they report), and every wave's path loads.
TEST_F(DataWorld, TheGamesLoadersTakeEveryRecordWithoutAMessage) {
  testing::internal::CaptureStderr();
  LoadWeaponTypes("weapons.txt");
  LoadShipDefinitions("ships.txt");
  LoadWaveTypes("waves.txt");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(WeaponTypes.size(), tables_.weapons.size());
  EXPECT_EQ(ShipDefinitions.size(), tables_.ships.size());
  EXPECT_EQ(WaveTypes.size(), tables_.waves.size());
  for (const auto& [id, wave] : WaveTypes) {
    if (tables_.waves.at(id).spline == "none") continue;
    ASSERT_NE(wave.spline, nullptr) << "wave " << id;
    EXPECT_GT(wave.spline->GetLength(), 0.0f) << "wave " << id;
  }
  ClearWaveTypes();
  ShipDefinitions.clear();
  WeaponTypes.clear();
}

TEST_F(DataWorld, EveryShipTheCodeCreatesOrLaunchesIsDefined) {
  for (int type : TypesTheCodeCreates()) EXPECT_NE(Ship(type), nullptr) << "ship " << type;
  for (const auto& [id, weapon] : tables_.weapons) {
    if (weapon.launched != -1) {
      EXPECT_NE(Ship(weapon.launched), nullptr) << "weapon " << id;
    }
  }
}

TEST_F(DataWorld, AnimationShipsAndRocketsHaveTheEnginesTheCodeTurnsOrWaitsFor) {
  for (int type : {4, 5, 48, 49}) {
    const datalint::Ship* ship = Ship(type);
    ASSERT_NE(ship, nullptr);
    EXPECT_GE(ship->engines.size(), 2u) << "ship " << type << " would never finish its animation";
  }
  for (int type : {21, 35, 38}) {
    const datalint::Ship* ship = Ship(type);
    ASSERT_NE(ship, nullptr);
    EXPECT_GE(ship->engines.size(), 1u) << "rocket " << type;
  }
}

// The energy bar measures against a fixed 100 points: a new ship of any form shows it full.
TEST_F(DataWorld, PlayerFormsStartWithAFullEnergyBar) {
  for (int type : PlayerSideTypes()) {
    const datalint::Ship* ship = Ship(type);
    if (type >= 14 && type <= 18) continue;
    ASSERT_NE(ship, nullptr) << "ship " << type;
    EXPECT_GE(ship->life, 100.0f) << "ship " << type;
  }
}

TEST_F(DataWorld, PlayerShipsAndDronesTouchAndTheFlyInShipsMove) {
  for (int type : PlayerSideTypes()) {
    const datalint::Ship* ship = Ship(type);
    ASSERT_NE(ship, nullptr);
    EXPECT_GT(ship->contactDamage, 0.0f) << "ship " << type << " could take no bonus, wreck or coin";
  }
  for (int type : {3, 47}) {
    const datalint::Ship* ship = Ship(type);
    ASSERT_NE(ship, nullptr);
    EXPECT_GT(ship->speed, 0.0f) << "ship " << type << " would never arrive";
  }
}

TEST_F(DataWorld, MountedWeaponsExistAndPlayerSideGunsFireBullets) {
  for (const auto& [type, ship] : tables_.ships) {
    for (const datalint::Mount& mount : ship.weapons) {
      const auto weapon = tables_.weapons.find(mount.weapon);
      ASSERT_NE(weapon, tables_.weapons.end()) << "ship " << type << " weapon " << mount.weapon;
      if (IsPlayerSide(type)) {
        EXPECT_EQ(weapon->second.launched, -1) << "ship " << type << " launches for the enemy";
      }
      EXPECT_TRUE(mount.direction.x != 0.0f || mount.direction.y != 0.0f) << "ship " << type;
    }
  }
}

TEST_F(DataWorld, EveryAnimationHasFramesAndTime) {
  for (const auto& [type, ship] : tables_.ships) {
    for (const datalint::Engine& engine : ship.engines) {
      EXPECT_GE(engine.frames, 1) << "ship " << type << " engine " << engine.type;
      EXPECT_GT(engine.frameTime, 0.0f) << "ship " << type << " engine " << engine.type;
    }
    EXPECT_GT(ship.life, 0.0f) << "ship " << type;
    EXPECT_GT(ship.radius, 0.0f) << "ship " << type;
  }
  for (const auto& [id, weapon] : tables_.weapons) {
    EXPECT_GE(weapon.muzzleFrames, 1) << "weapon " << id;
    EXPECT_GT(weapon.muzzleFrameTime, 0.0f) << "weapon " << id;
    EXPECT_GT(weapon.period, 0.0f) << "weapon " << id;
  }
}

TEST_F(DataWorld, WeaponSoundsAreSoundEvents) {
  for (const auto& [id, weapon] : tables_.weapons)
    EXPECT_EQ(datalint::kSoundEvents.count(weapon.sound), 1u) << "weapon " << id;
}

// A random spawn point is drawn until it lies off the screen by two radii: the whole rectangle
// does, at every size, for every ship that is not a boss (bosses come at fixed points).
TEST_F(DataWorld, RandomSpawnRectanglesLieOffEveryScreen) {
  float radius = 0;
  for (const auto& [type, ship] : tables_.ships) {
    if (!IsPlayerSide(type) && !IsBoss(type)) radius = std::max(radius, ship.radius);
  }
  for (const auto& [id, wave] : tables_.waves) {
    if (wave.fixed) continue;
    for (const datalint::Screen& screen : kScreens) {
      const bool right = std::min(wave.min.x, wave.max.x) >= screen.width + 2 * radius;
      const bool above = std::max(wave.min.y, wave.max.y) <= -2 * radius;
      const bool below = std::min(wave.min.y, wave.max.y) >= screen.height + 2 * radius;
      EXPECT_TRUE(right || above || below) << "wave " << id << " at " << screen.width << "x" << screen.height;
    }
  }
}

// Ships die only when they leave by the left edge. An aimed wave (mode 16, from above, below or
// the right) aims into the screen at a point left of its spawn rectangle, at every size, so its
// ships fly left; every other random wave comes in from the right.
TEST_F(DataWorld, RandomWavesFlyIntoTheScreenAndOutToTheLeft) {
  for (const auto& [id, wave] : tables_.waves) {
    if (wave.fixed) continue;
    for (const datalint::Screen& screen : kScreens) {
      const float left = std::min(wave.min.x, wave.max.x);
      if (wave.mode == 16) {
        EXPECT_GT(left, wave.fraction * screen.width) << "wave " << id << " may aim to the right";
      } else {
        EXPECT_GE(left, float(screen.width)) << "wave " << id << " would pass above or below the screen";
      }
    }
  }
}

// A path starts beyond the widest screen, keeps to the height of the smallest and ends well past
// x = -200, where ships are retired: ships that leave by another edge would never die.
TEST_F(DataWorld, WavePathsCrossEveryScreenFromRightToLeft) {
  for (const auto& [id, wave] : tables_.waves) {
    if (wave.spline == "none") continue;
    SCOPED_TRACE("wave " + std::to_string(id) + " " + wave.spline);
    CNSpline spline;
    ASSERT_TRUE(spline.Load(wave.spline));
    ASSERT_GT(spline.GetLength(), 0.0f);
    Vector3 point, direction;
    ASSERT_TRUE(spline.GetPoint(0, &point, &direction));
    EXPECT_GE(point.x, kLargest.width + 60.0f);
    // The first frame shows a ship at the wave's spawn point, before it takes the path's.
    EXPECT_GE(std::min(wave.min.x, wave.max.x), kLargest.width + 60.0f);
    for (float d = 0; d <= spline.GetLength(); d += 8) {
      ASSERT_TRUE(spline.GetPoint(d, &point, &direction));
      EXPECT_GE(point.y, 16.0f) << "at " << d;
      EXPECT_LE(point.y, kSmallest.height - 16.0f) << "at " << d;
    }
    ASSERT_TRUE(spline.GetPoint(spline.GetLength(), &point, &direction));
    EXPECT_LT(point.x, -300.0f);
  }
}

// The battle screen clones "ship<type>", "engine<type>_<frame>" (engines and muzzle flashes),
// "shield<kind>_<frame>" and "bullet<weapon>" by name: every one exists at every screen size, hidden
// (the screen draws its whole window list) and with an effect (a window without one is never drawn).
TEST_F(DataWorld, ShipsLayoutHoldsATemplateForEverythingTheWorldDraws) {
  std::set<std::string> names;
  for (const auto& [type, ship] : tables_.ships) {
    names.insert("ship" + std::to_string(type));
    for (const datalint::Engine& engine : ship.engines) {
      for (int f = 0; f < engine.frames; ++f) names.insert(datalint::Framed("engine", engine.type, f));
    }
  }
  for (const auto& [id, weapon] : tables_.weapons) {
    for (int f = 0; f < weapon.muzzleFrames; ++f) names.insert(datalint::Framed("engine", weapon.muzzle, f));
    if (weapon.launched == -1) names.insert("bullet" + std::to_string(id));
  }
  for (int kind = 0; kind <= 3; ++kind) {
    for (int f = 0; f <= 5; ++f) names.insert(datalint::Framed("shield", kind, f));
  }
  for (const datalint::Screen& screen : kScreens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const std::unique_ptr<CNInterface> layout = datalint::LoadLayout(screen, "ships.int");
    EXPECT_EQ(datalint::MissingWindows(*layout, {names.begin(), names.end()}), std::vector<std::string>{});
    for (const auto& window : layout->GetWindows()) {
      EXPECT_FALSE(window->IsVisible()) << window->GetName();
      EXPECT_FALSE(window->GetEffect().empty()) << window->GetName();
    }
    EXPECT_EQ(datalint::MissingTextures(*layout, GameFolder()), std::vector<std::string>{});
    // A rocket is its first engine, turned with it; its body is drawn unturned, so it shows nothing.
    for (int rocket : {21, 35, 38}) {
      const CNWindow* body = layout->FindWindow("ship" + std::to_string(rocket));
      ASSERT_NE(body, nullptr);
      EXPECT_LE(body->GetWidth() * body->GetHeight(), 4) << "ship" << rocket;
    }
  }
}
