// "Data\weapons.txt", "Data\ships.txt" and "Data\waves.txt", written value by value in the order
// the game reads them.
#include "tools/datagen/Module.h"
#include "tools/datagen/world/TableText.h"
#include "tools/datagen/world/WorldTables.h"

namespace {
using datagen::TableText;

// The count comes first and must match the records that follow, because the reader goes by
// position. Adding, dropping or moving a line here changes the file format.
std::string WeaponTable() {
  TableText t;
  t.Int("weapons", static_cast<int>(datagen::Weapons().size()));
  for (const datagen::WeaponRecord& w : datagen::Weapons()) {
    // FindFlame gives null for an unknown id and the result is used directly, so each weapon's
    // muzzle must have a FlameKind. Weapon 0 names 50, which gives 3 frames of 0.03.
    const datagen::FlameKind* muzzle = datagen::FindFlame(w.muzzle);
    t.Int("id", w.id);
    t.Float("damage", w.damage);
    t.Float("period", w.period);
    t.Float("speed", w.speed);
    t.Int("hit effect", w.hitEffect);
    t.Int("muzzle type", w.muzzle);
    t.Int("muzzle frames", muzzle->frames);
    t.Pair("muzzle offset", w.muzzleOffset.x, w.muzzleOffset.y);
    t.Float("muzzle frame time", muzzle->frameTime);
    t.Int("launch", w.launched);
    // This line exists only for launchers: weapon 23 writes launch 21 and then homing 1, while
    // weapon 20 writes launch -1 and goes straight on to the sound.
    if (w.launched != -1) t.Int("homing", w.homing);
    t.String("sound", w.sound);
  }
  return t.Text();
}

std::string ShipTable() {
  TableText t;
  t.Int("ships", static_cast<int>(datagen::Ships().size()));
  for (const datagen::ShipRecord& s : datagen::Ships()) {
    t.Int("type", s.type);
    // Each nested list is preceded by its own count, which is written even when it is 0: type 3
    // has "weapons: 0" followed at once by its life.
    t.Int("weapons", static_cast<int>(s.weapons.size()));
    for (const datagen::MountRecord& m : s.weapons) {
      t.Int("weapon", m.weapon);
      t.Pair("offset", m.offset.x, m.offset.y);
      t.Pair("direction", m.direction.x, m.direction.y);
    }
    t.Float("life", s.life);
    t.Float("speed", s.speed);
    t.Float("radius", s.radius);
    t.Float("contact damage", s.contactDamage);
    t.Int("explosion", s.explosion);
    t.Int("corpse", s.corpse);
    t.Int("engines", static_cast<int>(s.engines.size()));
    for (const datagen::EngineMount& e : s.engines) {
      // Frame count and time come from the flame's record, so all ships with that flame agree.
      // Each engine's flame id must exist there.
      const datagen::FlameKind* flame = datagen::FindFlame(e.flame);
      t.Int("engine", e.flame);
      t.Int("frames", flame->frames);
      t.Pair("offset", e.offset.x, e.offset.y);
      t.Float("frame time", flame->frameTime);
    }
    t.Int("circles", static_cast<int>(s.circles.size()));
    for (const datagen::CircleRecord& c : s.circles) {
      t.Pair("offset", c.offset.x, c.offset.y);
      t.Float("radius", c.radius);
    }
  }
  return t.Text();
}

std::string WaveTable() {
  TableText t;
  t.Int("waves", static_cast<int>(datagen::Waves().size()));
  for (const datagen::WaveRecord& w : datagen::Waves()) {
    t.Int("id", w.id);
    t.Int("mode", w.mode);
    t.String("spline", w.spline);
    t.Float("accel", w.acceleration);
    t.Float("fraction", w.fraction);
    // Waves with a fixed start write the same point twice, such as 1180 240 for wave 31.
    t.Pair("min", w.min.x, w.min.y);
    t.Pair("max", w.max.x, w.max.y);
    t.Int("fixed", w.fixed);
  }
  return t.Text();
}

// Each table is built from its own TableText, so the three files do not depend on the order here.
void WriteWorldTables(datagen::Output& out) {
  out.WriteText("Data/weapons.txt", WeaponTable());
  out.WriteText("Data/ships.txt", ShipTable());
  out.WriteText("Data/waves.txt", WaveTable());
}

}  // namespace

DATAGEN_MODULE("world-tables", WriteWorldTables, "world/WorldTableFiles.cpp", "world/TableText.cpp",
               "world/TableText.h", "world/WorldTables.h", "world/Weapons.cpp", "world/Ships.cpp", "world/Waves.cpp");
