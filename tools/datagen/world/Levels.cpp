// The eleven levels, "Data\levels\level0.txt" to "level10.txt": a gentle first sector where the
// help pages explain the game, then more ships, tougher kinds and shorter gaps level by level,
// with a boss at the end of levels 2, 4, 6, 8 and 10.
#include <algorithm>
#include <cmath>

#include "game/world/ShipTypes.h"
#include "tools/datagen/world/BattleTables.h"

namespace datagen {
namespace {

// Wave types (see the wave table).
constexpr int kStraightFiring = 0, kStraight = 1, kFromAbove = 2, kBouncing = 3, kBouncingFiring = 4,
              kHoming = 5, kDiving = 6, kSpeeding = 7, kKamikaze = 8, kAiming = 9, kMeteorShower = 10, kBoss = 31;
// Maps paths 1-10 to wave types 11-20. The range is not checked: path 0 would give 10, which is
// kMeteorShower, and path 11 would give 21, which is already Path(1).
constexpr int PathFiring(int path) { return 10 + path; }  // paths 1-10
// The same ten paths under wave types 21-30, so Path(7) is 27 where PathFiring(7) is 17. Path 11
// would give 31 and turn the wave into kBoss.
constexpr int Path(int path) { return 20 + path; }

using namespace ship_type;

constexpr float kBossTwinGap = 5.0f;

// Seconds to the millisecond, as the level files are best read.
float Millis(double seconds) { return static_cast<float>(std::round(seconds * 1000.0) / 1000.0); }

class Script {
 public:
  Script& At(float time, int wave, int count, float interval, int ship) {
    level_.events.push_back({time, wave, count, interval, ship});
    return *this;
  }
  // A wave whose ships, in a two-player game, come as two flights one behind the other, each as
  // dense as one player's wave, the first ending as the second starts: each ship's twin flies the
  // wave's span ahead of it instead of in the half gap behind the ship before. With one player
  // nothing changes.
  Script& TwoFlights(float time, int wave, int count, float interval, int ship) {
    return TwinsAhead(time, wave, count, interval, ship, count * static_cast<double>(interval));
  }
  // The same with each twin the given seconds ahead of its ship. A bouncer roams the screen and
  // fires until it is shot, often for half a minute, and two players shoot it no sooner than one:
  // its twin comes well ahead of it, so that the two fire together for less of their lives.
  Script& TwinsAhead(float time, int wave, int count, float interval, int ship, double ahead) {
    for (int k = 1; k <= count; ++k) {
      At(Millis(time + k * static_cast<double>(interval) - 2 * ahead), wave, 1, Millis(2 * ahead), ship);
    }
    return *this;
  }
  // The boss enters one second after time. With two players its twin comes kBossTwinGap seconds
  // ahead of it instead of on top of it.
  Script& Boss(float time, int ship) { return TwoFlights(time + 1 - kBossTwinGap, kBoss, 1, kBossTwinGap, ship); }
  LevelRecord Done(float length, std::vector<std::pair<int, float>> sets, float chance, int cap) {
    // In the order of their times, as a reader of the file expects.
    std::stable_sort(level_.events.begin(), level_.events.end(),
                     [](const WaveEventRecord& a, const WaveEventRecord& b) { return a.time < b.time; });
    level_.length = length;
    level_.waitForClear = 1;
    level_.sets = std::move(sets);
    level_.bonusChance = chance;
    level_.bonusCap = cap;
    // Upgrades most often, shields next, a rare life.
    level_.bonuses = {{0, 0.32f}, {1, 0.26f}, {2, 0.1f}, {3, 0.17f}, {4, 0.15f}};
    return std::move(level_);
  }

 private:
  // Done() assigns the four plain number fields, so a record is complete only after that call.
  LevelRecord level_;
};

std::vector<LevelRecord> AllLevels() {
  std::vector<LevelRecord> levels;
  // 0: scouts that do not shoot, a few meteors, the first fighters.
  levels.push_back(Script()
                       .At(2, kStraight, 4, 1.4f, kScout)
                       .At(10, Path(1), 5, 0.9f, kScout)
                       .At(18, kStraight, 3, 2.2f, kPebble)
                       .At(24, kStraightFiring, 3, 1.6f, kFighter)
                       .At(32, Path(2), 5, 0.8f, kScout)
                       .At(38, Path(3), 5, 0.8f, kScout)
                       .At(46, kFromAbove, 4, 1.2f, kScout)
                       .At(52, kAiming, 3, 1.4f, kFighter)
                       .At(60, Path(7), 6, 0.7f, kScout)
                       .Done(68, {{1, 0}}, 0.3f, 6));
  // 1: fighters on paths, raptors, a meteor field; the wall leads into the second set.
  levels.push_back(Script()
                       .At(2, PathFiring(1), 5, 0.9f, kFighter)
                       .At(9, kStraight, 6, 0.8f, kScout)
                       .At(15, PathFiring(6), 4, 1.0f, kFighter)
                       .At(22, kMeteorShower, 6, 0.9f, kPebble)
                       .At(30, kStraightFiring, 4, 1.2f, kRaptor)
                       .At(38, Path(9), 6, 0.7f, kScout)
                       .At(44, kAiming, 5, 1.0f, kFighter)
                       .At(52, PathFiring(4), 4, 1.1f, kRaptor)
                       .At(60, kStraight, 2, 3.0f, kBoulder)
                       .At(66, PathFiring(10), 6, 0.8f, kFighter)
                       .Done(76, {{1, 0}, {2, 0.5f}}, 0.3f, 6));
  // 2: heavies and kamikaze mites, then the warden.
  levels.push_back(Script()
                       .At(2, PathFiring(5), 5, 0.9f, kRaptor)
                       .At(9, kBouncingFiring, 1, 1, kBastion)
                       .At(5, kStraight, 6, 0.7f, kScout)
                       .At(14, kKamikaze, 6, 0.6f, kMite)
                       .At(22, PathFiring(2), 5, 0.8f, kFighter)
                       .At(28, PathFiring(3), 5, 0.8f, kFighter)
                       .At(36, kStraightFiring, 3, 1.5f, kBastion)
                       .At(44, kMeteorShower, 8, 0.7f, kPebble)
                       .At(52, kKamikaze, 8, 0.5f, kMite)
                       .At(18, Path(9), 6, 0.7f, kScout)
                       .At(40, Path(6), 6, 0.7f, kScout)
                       .At(48, PathFiring(9), 5, 0.8f, kFighter)
                       .Boss(60, kWarden)
                       .At(70, kKamikaze, 6, 1.2f, kMite)
                       .Done(64, {{2, 0}, {3, 0.45f}}, 0.3f, 6));
  // 3: the ember belt: organics, needles diving at the player, boulders.
  levels.push_back(Script()
                       .At(2, kBouncing, 3, 1.2f, kSpore)
                       .At(9, kDiving, 5, 0.8f, kNeedle)
                       .At(16, kStraight, 3, 2.0f, kBoulder)
                       .At(22, kHoming, 4, 1.0f, kLeech)
                       .At(26, Path(1), 6, 0.7f, kScout)
                       .At(30, PathFiring(8), 7, 0.7f, kRaptor)
                       .At(36, PathFiring(7), 7, 0.7f, kRaptor)
                       .At(48, Path(9), 6, 0.7f, kScout)
                       .At(44, kBouncing, 4, 1.0f, kSpore)
                       .At(52, kDiving, 7, 0.6f, kNeedle)
                       .At(56, kAiming, 4, 1.0f, kFighter)
                       .At(60, kMeteorShower, 10, 0.5f, kPebble)
                       .At(68, kBouncingFiring, 2, 2.0f, kBastion)
                       .At(72, kDiving, 6, 0.6f, kNeedle)
                       .At(76, kBouncingFiring, 2, 1.5f, kSentinel)
                       .Done(80, {{3, 0}}, 0.3f, 6));
  // 4: a cruiser, lancers with rockets, then the dreadnought.
  levels.push_back(Script()
                       .At(2, kStraightFiring, 3, 1.4f, kLancer)
                       .At(10, kBouncingFiring, 1, 1, kCruiser.first)
                       .At(18, PathFiring(9), 6, 0.7f, kFighter)
                       .At(22, kStraight, 8, 0.6f, kScout)
                       .At(26, kHoming, 4, 1.1f, kLeech)
                       .At(30, kMeteorShower, 5, 0.8f, kPebble)
                       .At(34, kDiving, 5, 0.8f, kNeedle)
                       .At(42, PathFiring(6), 4, 1.0f, kMantis)
                       .At(50, kKamikaze, 6, 0.7f, kMite)
                       .At(57, kStraightFiring, 2, 1.6f, kLancer)
                       .At(6, Path(2), 6, 0.7f, kScout)
                       .At(46, Path(3), 6, 0.7f, kScout)
                       .Boss(64, kDreadnought.first)
                       .At(80, kKamikaze, 4, 2.0f, kMite)
                       .Done(70, {{3, 0}, {4, 0.4f}}, 0.3f, 6));
  // 5: medusas on paths, mantis squadrons, a boulder field; into the violet reach.
  levels.push_back(Script()
                       .At(2, PathFiring(1), 6, 0.8f, kMedusa)
                       .At(10, kAiming, 5, 0.9f, kMantis)
                       .At(6, Path(2), 6, 0.7f, kScout)
                       .At(18, kStraight, 4, 1.6f, kBoulder)
                       .At(24, PathFiring(4), 5, 0.9f, kMedusa)
                       .At(32, kBouncingFiring, 2, 2.0f, kSentinel)
                       .At(40, kDiving, 8, 0.5f, kNeedle)
                       .At(48, PathFiring(2), 6, 0.7f, kMantis)
                       .At(54, PathFiring(3), 6, 0.7f, kMantis)
                       .At(62, kMeteorShower, 10, 0.5f, kPebble)
                       .At(28, Path(7), 6, 0.7f, kScout)
                       .At(44, Path(1), 6, 0.7f, kScout)
                       .At(58, Path(8), 6, 0.7f, kScout)
                       .At(66, PathFiring(5), 6, 0.7f, kFighter)
                       .At(70, kBouncingFiring, 1, 1, kCruiser.first)
                       .Done(82, {{4, 0}, {5, 0.5f}}, 0.3f, 6));
  // 6: hive pods and spores, then the hive mother.
  levels.push_back(Script()
                       .At(2, kBouncing, 4, 1.0f, kSpore)
                       .At(8, kBouncingFiring, 1, 1, kHivePod.first)
                       .At(16, kHoming, 6, 0.8f, kLeech)
                       .At(24, PathFiring(5), 6, 0.7f, kMedusa)
                       .At(32, kBouncingFiring, 2, 3.0f, kHivePod.first)
                       .At(40, kKamikaze, 10, 0.4f, kMite)
                       .At(48, PathFiring(9), 6, 0.7f, kMedusa)
                       .At(12, Path(1), 6, 0.7f, kScout)
                       .At(20, PathFiring(7), 5, 0.8f, kFighter)
                       .At(36, Path(6), 6, 0.7f, kScout)
                       .Boss(56, kHiveMother.first)
                       .At(68, kBouncing, 4, 2.0f, kSpore)
                       .Done(60, {{5, 0}}, 0.3f, 6));
  // 7: carriers launching homing rockets, sentinels, raptor squadrons.
  levels.push_back(Script()
                       .TwoFlights(2, kBouncingFiring, 1, 1, kCarrier)
                       .TwoFlights(8, PathFiring(8), 7, 0.6f, kRaptor)
                       .TwoFlights(16, kBouncingFiring, 2, 1.5f, kSentinel)
                       .TwoFlights(24, kSpeeding, 6, 0.7f, kMantis)
                       .TwoFlights(32, kStraightFiring, 4, 1.0f, kLancer)
                       .TwoFlights(40, kBouncingFiring, 1, 1, kCarrier)
                       .TwoFlights(46, kDiving, 8, 0.5f, kNeedle)
                       .TwoFlights(54, PathFiring(10), 7, 0.6f, kRaptor)
                       .TwoFlights(12, Path(2), 6, 0.7f, kScout)
                       .TwoFlights(36, Path(3), 6, 0.7f, kScout)
                       .TwoFlights(60, Path(9), 6, 0.7f, kScout)
                       .TwoFlights(66, kKamikaze, 8, 0.5f, kMite)
                       .Done(84, {{5, 0}, {6, 0.5f}}, 0.3f, 6));
  // 8: everything the violet reach has, then the citadel. A bastion roams where a carrier would:
  // with two players the twin carriers' homing rockets met the leeches and the meteors at once.
  levels.push_back(Script()
                       .At(2, kBouncingFiring, 2, 2.0f, kBastion)
                       .TwoFlights(10, PathFiring(6), 7, 0.6f, kMantis)
                       .TwinsAhead(18, kBouncingFiring, 1, 1, kBastion, 9.5)
                       .TwoFlights(24, kHoming, 6, 0.7f, kLeech)
                       .At(6, Path(2), 6, 0.7f, kScout)
                       .TwoFlights(28, Path(3), 6, 0.7f, kScout)
                       .TwoFlights(36, Path(9), 6, 0.7f, kScout)
                       .TwoFlights(32, kMeteorShower, 10, 0.45f, kPebble)
                       .TwoFlights(40, kBouncingFiring, 1, 1, kCruiser.first)
                       .TwoFlights(44, PathFiring(1), 7, 0.6f, kFighter)
                       .TwoFlights(48, kSpeeding, 8, 0.5f, kRaptor)
                       .Boss(56, kCitadel.first)
                       .TwoFlights(70, kKamikaze, 8, 1.0f, kMite)
                       .Done(60, {{6, 0}, {7, 0.35f}}, 0.3f, 6));
  // 9: the swarm frontier: dense mixed waves.
  levels.push_back(Script()
                       .At(2, PathFiring(1), 8, 0.5f, kMedusa)
                       .At(12, Path(7), 6, 0.7f, kScout)
                       .At(34, PathFiring(3), 5, 0.8f, kFighter)
                       .At(42, Path(8), 6, 0.7f, kScout)
                       .At(8, kBouncingFiring, 2, 2.0f, kHivePod.first)
                       .At(5, Path(8), 6, 0.7f, kScout)
                       .At(16, kDiving, 10, 0.4f, kNeedle)
                       .TwinsAhead(24, kBouncingFiring, 1, 1, kCarrier, 12)
                       .At(30, PathFiring(4), 7, 0.6f, kMantis)
                       .At(38, kStraightFiring, 5, 0.9f, kLancer)
                       .At(46, kBouncingFiring, 2, 2.0f, kSentinel)
                       .At(54, kKamikaze, 10, 0.4f, kMite)
                       .At(62, PathFiring(9), 8, 0.5f, kRaptor)
                       .At(70, kBouncingFiring, 2, 2.0f, kCruiser.first)
                       .At(78, kMeteorShower, 8, 0.5f, kBoulder)
                       .Done(90, {{7, 0}, {8, 0.5f}}, 0.3f, 6));
  // 10: the flagship and its escorts.
  levels.push_back(Script()
                       .At(2, kBouncingFiring, 1, 1, kCruiser.first)
                       .At(10, PathFiring(5), 6, 0.7f, kMantis)
                       .TwinsAhead(18, kBouncingFiring, 1, 1, kCarrier, 9.5)
                       .At(26, kHoming, 6, 0.8f, kLeech)
                       .At(34, kBouncingFiring, 1, 1, kHivePod.first)
                       .At(42, kDiving, 7, 0.6f, kNeedle)
                       .At(47, kMeteorShower, 10, 0.45f, kPebble)
                       .At(6, Path(7), 6, 0.7f, kScout)
                       .At(30, Path(8), 6, 0.7f, kScout)
                       .At(38, PathFiring(2), 6, 0.7f, kFighter)
                       .At(44, Path(1), 6, 0.7f, kScout)
                       .At(50, Path(9), 6, 0.7f, kScout)
                       .Boss(54, kFlagship.first)
                       .At(68, kKamikaze, 6, 1.4f, kMite)
                       .At(84, PathFiring(10), 5, 1.2f, kRaptor)
                       .Done(56, {{8, 0}}, 0.3f, 6));
  return levels;
}

}  // namespace

// The returned span only points at the records and does not own them, so they have to outlive each
// caller.
std::span<const LevelRecord> Levels() {
  // Being static, the list is built on the first call, once even if several threads arrive
  // together, and stays in place until the program ends. A plain local vector would be destroyed
  // on return and leave the span dangling.
  static const std::vector<LevelRecord> levels = AllLevels();
  return levels;
}

}  // namespace datagen
