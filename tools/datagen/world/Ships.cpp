// The ships of "ships.txt". Player ships face right (guns at +x), everything else faces left.
// Explosions ("boom.txt"): 1, 2 player hits; 10 enemy hits; 20 player ship; 21 drone; 30 small,
// 31 medium, 32 rock, 33 organic, 34 tiny, 35 large, 36 boss. Wrecks ("corpse.txt"): 0 light,
// 1 heavy, 2 rock, 3 burning player ship, 4 organic, 6 burning boss, 7 burning hulk; -1 none.
#include <vector>

#include "game/world/ShipTypes.h"
#include "tools/datagen/world/WorldTables.h"

namespace datagen {
namespace {
using namespace ship_type;

// A gun's weapon id, its offset from the ship and its firing direction. Negative y is up, so a
// mount with negative y and negative dy sits above the middle and shoots upwards. The direction
// isn't scaled to length one: (1, -0.2) is slightly longer than (1, 0).
MountRecord Gun(int weapon, float x, float y, float dx, float dy) { return {weapon, {x, y}, {dx, dy}}; }
// For ships facing right: Ahead(0, 18, 0) puts weapon 0 at the nose, 18 to the right, firing along
// (1, 0).
MountRecord Ahead(int weapon, float x, float y) { return Gun(weapon, x, y, 1, 0); }
// The mirror of Ahead for ships facing left, whose noses lie at negative x. Only the direction is
// turned, so the caller gives x with its sign.
MountRecord Back(int weapon, float x, float y) { return Gun(weapon, x, y, -1, 0); }
// The first argument is an id from FlameKinds(), not a weapon id. Flames trail the ship, so x is
// negative on ships facing right and positive on those facing left.
EngineMount Flame(int flame, float x, float y) { return {flame, {x, y}}; }

// Player 1's ships; player 2's are the same, moved into its range and with player 2's guns.
std::vector<ShipRecord> PlayerOneShips() {
  // Fills in what the player ships share, so that a row lists only type, guns, life, radius and
  // engines. The respawn ship is written out in full because its 320 differs from the 250 set
  // here.
  auto form = [](int type, std::vector<MountRecord> guns, float life, float radius, std::vector<EngineMount> engines) {
    // The values go in by position, so they must keep the order of ShipRecord's fields. The last
    // 20 and the 3 are the player ship's explosion and its burning wreck.
    return ShipRecord{type, std::move(guns), life, 250, radius, 20, 20, 3, std::move(engines), {}};
  };
  // Slanted side guns in mirrored pairs, about 11 degrees off straight ahead. The kPlayer1Forms[2]
  // ships carry the same weapon further out and write their own mounts.
  const MountRecord sideUp = Gun(2, 4, -11, 1, -0.2f), sideDown = Gun(2, 4, 11, 1, 0.2f);
  // The outer pair, about 24 degrees off. Forms [2][0] and [2][2] have it; [2][1] carries two more
  // front guns instead.
  const MountRecord wideUp = Gun(2, 0, -17, 1, -0.45f), wideDown = Gun(2, 0, 17, 1, 0.45f);
  // In kPlayer1Forms the first index adds side guns and the second adds front guns: [0][2] has
  // three front guns, [1][2] the same three plus the side pair. Life rises from 100 to 130 along
  // the way.
  return {
      form(kPlayer1Base, {Ahead(0, 18, 0)}, 100, 15, {Flame(0, -19, 0)}),
      // The fly-in, arrival and transformation ships: unarmed, the last two with their animation.
      ShipRecord{kPlayer1Respawn, {}, 100, 320, 15, 20, 20, 3, {Flame(2, -24, 0)}, {}},
      form(kPlayer1Arrival, {}, 100, 15, {Flame(0, -19, 0), Flame(3, 0, 0)}),
      form(kPlayer1Transformation, {}, 100, 17, {Flame(0, -19, 0), Flame(4, 0, 0)}),
      form(kPlayer1Forms[0][1], {Ahead(0, 17, -6), Ahead(0, 17, 6)}, 100, 16, {Flame(0, -20, 0)}),
      form(kPlayer1Forms[0][2], {Ahead(0, 17, -8), Ahead(1, 21, 0), Ahead(0, 17, 8)}, 100, 17, {Flame(1, -21, 0)}),
      form(kPlayer1Forms[1][0], {Ahead(0, 18, 0), sideUp, sideDown}, 110, 17, {Flame(0, -20, -5), Flame(0, -20, 5)}),
      form(kPlayer1Forms[1][1], {Ahead(0, 17, -6), Ahead(0, 17, 6), sideUp, sideDown}, 110, 17,
           {Flame(0, -20, -5), Flame(0, -20, 5)}),
      form(kPlayer1Forms[1][2], {Ahead(0, 17, -8), Ahead(1, 21, 0), Ahead(0, 17, 8), sideUp, sideDown}, 115, 18,
           {Flame(1, -22, -5), Flame(1, -22, 5)}),
      form(kPlayer1Forms[2][0], {Ahead(1, 24, 0), Gun(2, 8, -13, 1, -0.2f), Gun(2, 8, 13, 1, 0.2f), wideUp, wideDown},
           120, 20, {Flame(1, -24, -6), Flame(1, -24, 6)}),
      form(kPlayer1Forms[2][1],
           {Ahead(1, 24, 0), Ahead(0, 20, -7), Ahead(0, 20, 7), Gun(2, 8, -13, 1, -0.2f), Gun(2, 8, 13, 1, 0.2f)}, 125,
           20, {Flame(1, -24, -6), Flame(1, -24, 6)}),
      form(kPlayer1Forms[2][2],
           {Ahead(1, 25, 0), Ahead(0, 21, -8), Ahead(0, 21, 8), Gun(2, 8, -14, 1, -0.2f), Gun(2, 8, 14, 1, 0.2f),
            wideUp, wideDown},
           130, 21, {Flame(1, -25, -7), Flame(1, -25, 7)}),
  };
}

// Takes the ship by value, so the changes below touch only this copy.
ShipRecord PlayerTwo(ShipRecord ship) {
  // The base ship gets its own constant; the others move by one fixed distance, so player 2's
  // types must be spaced exactly as player 1's.
  ship.type = ship.type == kPlayer1Base ? kPlayer2Base : ship.type + kPlayer2Shift;
  // Weapons 0, 1 and 2 become 5, 6 and 7, so guns 0, 1, 0 turn into 5, 6, 5. This holds only while
  // both sets keep the same order in the weapon table and player 1's ships use no other weapon.
  // Engines stay as they are.
  for (MountRecord& gun : ship.weapons) gun.weapon += 5;
  return ship;
}

// Both players share these, with weapons 3 and 4, so they're added once and don't go through
// PlayerTwo.
std::vector<ShipRecord> Drones() {
  auto drone = [](int type, std::vector<MountRecord> guns, float life, float radius) {
    // The flame sits on the rim at the tail: radius 9 puts it at (-9, 0). Explosion 21, and -1 for
    // no wreck.
    return ShipRecord{type, std::move(guns), life, 2.6f, radius, 15, 21, -1, {Flame(5, -radius, 0)}, {}};
  };
  return {
      drone(kDroneA1, {Ahead(3, 8, 0)}, 40, 9),
      drone(kDroneA2, {Ahead(3, 8, -3), Ahead(3, 8, 3)}, 50, 9),
      drone(kDroneA3, {Ahead(4, 9, 0), Ahead(3, 7, -4), Ahead(3, 7, 4)}, 60, 10),
      drone(kDroneB1, {Ahead(4, 9, 0)}, 55, 10),
      drone(kDroneB2, {Ahead(4, 9, -3), Ahead(4, 9, 3)}, 70, 11),
  };
}

std::vector<ShipRecord> Enemies() {
  // With the mantis's middle gun these make a fan of three: up, straight and down.
  const MountRecord spreadUp = Gun(25, -16, -8, -1, -0.25f), spreadDown = Gun(25, -16, 8, -1, 0.25f);
  // Rows follow ShipRecord's field order. A ship with stages has one row per stage under
  // consecutive types, each with its own life: the cruiser's 180, 140 and 100 add up to 420.
  return {
      // Orange scouts and raiders.
      {kScout, {}, 10, 170, 12, 3, 30, 1, {Flame(20, 13, 0)}, {}},
      {kNeedle, {Back(21, -12, 0)}, 14, 230, 12, 3, 30, 1, {Flame(20, 13, 0)}, {}},
      {kMite, {}, 6, 170, 8, 6, 34, 0, {Flame(20, 9, 0)}, {}},
      // Red fighters.
      {kFighter, {Back(20, -14, 0)}, 18, 140, 14, 3, 30, 1, {Flame(20, 15, 0)}, {}},
      {kRaptor, {Back(21, -12, -6), Back(21, -12, 6)}, 26, 190, 15, 4, 30, 1,
       {Flame(20, 16, -4), Flame(20, 16, 4)}, {}},
      {kMantis, {spreadUp, spreadDown, Back(20, -18, 0)}, 40, 120, 18, 4, 31, 1,
       {Flame(20, 18, -6), Flame(20, 18, 6)}, {}},
      {kLancer, {Back(24, -20, 0)}, 60, 90, 22, 5, 31, 1, {Flame(21, 24, 0)}, {}},
      // Violet heavies.
      {kBastion, {Back(22, -24, 0), Back(20, -16, -14), Back(20, -16, 14)}, 80, 70, 24, 6, 31, 1,
       {Flame(21, 26, -8), Flame(21, 26, 8)}, {}},
      {kSentinel, {Gun(27, -18, 0, -1, -0.35f), Back(27, -18, 0), Gun(27, -18, 0, -1, 0.35f)}, 60, 90, 19, 5, 31, 1,
       {Flame(21, 20, 0)}, {}},
      {kCarrier, {Back(23, -10, -18), Back(20, -24, 0)}, 100, 55, 26, 6, 35, 1,
       {Flame(21, 28, -10), Flame(21, 28, 10)}, {}},
      // Rocks.
      {kPebble, {}, 24, 110, 14, 5, 32, 2, {}, {}},
      {kBoulder, {}, 90, 60, 27, 8, 32, 2, {}, {}},
      // Green organics.
      {kSpore, {Back(28, -14, 0)}, 30, 100, 15, 4, 33, 4, {Flame(22, 12, 0)}, {}},
      {kMedusa, {Back(28, -12, -6), Back(28, -12, 6)}, 40, 120, 17, 4, 33, 4, {Flame(22, 14, 0)}, {}},
      {kLeech, {Back(28, -12, 0)}, 28, 120, 13, 5, 33, 4, {Flame(22, 12, 0)}, {}},
      // Launched rockets: the first engine is the rocket, the body only a faint glow.
      {kRocket, {}, 4, 140, 7, 18, 34, -1, {Flame(30, 0, 0)}, {}},
      {kFastRocket, {}, 6, 260, 7, 16, 34, -1, {Flame(31, 0, 0)}, {}},
      {kHeavyRocket, {}, 10, 110, 9, 24, 34, -1, {Flame(32, 0, 0)}, {}},
      // The cruiser and the hive pod: each stage gives way to the next.
      {kCruiser.first, {Back(20, -30, -12), Back(20, -30, 12), Back(22, -34, 0)}, 180, 60, 34, 7, 35, 7,
       {Flame(21, 36, -12), Flame(21, 36, 12)}, {}},
      {kCruiser.first + 1, {Back(20, -26, -10), Back(20, -26, 10), Back(24, -20, 0)}, 140, 60, 30, 7, 35, 7,
       {Flame(21, 32, -10), Flame(21, 32, 10)}, {}},
      {kCruiser.last, {Back(21, -20, -5), Back(21, -20, 5)}, 100, 80, 24, 6, 35, 1, {Flame(21, 26, 0)}, {}},
      {kHivePod.first, {Gun(28, -26, -10, -1, -0.2f), Gun(28, -26, 10, -1, 0.2f)}, 160, 60, 32, 7, 33, 4,
       {Flame(22, 30, 0)}, {}},
      {kHivePod.first + 1, {Back(28, -22, 0)}, 120, 65, 26, 6, 33, 4, {Flame(22, 24, 0)}, {}},
      {kHivePod.last, {Back(21, -16, 0)}, 80, 90, 18, 5, 33, 4, {Flame(22, 18, 0)}, {}},
  };
}

std::vector<ShipRecord> Bosses() {
  // Shared by the first two stages of both the dreadnought and the citadel, so moving it shifts
  // the flames on four ships.
  const std::vector<EngineMount> twin = {Flame(23, 70, -24), Flame(23, 70, 24)};
  // The last field lists the circles that can be hurt, as offset and radius. The citadel's
  // reactors at y -30 and 30 with radius 16 leave a gap from -14 to 14 between them. Each boss's
  // final stage ends with explosion 36 and wreck 6; the stages before it use other ones.
  return {
      // The warden: one stage.
      {kWarden, {Back(29, -50, 0), Gun(25, -30, -30, -1, -0.3f), Gun(25, -30, 30, -1, 0.3f), Back(23, 0, -40)}, 500, 80, 56,
       6, 36, 6, {Flame(23, 56, -20), Flame(23, 56, 20)}, {}},
      // The dreadnought: armour, then the exposed core (only the core hurts), then the core alone.
      {kDreadnought.first, {Back(29, -64, 0), Gun(25, -40, -34, -1, -0.25f), Gun(25, -40, 34, -1, 0.25f)}, 420, 80,
       70, 7, 35, 7, twin, {}},
      {kDreadnought.first + 1, {Back(29, -56, 0), Gun(25, -20, -40, -1, -0.2f), Gun(25, -20, 40, -1, 0.2f), Back(20, -40, -20),
            Back(20, -40, 20)},
       340, 80, 66, 7, 35, 7, twin, {{{-6, 0}, 24}}},
      {kDreadnought.last, {Back(29, -44, -10), Back(29, -44, 10), Gun(25, -30, -24, -1, -0.3f), Gun(25, -30, 24, -1, 0.3f)}, 260, 90,
       50, 6, 36, 6, {Flame(23, 50, -16), Flame(23, 50, 16)}, {}},
      // The hive mother: shell, the eye, the heart.
      {kHiveMother.first, {Gun(28, -60, -20, -1, -0.25f), Back(28, -64, 0), Gun(28, -60, 20, -1, 0.25f), Gun(28, -30, -50, -1, -0.5f)},
       650, 80, 68, 7, 33, 4, {Flame(22, 60, -30), Flame(22, 60, 30)}, {}},
      {kHiveMother.first + 1, {Back(28, -50, -16), Back(28, -50, 16), Back(21, -56, 0), Gun(21, -30, 40, -1, 0.4f)}, 550, 80, 60, 7, 33, 4,
       {Flame(22, 54, -26), Flame(22, 54, 26)}, {{{-20, 0}, 22}}},
      {kHiveMother.last, {Gun(28, -40, -10, -1, -0.3f), Back(28, -44, 0), Gun(28, -40, 10, -1, 0.3f), Back(22, -30, 0)}, 450, 95,
       46, 6, 36, 6, {Flame(22, 40, 0)}, {}},
      // The citadel: bastion, twin reactors (only they hurt), the crystal heart.
      {kCitadel.first, {Back(22, -66, -16), Back(22, -66, 16), Gun(27, -50, -40, -1, -0.3f), Gun(27, -50, 40, -1, 0.3f)},
       620, 75, 72, 7, 35, 7, twin, {}},
      {kCitadel.first + 1, {Back(27, -56, -20), Back(27, -56, 0), Back(27, -56, 20), Back(22, -40, 0)}, 420, 80, 64, 7, 35, 7, twin,
       {{{-10, -30}, 16}, {{-10, 30}, 16}}},
      {kCitadel.last, {Back(29, -44, 0), Gun(25, -34, -20, -1, -0.3f), Gun(25, -34, 20, -1, 0.3f), Back(26, -10, -36)}, 320, 90,
       48, 6, 36, 6, {Flame(23, 48, -14), Flame(23, 48, 14)}, {}},
      // The flagship of the last level: the battleship, then its core.
      {kFlagship.first, {Back(29, -80, -10), Back(29, -80, 10), Gun(25, -60, -40, -1, -0.25f), Gun(25, -60, 40, -1, 0.25f),
            Back(30, -30, -56), Back(22, -70, 0)},
       600, 70, 84, 8, 35, 7, {Flame(23, 84, -30), Flame(23, 84, 0), Flame(23, 84, 30)}, {}},
      {kFlagship.last, {Back(29, -60, -12), Back(29, -60, 12), Gun(25, -50, -30, -1, -0.3f), Gun(25, -50, 30, -1, 0.3f),
            Gun(25, -40, -44, -1, -0.5f), Gun(25, -40, 44, -1, 0.5f)},
       460, 85, 64, 8, 36, 6, {Flame(23, 64, -22), Flame(23, 64, 22)}, {{{-4, 0}, 30}}},
  };
}

std::vector<ShipRecord> AllShips() {
  std::vector<ShipRecord> ships = PlayerOneShips();
  // Loops over a freshly built second list, because push_back may move the elements of ships while
  // a loop over it is running.
  for (const ShipRecord& ship : PlayerOneShips()) ships.push_back(PlayerTwo(ship));
  // The three functions must keep the same signature to fit in one list. Their order here is the
  // order of the ships in the table.
  for (auto* group : {&Drones, &Enemies, &Bosses}) {
    // The temporary vector lives until the loop ends, so its ships can be moved out instead of
    // copied.
    for (ShipRecord& ship : (*group)()) ships.push_back(std::move(ship));
  }
  return ships;
}

}  // namespace

std::span<const ShipRecord> Ships() {
  // Built on the first call and kept from then on, so the span returned here and pointers to its
  // ships stay valid between calls.
  static const std::vector<ShipRecord> ships = AllShips();
  return ships;
}

const ShipRecord* FindShip(int type) { return FindRecord(Ships(), &ShipRecord::type, type); }

}  // namespace datagen
