/*
 * Turns the game's text tables into the records of Tables, and finds the textures and windows that
 * a layout lacks. Each Read function passes ReadTable a file name and a lambda, which builds
 * records from the parser and hands them to Store under their keys. The order of the read calls is
 * the file format, so adding, dropping or moving one shifts the values read after it. Table paths
 * are relative and depend on the working directory, while MissingTextures is told the game folder.
 */
#include "tests/data/GameTables.h"

#include <functional>

#include "engine/core/Config.h"
#include "engine/core/KeyValueReaders.h"
#include "engine/core/NFileReader.h"
#include "engine/core/NLoader.h"
#include "engine/core/NParser.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NWindow.h"

namespace datalint {
namespace {

// Loads "Data\<file>" and hands its parser to read; false when the file cannot be loaded.
bool ReadTable(const std::string& file, Tables& tables, const std::function<void(CNParser&)>& read) {
  CNFileReader reader("Data\\" + file, false);
  // A failed load returns before read runs, so tables keeps its records and both counters as they
  // were.
  if (reader.Load() != S_OK) return false;
  // The parser is given a pointer to the reader's data, so the reader is declared first and
  // outlives it.
  CNParser parser(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());
  // read has to take all its records before the remaining lines are counted. A file that announces
  // 3 records but holds 5 still returns true, and the surplus shows up in leftoverLines.
  read(parser);
  while (parser.NextLine()) ++tables.leftoverLines;
  return true;
}

// The record is taken by value, so callers can move large ones in and it is moved on into the map.
template <typename Record>
void Store(std::map<int, Record>& records, int key, Record record, int& duplicates) {
  // The key must be looked up before the assignment, which would make it present every time. Three
  // records with key 4 add 2 to duplicates and leave the third in the map.
  duplicates += records.count(key) ? 1 : 0;
  records[key] = std::move(record);
}

}  // namespace

bool ReadShips(Tables& tables) {
  return ReadTable("ships.txt", tables, [&](CNParser& p) {
    // The count comes first in the file; zero or a negative number reads no ships.
    for (int n = ReadIntValue(p); n > 0; --n) {
      Ship s;
      s.type = ReadIntValue(p);
      // Each nested list has its own count in front. A 2 here is followed by two groups of weapon,
      // offset and direction, and a 0 goes straight on to life.
      for (int w = ReadIntValue(p); w > 0; --w) {
        Mount m;
        m.weapon = ReadIntValue(p);
        m.offset = ReadFloatPair(p);
        m.direction = ReadFloatPair(p);
        s.weapons.push_back(m);
      }
      s.life = ReadFloatValue(p);
      s.speed = ReadFloatValue(p);
      s.radius = ReadFloatValue(p);
      s.contactDamage = ReadFloatValue(p);
      s.explosion = ReadIntValue(p);
      s.corpse = ReadIntValue(p);
      for (int e = ReadIntValue(p); e > 0; --e) {
        Engine engine;
        engine.type = ReadIntValue(p);
        engine.frames = ReadIntValue(p);
        engine.offset = ReadFloatPair(p);
        engine.frameTime = ReadFloatValue(p);
        s.engines.push_back(engine);
      }
      for (int c = ReadIntValue(p); c > 0; --c) {
        Circle circle;
        circle.offset = ReadFloatPair(p);
        circle.radius = ReadFloatValue(p);
        s.circles.push_back(circle);
      }
      // The order in which arguments are evaluated is unspecified, but moving a Ship merely copies
      // its int members, so s.type gives the right key either way.
      Store(tables.ships, s.type, std::move(s), tables.duplicates);
    }
  });
}

bool ReadWeapons(Tables& tables) {
  return ReadTable("weapons.txt", tables, [&](CNParser& p) {
    for (int n = ReadIntValue(p); n > 0; --n) {
      Weapon w;
      w.id = ReadIntValue(p);
      w.damage = ReadFloatValue(p);
      w.period = ReadFloatValue(p);
      w.speed = ReadFloatValue(p);
      w.hitEffect = ReadIntValue(p);
      w.muzzle = ReadIntValue(p);
      w.muzzleFrames = ReadIntValue(p);
      w.muzzleOffset = ReadFloatPair(p);
      w.muzzleFrameTime = ReadFloatValue(p);
      w.launched = ReadIntValue(p);
      // The file has a homing value only when launched is not -1. Reading it regardless would
      // consume the sound that comes next; when it is skipped, homing stays 0.
      if (w.launched != -1) w.homing = ReadIntValue(p);
      w.sound = ReadStringValue(p);
      Store(tables.weapons, w.id, std::move(w), tables.duplicates);
    }
  });
}

bool ReadWaves(Tables& tables) {
  return ReadTable("waves.txt", tables, [&](CNParser& p) {
    for (int n = ReadIntValue(p); n > 0; --n) {
      Wave w;
      w.id = ReadIntValue(p);
      w.mode = ReadIntValue(p);
      w.spline = ReadStringValue(p);
      w.acceleration = ReadFloatValue(p);
      w.fraction = ReadFloatValue(p);
      w.min = ReadFloatPair(p);
      w.max = ReadFloatPair(p);
      w.fixed = ReadIntValue(p);
      Store(tables.waves, w.id, std::move(w), tables.duplicates);
    }
  });
}

bool ReadBonuses(Tables& tables) {
  return ReadTable("bonus.txt", tables, [&](CNParser& p) {
    for (int n = ReadIntValue(p); n > 0; --n) {
      Bonus b;
      b.kind = ReadIntValue(p);
      b.frames = ReadIntValue(p);
      b.frameTime = ReadFloatValue(p);
      b.drift = ReadFloatValue(p);
      b.radius = ReadFloatValue(p);
      // Read as a float and cut to a whole number, so 3.0 in the file becomes 3.
      b.pickupEffect = static_cast<int>(ReadFloatValue(p));
      Store(tables.bonuses, b.kind, b, tables.duplicates);
    }
  });
}

bool ReadBooms(Tables& tables) {
  return ReadTable("boom.txt", tables, [&](CNParser& p) {
    for (int n = ReadIntValue(p); n > 0; --n) {
      Boom b;
      b.type = ReadIntValue(p);
      b.frames = ReadIntValue(p);
      b.frameTime = ReadFloatValue(p);
      b.sound = ReadStringValue(p);
      b.pool = ReadIntValue(p);
      Store(tables.booms, b.type, std::move(b), tables.duplicates);
    }
  });
}

bool ReadCorpses(Tables& tables) {
  return ReadTable("corpse.txt", tables, [&](CNParser& p) {
    for (int n = ReadIntValue(p); n > 0; --n) {
      Corpse c;
      c.type = ReadIntValue(p);
      c.frames = ReadIntValue(p);
      c.frameTime = ReadFloatValue(p);
      c.radius = ReadFloatValue(p);
      c.hitsToCoin = ReadIntValue(p);
      c.explosion = ReadIntValue(p);
      c.stackWeight = ReadFloatValue(p);
      c.pool = ReadIntValue(p);
      Store(tables.corpses, c.type, c, tables.duplicates);
    }
  });
}

bool ReadLayers(Tables& tables) {
  return ReadTable("layers.txt", tables, [&](CNParser& p) {
    for (int n = ReadIntValue(p); n > 0; --n) {
      // A layer set is stored as a plain vector with no field for its id, so the id is kept apart
      // until Store needs it.
      const int id = ReadIntValue(p);
      std::vector<Layer> layers;
      for (int l = ReadIntValue(p); l > 0; --l) {
        Layer layer;
        layer.window = ReadStringValue(p);
        layer.speed = ReadFloatValue(p);
        layers.push_back(std::move(layer));
      }
      Store(tables.layerSets, id, std::move(layers), tables.duplicates);
    }
  });
}

bool ReadLevel(Tables& tables, int number) {
  // Level 3 is read from "Data\levels\level3.txt", since ReadTable puts the data folder in front.
  return ReadTable("levels\\level" + std::to_string(number) + ".txt", tables, [&](CNParser& p) {
    Level level;
    level.length = ReadFloatValue(p);
    level.waitForClear = ReadIntValue(p);
    // Three counted lists follow in fixed order, set switches, bonus weights and wave events, with
    // the bonus chance and cap between the first two.
    for (int n = ReadIntValue(p); n > 0; --n) {
      SetSwitch s;
      s.set = ReadIntValue(p);
      s.point = ReadFloatValue(p);
      level.sets.push_back(s);
    }
    level.bonusChance = ReadFloatValue(p);
    level.bonusCap = ReadIntValue(p);
    for (int n = ReadIntValue(p); n > 0; --n) {
      BonusWeight b;
      b.kind = ReadIntValue(p);
      b.weight = ReadFloatValue(p);
      level.bonuses.push_back(b);
    }
    for (int n = ReadIntValue(p); n > 0; --n) {
      WaveEvent e;
      e.time = ReadFloatValue(p);
      e.wave = ReadIntValue(p);
      e.count = ReadIntValue(p);
      e.interval = ReadFloatValue(p);
      e.ship = ReadIntValue(p);
      level.events.push_back(e);
    }
    // The key is the caller's number, as the level file holds none. Reading the same level twice
    // into one Tables therefore counts as a duplicate.
    Store(tables.levels, number, std::move(level), tables.duplicates);
  });
}

}  // namespace datalint

namespace datalint {

std::unique_ptr<CNInterface> LoadLayout(const Screen& screen, const std::string& file) {
  // The whole record is copied, so restoring it also undoes any other setting the load may change.
  const ConfigRecord saved = Config;
  Config.ScreenWidth = screen.width;
  Config.ScreenHeight = screen.height;
  // The unique_ptr takes ownership of the loader's raw pointer. A null result is passed on as
  // null, so callers must test it before handing the layout to the two functions below.
  std::unique_ptr<CNInterface> layout(CNLoader().LoadInterface(file));
  Config = saved;
  return layout;
}

std::vector<std::string> MissingTextures(const CNInterface& layout, const std::filesystem::path& gameFolder) {
  std::vector<std::string> missing;
  auto check = [&](const CNWindow* window) {
    // Only the texture at index 0 is checked. A texture shared by two windows is listed once for
    // each, with the window's name in front.
    const std::string& name = window->GetTextureName(0);
    if (!std::filesystem::is_regular_file(gameFolder / "Data/Textures" / name))
      missing.push_back(window->GetName() + ": " + name);
  };
  for (const auto& window : layout.GetWindows()) check(window.get());
  for (const auto& [name, cursor] : layout.GetCursors()) check(cursor.get());
  return missing;
}

std::vector<std::string> MissingWindows(const CNInterface& layout, const std::vector<std::string>& names) {
  std::vector<std::string> missing;
  for (const std::string& name : names) {
    // Missing names keep the order of the request, and a name asked for twice is listed twice.
    if (!layout.FindWindow(name)) missing.push_back(name);
  }
  return missing;
}

}  // namespace datalint
