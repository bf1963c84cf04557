#pragma once
// The battle's content as typed tables: bonuses, explosions, wrecks and coins, background layer
// sets and the eleven levels. The table files, the templates and the art come from these.
#include <span>
#include <string>
#include <vector>

namespace datagen {

enum class BonusLook { WeaponUpgrade, HullUpgrade, Life, BulletShield, FullShield };

struct BonusRecord {
  int kind;
  int frames;
  float frameTime;
  float drift;
  float radius;
  int pickupEffect;  // a BoomRecord type
  BonusLook look;
};

enum class BoomLook {
  PlayerSpark,
  PlayerBigSpark,
  EnemySpark,
  Blast,
  PlayerBlast,
  RockBurst,
  OrganicSplat,
  Pop,
  BonusFlash,
  CoinSparkle,
  FirePuff
};

struct BoomRecord {
  int type;
  int frames;
  float frameTime;
  const char* sound;  // a sound event, or "none" for a silent explosion
  int pool;
  BoomLook look;
  int size;  // the picture's side
};

struct CorpseRecord {
  int type;
  int frames;
  float frameTime;
  float radius;
  int hitsToCoin;  // -1: cannot be shot
  int explosion;   // a BoomRecord type
  float stackWeight;
  int pool;
  int lookOfShip;  // the ship type whose wreck it shows; -1 for the coin
  bool burning;
};

// The background themes: each has a far, a middle and a near layer picture.
enum class Theme { OuterRim, EmberBelt, VioletReach, HiveSpace };

struct LayerRecord {
  std::string window;  // in "backs.int", with its copy "<window>_1"
  float speed;
};

struct LayerSetRecord {
  int id;
  Theme theme;
  bool planet;  // the middle layer shows the theme's planet
  std::vector<LayerRecord> layers;
};

struct WaveEventRecord {
  float time;
  int wave;
  int count;
  float interval;
  int ship;
};

struct LevelRecord {
  float length;
  int waitForClear;
  std::vector<std::pair<int, float>> sets;  // set id, switch point
  float bonusChance;
  int bonusCap;
  std::vector<std::pair<int, float>> bonuses;  // bonus kind, weight
  std::vector<WaveEventRecord> events;
};

// The coin is wreck type 5: the game spawns it by that number.
constexpr int kCoinCorpse = 5;

std::span<const BonusRecord> Bonuses();
std::span<const BoomRecord> Booms();
std::span<const CorpseRecord> Corpses();
std::span<const LayerSetRecord> LayerSets();
std::span<const LevelRecord> Levels();

}  // namespace datagen
