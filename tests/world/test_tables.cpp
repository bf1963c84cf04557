// The ship, weapon and wave tables: their value order, the pitfalls of the format, and hostile
// values clamped with a message.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/NSpline.h"
#include "game/world/TableReader.h"
#include "tests/support/TempFolder.h"
#include "tests/world/WorldFixture.h"

namespace {

// Each test writes a table into a temporary Data folder and runs the real loader on it, so
// parsing, clamping and messages are checked together through the global tables.
class TableTest : public WorldTest {
 protected:
  // Loads the text as "Data\<name>" and returns what went to stderr.
  template <class Load>
  std::string LoadText(const std::string& name, const std::string& text, Load load) {
    // The file has to be in place before the loader runs; writing the same name again replaces the
    // previous text, so one test can load several tables.
    folder_.Write("Data/" + name, text);
    // Capture starts after the file is written and ends right after the load, so the result holds
    // the loader's messages alone. An empty string means that the table was accepted without
    // complaint.
    testing::internal::CaptureStderr();
    load(name);
    return testing::internal::GetCapturedStderr();
  }
  std::string LoadShips(const std::string& text) { return LoadText("ships.txt", text, LoadShipDefinitions); }
  std::string LoadWeapons(const std::string& text) { return LoadText("weapons.txt", text, LoadWeaponTypes); }
  std::string LoadWaves(const std::string& text) { return LoadText("waves.txt", text, LoadWaveTypes); }

  TempFolder folder_;
};

// Mixes a comment line, a blank line between records and CRLF line ends, none of which may shift
// the values. Ship 22 fills every list with two entries, while ship 1 has empty lists, so the
// reader must go straight on to the next value after a count of 0.
const char* const kTwoShips =
    "// a comment line\r\n"
    "ships: 2\r\n"
    "type: 22\r\n"
    "weapons: 2\r\n"
    "weapon: 3\r\noffset: 10 -4\r\ndirection: 1 1\r\n"
    "\r\n"
    "weapon: 4\r\noffset: -2 6\r\ndirection: -3 0\r\n"
    "life: 250.5\r\nspeed: 40\r\nradius: 36\r\ncontact damage: 30\r\n"
    "explosion: 5\r\ncorpse: 6\r\n"
    "engines: 2\r\n"
    "engine: 9\r\nframes: 4\r\noffset: 30 0\r\nframe time: 0.05\r\n"
    "engine: 12\r\nframes: 6\r\noffset: 28 10\r\nframe time: 0.08\r\n"
    "circles: 2\r\n"
    "offset: 0 -20\r\nradius: 8\r\n"
    "offset: 0 20\r\nradius: 9.5\r\n"
    "type: 1\r\nweapons: 0\r\nlife: 10\r\nspeed: 100\r\nradius: 12\r\ncontact damage: 5\r\n"
    "explosion: 1\r\ncorpse: 2\r\nengines: 0\r\ncircles: 0\r\n";

TEST_F(TableTest, ShipsAreReadInTheirValueOrder) {
  // The ship names weapons 3 and 4. Without these entries the loader would report unknown weapons
  // and the check for no messages would fail.
  WeaponTypes[3] = WeaponType{};
  WeaponTypes[4] = WeaponType{};
  EXPECT_EQ(LoadShips(kTwoShips), "");
  ASSERT_EQ(ShipDefinitions.size(), 2u);
  const ShipDefinition& boss = ShipDefinitions.at(22);
  ASSERT_EQ(boss.weapons.size(), 2u);
  EXPECT_EQ(boss.weapons[0].weaponType, 3);
  EXPECT_EQ(boss.weapons[0].offset.x, 10.0f);
  EXPECT_EQ(boss.weapons[0].offset.y, -4.0f);
  // Directions are scaled to length 1 on loading: (1, 1) becomes 0.7071 on both axes, and (-3, 0)
  // becomes (-1, 0).
  EXPECT_NEAR(boss.weapons[0].direction.x, 0.70710678f, 1e-6f);
  EXPECT_NEAR(boss.weapons[0].direction.y, 0.70710678f, 1e-6f);
  EXPECT_EQ(boss.weapons[1].direction.x, -1.0f);
  EXPECT_EQ(boss.life, 250.5f);
  EXPECT_EQ(boss.speed, 40.0f);
  EXPECT_EQ(boss.radius, 36.0f);
  EXPECT_EQ(boss.contactDamage, 30.0f);
  EXPECT_EQ(boss.explosionType, 5);
  EXPECT_EQ(boss.corpseType, 6);
  ASSERT_EQ(boss.engines.size(), 2u);
  // Frames come before the offset in the file.
  EXPECT_EQ(boss.engines[1].type, 12);
  // The second engine is checked because a value read out of order in the first would shift
  // everything after it.
  EXPECT_EQ(boss.engines[1].frameCount, 6);
  EXPECT_EQ(boss.engines[1].offset.y, 10.0f);
  EXPECT_EQ(boss.engines[1].frameTime, 0.08f);
  ASSERT_EQ(boss.circles.size(), 2u);
  EXPECT_EQ(boss.circles[1].offset.y, 20.0f);
  EXPECT_EQ(boss.circles[1].radius, 9.5f);
  EXPECT_EQ(ShipDefinitions.at(1).radius, 12.0f);
}

// Loading a ship table also removes the living ships, enemies and player alike, so no ship
// outlives the definitions it was made from.
TEST_F(TableTest, AShipTableEndsTheOldShipsAndALaterRecordReplacesAnEarlierOne) {
  DefineShip(1);
  DefineShip(0);
  CreateShip(1, 0, false, false);
  CreateShip(0, 1, false, false);
  const std::string twice =
      "ships: 2\n"
      "type: 1\nweapons: 0\nlife: 10\nspeed: 100\nradius: 12\ncontact damage: 5\nexplosion: 1\ncorpse: 2\nengines: 0\ncircles: 0\n"
      "type: 1\nweapons: 0\nlife: 20\nspeed: 100\nradius: 12\ncontact damage: 5\nexplosion: 1\ncorpse: 2\nengines: 0\ncircles: 0\n";
  LoadShips(twice);
  EXPECT_TRUE(EnemyShips.empty());
  EXPECT_EQ(Player1Ship, nullptr);
  // Definitions are keyed by type, so two records of type 1 leave one entry, and the later life of
  // 20 wins over 10.
  ASSERT_EQ(ShipDefinitions.size(), 1u);
  EXPECT_EQ(ShipDefinitions.at(1).life, 20.0f);

  // The count decides how many records are read: with 0, the type line after it is ignored and the
  // table ends up empty.
  LoadShips("ships: 0\ntype: 1\n");
  EXPECT_TRUE(ShipDefinitions.empty());
  // Puts an entry back, so that the empty table below shows that loading a missing file clears the
  // old contents, and does so without a message.
  DefineShip(1);
  testing::internal::CaptureStderr();
  LoadShipDefinitions("missing.txt");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(ShipDefinitions.empty());
}

// A pair is split at single spaces. In "10  -5" the second space leaves an empty second field,
// which reads as 0, and the -5 is lost.
TEST_F(TableTest, TwoSpacesInAPairReadTheSecondNumberAsZero) {
  LoadShips(
      "ships: 1\ntype: 1\nweapons: 1\nweapon: 0\noffset: 10  -5\ndirection: 1 0\nlife: 10\nspeed: 100\n"
      "radius: 12\ncontact damage: 5\nexplosion: 1\ncorpse: 2\nengines: 0\ncircles: 0\n");
  ASSERT_EQ(ShipDefinitions.at(1).weapons.size(), 1u);
  EXPECT_EQ(ShipDefinitions.at(1).weapons[0].offset.x, 10.0f);
  EXPECT_EQ(ShipDefinitions.at(1).weapons[0].offset.y, 0.0f);
}

TEST_F(TableTest, HostileShipValuesAreClampedWithAMessageNamingFileAndValue) {
  struct Case {
    const char* name;
    std::string text;
    // The messages name the file, the bad value and the record it belongs to, so whoever edits the
    // table can find the line.
    const char* message;  // part of what stderr must hold
    // The number of definitions left after the load: a clamped value keeps its ship, while a
    // refused count or a record cut short leaves none.
    std::size_t ships;
  };
  // Stops right after the engine's type, so each engine case supplies the frame count, offset and
  // frame time itself. The truncated case adds only the frame count.
  const std::string engineRecord = "ships: 1\ntype: 7\nweapons: 0\nlife: 10\nspeed: 1\nradius: 1\ncontact damage: 1\n"
                                   "explosion: 1\ncorpse: 1\nengines: 1\nengine: 2\n";
  const Case cases[] = {
      {"frame count 0", engineRecord + "frames: 0\noffset: 0 0\nframe time: 0.1\ncircles: 0\n",
       "ships.txt: frame count 0 of engine 0 of ship 7", 1},
      {"huge frame count", engineRecord + "frames: 2000000000\noffset: 0 0\nframe time: 0.1\ncircles: 0\n",
       "ships.txt: frame count 2000000000 of engine 0 of ship 7", 1},
      {"frame time 0", engineRecord + "frames: 3\noffset: 0 0\nframe time: 0\ncircles: 0\n",
       "ships.txt: frame time 0 of engine 0 of ship 7", 1},
      {"negative frame time", engineRecord + "frames: 3\noffset: 0 0\nframe time: -1\ncircles: 0\n",
       "ships.txt: frame time -1 of engine 0 of ship 7", 1},
      {"huge ship count", "ships: 2147483647\n", "ships.txt: ship count 2147483647 is more than", 0},
      {"truncated record", engineRecord + "frames: 3\n", "ships.txt: the file ends inside ship 7", 0},
      {"not a number", "ships: 1\ntype: 7\nweapons: 0\nlife: nan\nspeed: inf\nradius: 1\ncontact damage: 1\n"
                       "explosion: 1\ncorpse: 1\nengines: 0\ncircles: 0\n",
       "ships.txt: the value \"nan\" is not a finite number", 1},
      {"unknown weapon", "ships: 1\ntype: 7\nweapons: 1\nweapon: 99\noffset: 0 0\ndirection: 1 0\nlife: 1\n"
                         "speed: 1\nradius: 1\ncontact damage: 1\nexplosion: 1\ncorpse: 1\nengines: 0\ncircles: 0\n",
       "ships.txt: ship 7 names weapon 99", 1},
  };
  // Each load replaces the table, so the count and the ranges below concern this case alone.
  for (const Case& c : cases) {
    const std::string messages = LoadShips(c.text);
    EXPECT_NE(messages.find(c.message), std::string::npos) << c.name << ": " << messages;
    EXPECT_EQ(ShipDefinitions.size(), c.ships) << c.name;
    for (const auto& [type, definition] : ShipDefinitions) {
      // The "nan" and "inf" case must end in ordinary numbers, since either would spread through
      // every later sum of positions and lives.
      EXPECT_TRUE(std::isfinite(definition.life) && std::isfinite(definition.speed)) << c.name;
      for (const ShipEngineDef& engine : definition.engines) {
        // At least one frame and a frame time above zero keep the animation from dividing by zero
        // or looping forever; the upper limit keeps a count such as 2000000000 from allocating
        // that many slots.
        EXPECT_GE(engine.frameCount, 1) << c.name;
        EXPECT_LE(engine.frameCount, TableReader::kMaxFrames) << c.name;
        EXPECT_GT(engine.frameTime, 0.0f) << c.name;
      }
    }
  }
}

// The gun has launch -1 and no homing line, so its sound comes next; the launcher names ship 21
// and is followed by homing. Reading homing for both would take the gun's sound as a number and
// shift the rest of the table.
TEST_F(TableTest, TheHomingLineFollowsOnlyALauncher) {
  const std::string messages = LoadWeapons(
      "weapons: 2\n"
      "id: 0\ndamage: 10\nperiod: 0.2\nspeed: 700\nhit effect: 1\nmuzzle type: 50\nmuzzle frames: 3\n"
      "muzzle offset: 8 0\nmuzzle frame time: 0.04\nlaunch: -1\nsound: laser\n"
      "id: 20\ndamage: 0\nperiod: 2.5\nspeed: 0\nhit effect: 1\nmuzzle type: 51\nmuzzle frames: 3\n"
      "muzzle offset: -8 0\nmuzzle frame time: 0.05\nlaunch: 21\nhoming: 1\nsound: enemy_rocket\n");
  EXPECT_EQ(messages, "");
  ASSERT_EQ(WeaponTypes.size(), 2u);
  const WeaponType& gun = WeaponTypes.at(0);
  EXPECT_EQ(gun.damage, 10.0f);
  EXPECT_EQ(gun.firePeriod, 0.2f);
  EXPECT_EQ(gun.bulletSpeed, 700.0f);
  EXPECT_EQ(gun.hitEffect, 1);
  EXPECT_EQ(gun.muzzleType, 50);
  EXPECT_EQ(gun.muzzleFrameCount, 3);
  EXPECT_EQ(gun.muzzleOffset.x, 8.0f);
  EXPECT_EQ(gun.muzzleFrameTime, 0.04f);
  EXPECT_EQ(gun.launchedShipType, -1);
  // Without a homing line the field keeps 0.
  EXPECT_EQ(gun.homing, 0);
  EXPECT_EQ(gun.sound, "laser");
  const WeaponType& launcher = WeaponTypes.at(20);
  EXPECT_EQ(launcher.launchedShipType, 21);
  EXPECT_EQ(launcher.homing, 1);
  EXPECT_EQ(launcher.sound, "enemy_rocket");

  // A frame count of -4 is raised to 1 and a frame time of 0 becomes positive, each with its own
  // message, and the weapon stays in the table.
  const std::string hostile = LoadWeapons(
      "weapons: 1\nid: 5\ndamage: 1\nperiod: 1\nspeed: 1\nhit effect: 1\nmuzzle type: 50\nmuzzle frames: -4\n"
      "muzzle offset: 0 0\nmuzzle frame time: 0\nlaunch: -1\nsound: laser\n");
  EXPECT_NE(hostile.find("weapons.txt: frame count -4 of weapon 5"), std::string::npos) << hostile;
  EXPECT_NE(hostile.find("weapons.txt: frame time 0 of weapon 5"), std::string::npos) << hostile;
  EXPECT_EQ(WeaponTypes.at(5).muzzleFrameCount, 1);
  EXPECT_GT(WeaponTypes.at(5).muzzleFrameTime, 0.0f);
}

TEST_F(TableTest, WaveSplinesAreNamedExactlyAndOwnedByTheTable) {
  // Builds a complete record in which only the id and the spline name differ, so the results below
  // depend on those two.
  auto wave = [&](int id, const char* spline) {
    return "id: " + std::to_string(id) + "\nmode: 7\nspline: " + spline +
           "\naccel: 5\nfraction: 0.4\nmin: 700 240\nmax: 760 250\nfixed: 1\n";
  };
  const std::string messages =
      LoadWaves("waves: 4\n" + wave(0, "none") + wave(1, "None") + wave(2, "gone.spl") + wave(2, "none"));
  // "None" is a file name; neither it nor "gone.spl" exists.
  EXPECT_NE(messages.find("waves.txt: wave 1: the spline \"None\" cannot be read"), std::string::npos) << messages;
  EXPECT_NE(messages.find("\"gone.spl\""), std::string::npos) << messages;
  // Four records use three ids, because id 2 appears twice and the second record replaces the
  // first.
  ASSERT_EQ(WaveTypes.size(), 3u);
  // The exact word "none" means no spline, which is a null pointer.
  EXPECT_EQ(WaveTypes.at(0).spline, nullptr);
  ASSERT_NE(WaveTypes.at(1).spline, nullptr);
  // A named file that cannot be read still gives a spline object, but one with no segments, so
  // code that follows it must cope with zero segments as well as with null.
  EXPECT_EQ(WaveTypes.at(1).spline->GetSegmentCount(), 0u);
  EXPECT_EQ(WaveTypes.at(0).acceleration, 5.0f);
  EXPECT_EQ(WaveTypes.at(0).screenFraction, 0.4f);
  EXPECT_EQ(WaveTypes.at(0).min.x, 700.0f);
  EXPECT_EQ(WaveTypes.at(0).max.y, 250.0f);
  EXPECT_EQ(WaveTypes.at(0).fixedPosition, 1);
  // The replaced record's spline stays with the table until it is cleared.
  EXPECT_EQ(WaveTypes.at(2).spline, nullptr);
  // One spline for "None" and one for "gone.spl"; the two "none" records add nothing. The records
  // only point at these objects, so both containers have to be cleared together.
  EXPECT_EQ(WaveSplines.size(), 2u);
  ClearWaveTypes();
  EXPECT_TRUE(WaveSplines.empty());
  EXPECT_TRUE(WaveTypes.empty());
}

TEST_F(TableTest, ASplineNameOutsideTheSplineFolderIsRefused) {
  // The file really exists one level above the spline folder, so the refusal must come from the
  // name and not from a failed open.
  folder_.Write("Data/escape.spl", "not read");
  // Covers both kinds of slash, an absolute path and the bare parent folder, which contains no
  // slash at all.
  for (const char* name : {"../escape.spl", "..\\escape.spl", "/etc/passwd", ".."}) {
    const std::string messages = LoadWaves(std::string("waves: 1\nid: 3\nmode: 7\nspline: ") + name +
                                           "\naccel: 0\nfraction: 0.3\nmin: 700 240\nmax: 700 240\nfixed: 1\n");
    EXPECT_NE(messages.find("which is not a file name"), std::string::npos) << name << ": " << messages;
    // A refused name is treated like an unreadable file: the wave is kept with a spline of no
    // segments.
    ASSERT_NE(WaveTypes.at(3).spline, nullptr);
    EXPECT_EQ(WaveTypes.at(3).spline->GetSegmentCount(), 0u) << name;
  }
}

}  // namespace
