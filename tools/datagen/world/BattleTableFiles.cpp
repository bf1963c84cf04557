// "Data\bonus.txt", "Data\boom.txt", "Data\corpse.txt", "Data\layers.txt" and the level files
// "Data\levels\level0.txt" to "level10.txt", written value by value in the order the game reads.
#include "tools/datagen/Module.h"
#include "tools/datagen/world/BattleTables.h"
#include "tools/datagen/world/TableText.h"

namespace {
using datagen::TableText;

// The record count goes first, then six values per record, so five bonuses give 1 + 5 * 6 = 31
// values. `look` is not written, and changing it leaves this table as it was.
std::string BonusTable() {
  TableText t;
  t.Int("bonuses", static_cast<int>(datagen::Bonuses().size()));
  for (const datagen::BonusRecord& b : datagen::Bonuses()) {
    t.Int("kind", b.kind);
    t.Int("frames", b.frames);
    t.Float("frame time", b.frameTime);
    t.Float("drift", b.drift);
    t.Float("radius", b.radius);
    // The effect is an integer BoomRecord type but goes out through Float, unlike the corpse
    // table's "explosion", so type 40 is passed as 40.0f.
    t.Float("effect", float(b.pickupEffect));
  }
  return t.Text();
}

// `look` and `size` stay out of the file. A silent explosion still writes its sound value, the
// word "none", so each record keeps the same five values.
std::string BoomTable() {
  TableText t;
  t.Int("booms", static_cast<int>(datagen::Booms().size()));
  for (const datagen::BoomRecord& b : datagen::Booms()) {
    t.Int("type", b.type);
    t.Int("frames", b.frames);
    t.Float("frame time", b.frameTime);
    t.String("sound", b.sound);
    t.Int("pool", b.pool);
  }
  return t.Text();
}

// The -1 of a wreck that cannot be shot is written as it stands. `lookOfShip` and `burning` have
// no value here.
std::string CorpseTable() {
  TableText t;
  t.Int("corpses", static_cast<int>(datagen::Corpses().size()));
  for (const datagen::CorpseRecord& c : datagen::Corpses()) {
    t.Int("type", c.type);
    t.Int("frames", c.frames);
    t.Float("frame time", c.frameTime);
    t.Float("radius", c.radius);
    t.Int("hits to coin", c.hitsToCoin);
    t.Int("explosion", c.explosion);
    t.Float("stack weight", c.stackWeight);
    t.Int("pool", c.pool);
  }
  return t.Text();
}

// Counts are nested: each set gives its own number of layers before listing them, so sets may
// differ in length. `theme` and `planet` are not written.
std::string LayerTable() {
  TableText t;
  t.Int("sets", static_cast<int>(datagen::LayerSets().size()));
  for (const datagen::LayerSetRecord& set : datagen::LayerSets()) {
    t.Int("set", set.id);
    t.Int("layers", static_cast<int>(set.layers.size()));
    for (const datagen::LayerRecord& layer : set.layers) {
      t.String("window", layer.window);
      t.Float("speed", layer.speed);
    }
  }
  return t.Text();
}

// Each of the three lists is preceded by its length, so an empty list becomes a 0 with no rows
// after it. Level 0, for instance, writes one set, five bonus rows and nine events.
std::string LevelFile(const datagen::LevelRecord& level) {
  TableText t;
  t.Float("length", level.length);
  t.Int("wait for clear", level.waitForClear);
  t.Int("layer sets", static_cast<int>(level.sets.size()));
  for (const auto& [id, point] : level.sets) {
    t.Int("set", id);
    t.Float("switch point", point);
  }
  t.Float("bonus chance", level.bonusChance);
  t.Int("bonus cap", level.bonusCap);
  t.Int("bonus rows", static_cast<int>(level.bonuses.size()));
  for (const auto& [kind, weight] : level.bonuses) {
    t.Int("bonus", kind);
    t.Float("weight", weight);
  }
  t.Int("events", static_cast<int>(level.events.size()));
  for (const datagen::WaveEventRecord& e : level.events) {
    t.Float("time", e.time);
    t.Int("wave", e.wave);
    t.Int("ships", e.count);
    t.Float("interval", e.interval);
    t.Int("ship type", e.ship);
  }
  return t.Text();
}

void WriteBattleTables(datagen::Output& out) {
  out.WriteText("Data/bonus.txt", BonusTable());
  out.WriteText("Data/boom.txt", BoomTable());
  out.WriteText("Data/corpse.txt", CorpseTable());
  out.WriteText("Data/layers.txt", LayerTable());
  // The file number is the record's position in Levels(), so the first record becomes level0.txt
  // and reordering the records renames the files.
  int number = 0;
  for (const datagen::LevelRecord& level : datagen::Levels()) {
    out.WriteText("Data/levels/level" + std::to_string(number++) + ".txt", LevelFile(level));
  }
}

}  // namespace

DATAGEN_MODULE("battle-tables", WriteBattleTables, "world/BattleTableFiles.cpp", "world/BattleTables.h",
               "world/BattleTables.cpp", "world/Levels.cpp", "world/TableText.cpp", "world/TableText.h");
