#pragma once
// The game's tables as the data lint reads them: value by value through the engine's parser, in the
// order of each file's format, so a value out of place shows as a wrong field.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "tools/datagen/ScreenSizes.h"

namespace datalint {

struct Mount {
  int weapon = 0;
  Vector2 offset, direction;
};

struct Engine {
  int type = 0, frames = 0;
  Vector2 offset;
  float frameTime = 0;
};

struct Circle {
  Vector2 offset;
  float radius = 0;
};

struct Ship {
  int type = 0;
  std::vector<Mount> weapons;
  float life = 0, speed = 0, radius = 0, contactDamage = 0;
  int explosion = 0, corpse = 0;
  std::vector<Engine> engines;
  std::vector<Circle> circles;
};

struct Weapon {
  int id = 0;
  float damage = 0, period = 0, speed = 0;
  int hitEffect = 0, muzzle = 0, muzzleFrames = 0;
  Vector2 muzzleOffset;
  float muzzleFrameTime = 0;
  int launched = 0, homing = 0;
  std::string sound;
};

struct Wave {
  int id = 0, mode = 0;
  std::string spline;
  float acceleration = 0, fraction = 0;
  Vector2 min, max;
  int fixed = 0;
};

struct Bonus {
  int kind = 0, frames = 0;
  float frameTime = 0, drift = 0, radius = 0;
  int pickupEffect = 0;
};

struct Boom {
  int type = 0, frames = 0;
  float frameTime = 0;
  std::string sound;
  int pool = 0;
};

struct Corpse {
  int type = 0, frames = 0;
  float frameTime = 0, radius = 0;
  int hitsToCoin = 0, explosion = 0;
  float stackWeight = 0;
  int pool = 0;
};

struct Layer {
  std::string window;
  float speed = 0;
};

struct SetSwitch {
  int set = 0;
  float point = 0;
};

struct BonusWeight {
  int kind = 0;
  float weight = 0;
};

struct WaveEvent {
  float time = 0;
  int wave = 0, count = 0;
  float interval = 0;
  int ship = 0;
};

struct Level {
  float length = 0;
  int waitForClear = 0;
  std::vector<SetSwitch> sets;
  float bonusChance = 0;
  int bonusCap = 0;
  std::vector<BonusWeight> bonuses;
  std::vector<WaveEvent> events;
};

// Each reader fills its map by key (a later record replacing an earlier one, as in the game) and
// returns false when the file cannot be loaded. Duplicate keys and lines left over after the last
// record are counted: either means the file and its format disagree.
struct Tables {
  std::map<int, Ship> ships;
  std::map<int, Weapon> weapons;
  std::map<int, Wave> waves;
  std::map<int, Bonus> bonuses;
  std::map<int, Boom> booms;
  std::map<int, Corpse> corpses;
  std::map<int, std::vector<Layer>> layerSets;
  std::map<int, Level> levels;  // by level number
  int duplicates = 0;
  int leftoverLines = 0;
};

bool ReadShips(Tables& tables);
bool ReadWeapons(Tables& tables);
bool ReadWaves(Tables& tables);
bool ReadBonuses(Tables& tables);
bool ReadBooms(Tables& tables);
bool ReadCorpses(Tables& tables);
bool ReadLayers(Tables& tables);
// "levels\level<number>.txt".
bool ReadLevel(Tables& tables, int number);

}  // namespace datalint

class CNInterface;

namespace datalint {

// The screen sizes the data set has layouts for.
using Screen = datagen::ScreenSize;
inline constexpr const auto& kScreens = datagen::kScreenSizes;

// The layout file of that screen size, read by the engine's loader (the settings' size is set for
// the load and restored after).
std::unique_ptr<CNInterface> LoadLayout(const Screen& screen, const std::string& file);

// The textures a layout's windows name that are not in "Data/Textures" (text boxes included).
std::vector<std::string> MissingTextures(const CNInterface& layout, const std::filesystem::path& gameFolder);

// The window names of a layout that are missing from it, of those asked for.
std::vector<std::string> MissingWindows(const CNInterface& layout, const std::vector<std::string>& names);

}  // namespace datalint
