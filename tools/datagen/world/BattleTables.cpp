// The bonuses of "bonus.txt", the explosions of "boom.txt", the wrecks and the coin of
// "corpse.txt" and the background layer sets of "layers.txt".
#include "tools/datagen/world/BattleTables.h"

namespace datagen {
namespace {

constexpr int kPickupFlash = 40;

constexpr BonusRecord kBonuses[] = {
    {0, 8, 0.08f, 45, 15, kPickupFlash, BonusLook::WeaponUpgrade},
    {1, 8, 0.08f, 45, 15, kPickupFlash, BonusLook::HullUpgrade},
    {2, 8, 0.08f, 45, 15, kPickupFlash, BonusLook::Life},
    {3, 8, 0.08f, 45, 15, kPickupFlash, BonusLook::BulletShield},
    {4, 8, 0.08f, 45, 15, kPickupFlash, BonusLook::FullShield},
};

// Every entry plays once at the level start, so pools stay small but cover the worst moment of
// a level: the fire puffs of several burning wrecks at 20 a second each.
constexpr BoomRecord kBooms[] = {
    {1, 6, 0.04f, "laser_exp", 16, BoomLook::PlayerSpark, 28},
    {2, 6, 0.045f, "laser_exp2", 10, BoomLook::PlayerBigSpark, 36},
    {10, 6, 0.045f, "enemy_laser_exp", 12, BoomLook::EnemySpark, 28},
    {20, 12, 0.07f, "player_exp", 2, BoomLook::PlayerBlast, 84},
    {21, 8, 0.05f, "enemy_exp", 4, BoomLook::Blast, 40},
    {30, 10, 0.05f, "enemy_exp", 8, BoomLook::Blast, 52},
    {31, 12, 0.055f, "enemy_exp2", 6, BoomLook::Blast, 72},
    {32, 10, 0.06f, "meteor_exp", 6, BoomLook::RockBurst, 60},
    {33, 10, 0.06f, "enemy_exp", 6, BoomLook::OrganicSplat, 60},
    {34, 6, 0.05f, "enemy_exp", 8, BoomLook::Pop, 30},
    {35, 12, 0.07f, "enemy_exp3", 4, BoomLook::Blast, 92},
    {36, 12, 0.09f, "enemy_exp3", 2, BoomLook::Blast, 148},
    {kPickupFlash, 8, 0.05f, "bonus", 3, BoomLook::BonusFlash, 56},
    {41, 6, 0.05f, "get_coin", 6, BoomLook::CoinSparkle, 32},
    {42, 6, 0.05f, "none", 30, BoomLook::FirePuff, 32},
    {43, 10, 0.05f, "enemy_exp2", 6, BoomLook::Blast, 56},
};

// A wreck shot gives a coin per hit, hits to coin plus one in all. The heavy wreck, which the
// fighters, scouts and heavies leave, flies at half speed and so stays in the guns' way for
// several hits; it pays up to eight, an organic up to seven, a mite's light wreck five: a pilot
// who keeps shooting wrecks earns some 70 to 140 coins a level, enough for a purchase or two but
// not for all the shop offers. Rock debris drifts and is never shot. The coin's reach is a little
// wider than its picture.
constexpr CorpseRecord kCorpses[] = {
    {0, 8, 0.07f, 17, 4, 43, 30, 14, 2, false},
    {1, 8, 0.09f, 24, 7, 43, 60, 16, 65, false},
    {2, 8, 0.08f, 14, 3, 32, 0, 10, 36, false},
    {3, 8, 0.06f, 15, -1, 42, 0, 3, 0, true},
    {4, 8, 0.08f, 17, 6, 33, 35, 10, 39, false},
    {kCoinCorpse, 8, 0.06f, 21, -1, 41, 0, 80, -1, false},
    {6, 8, 0.1f, 40, -1, 42, 0, 2, 40, true},
    {7, 8, 0.08f, 24, -1, 42, 0, 3, 42, true},
};

// Within a set the slowest layer moves at more than half the speed of the fastest: a set that
// comes in behind the wall then covers the screen by the time the wall has passed.
std::vector<LayerRecord> Layers(const std::string& prefix) {
  return {{prefix + "_far", 50}, {prefix + "_mid", 72}, {prefix + "_near", 96}};
}

std::vector<LayerSetRecord> AllLayerSets() {
  // Ids rise through the game, so a set led in by the wall is always later in "backs.int" and
  // drawn over the one it replaces.
  struct Set {
    int id;
    Theme theme;
    bool planet;
  };
  constexpr Set kSets[] = {{1, Theme::OuterRim, false},    {2, Theme::OuterRim, true},  {3, Theme::EmberBelt, false},
                           {4, Theme::EmberBelt, true},    {5, Theme::VioletReach, true}, {6, Theme::VioletReach, false},
                           {7, Theme::HiveSpace, false},   {8, Theme::HiveSpace, true}};
  std::vector<LayerSetRecord> sets;
  for (const Set& s : kSets) sets.push_back({s.id, s.theme, s.planet, Layers("set" + std::to_string(s.id))});
  return sets;
}

}  // namespace

std::span<const BonusRecord> Bonuses() { return kBonuses; }
std::span<const BoomRecord> Booms() { return kBooms; }
std::span<const CorpseRecord> Corpses() { return kCorpses; }

std::span<const LayerSetRecord> LayerSets() {
  static const std::vector<LayerSetRecord> sets = AllLayerSets();
  return sets;
}

}  // namespace datagen
