#pragma once
// The game world's content as typed tables: flames and muzzle flashes, weapons, ships, wave types
// and their spline paths. The table files, the battle screen's templates and the art are all
// generated from these, so a name the game asks for exists exactly when its record does.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace datagen {

struct Point2 {
  float x = 0, y = 0;
};

// How a flame or flash looks; the art draws each look.
enum class FlameLook {
  PlayerFlame,     // cyan-white thruster
  PlayerBigFlame,  // the larger forms' twin thruster
  Afterburner,     // the fly-in ship's long burn
  ArrivalFlash,    // play-once: the ring of light of a ship taking its form
  Transformation,  // play-once: the energy swirl of a transformation
  DroneFlame,      // small cyan jet
  EnemyFlame,      // orange jet
  EnemyBigFlame,   // the heavies' violet-orange jet
  OrganicGlow,     // the green pulse of organic ships
  BossFlame,       // a boss thruster
  HomingRocket,    // a homing rocket with its flickering exhaust (turned with the rocket)
  Rocket,          // a straight rocket
  BossMissile,     // the boss's heavy homing missile
  PlayerMuzzle,    // cyan muzzle flash
  PlayerHeavyMuzzle,
  EnemyMuzzle,     // magenta muzzle flash
  LauncherMuzzle,  // orange launch flash
  OrganicMuzzle,   // green spit
};

// An engine or muzzle type: the template "engine<id>_<frame>" for every frame.
struct FlameKind {
  int id;
  int frames;
  float frameTime;
  FlameLook look;
};

enum class BulletLook {
  PlayerLaser,
  PlayerHeavy,
  PlayerSide,
  PlayerTwoLaser,
  PlayerTwoHeavy,
  PlayerTwoSide,
  DroneShot,
  EnemyPulse,
  EnemyNeedle,
  EnemyPlasma,
  EnemySpread,
  Spore,
  None
};

struct WeaponRecord {
  int id;
  float damage;
  float period;
  float speed;
  int hitEffect;  // a "boom.txt" type
  int muzzle;     // a FlameKind id
  Point2 muzzleOffset;
  int launched;  // ship type, or -1 for bullets
  int homing;    // only written for launchers
  const char* sound;
  BulletLook bullet;  // the "bullet<id>" picture; None for launchers
};

struct MountRecord {
  int weapon;
  Point2 offset;
  Point2 direction;
};

struct EngineMount {
  int flame;  // a FlameKind id
  Point2 offset;
};

struct CircleRecord {
  Point2 offset;
  float radius;
};

struct ShipRecord {
  int type;
  std::vector<MountRecord> weapons;
  float life;
  float speed;  // px/s; rad/s for drones
  float radius;
  float contactDamage;
  int explosion;  // a "boom.txt" type
  int corpse;     // a "corpse.txt" type, -1 for none
  std::vector<EngineMount> engines;
  std::vector<CircleRecord> circles;
};

// A path of waypoints in screen pixels, written as a smooth spline "<name>".
struct SplinePath {
  const char* name;
  std::vector<Point2> waypoints;
};

struct WaveRecord {
  int id;
  int mode;
  const char* spline;  // a SplinePath name, or "none"
  float acceleration;
  float fraction;
  Point2 min;
  Point2 max;
  int fixed;
};

// The record whose key field holds value, or null.
template <typename Record>
const Record* FindRecord(std::span<const Record> records, int Record::*key, int value) {
  const auto found = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.*key == value; });
  return found == records.end() ? nullptr : &*found;
}

std::span<const FlameKind> FlameKinds();
const FlameKind* FindFlame(int id);
std::span<const WeaponRecord> Weapons();
std::span<const ShipRecord> Ships();
const ShipRecord* FindShip(int type);
std::span<const SplinePath> SplinePaths();
std::span<const WaveRecord> Waves();

}  // namespace datagen
