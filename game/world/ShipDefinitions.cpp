/*
 * Rebuilds the table of ship types from a file and classifies type numbers for other code.
 * LoadShipDefinitions reads one ship after another; its helpers for weapons, engines and circles
 * all advance the same TableReader, so the order of the calls is the order of the fields in the
 * file. A ship enters the table only once its whole record has been read.
 */
#include "game/world/ShipDefinitions.h"

#include <string>

#include "game/world/ShipLists.h"
#include "game/world/ShipStore.h"
#include "game/world/ShipTypes.h"
#include "game/world/TableReader.h"
#include "game/world/WeaponTypes.h"

namespace {
constexpr std::int32_t kMaxShipTypes = 4096;
constexpr std::int32_t kMaxParts = 64;  // weapons, engines or circles of one ship

std::string EngineName(std::int32_t ship, std::size_t engine) {
  return "engine " + std::to_string(engine) + " of ship " + std::to_string(ship);
}

void ReadWeapons(TableReader& table, ShipDefinition& definition) {
  const std::int32_t count = table.ReadCount("weapon count", kMaxParts);
  for (std::int32_t i = 0; i < count && !table.HasEnded(); ++i) {
    ShipWeaponDef weapon;
    weapon.weaponType = table.ReadInt();
    weapon.offset = table.ReadPair();
    // Normalized here, so only the angle of the pair in the file counts, not its length: (3, 4)
    // becomes (0.6, 0.8).
    weapon.direction = Vec2Normalize(table.ReadPair());
    definition.weapons.push_back(weapon);
  }
}

void ReadEngines(TableReader& table, ShipDefinition& definition) {
  const std::int32_t count = table.ReadCount("engine count", kMaxParts);
  for (std::int32_t i = 0; i < count && !table.HasEnded(); ++i) {
    ShipEngineDef engine;
    // The index is the number of engines read so far, so the first is engine 0 of its ship.
    const std::string name = EngineName(definition.type, definition.engines.size());
    engine.type = table.ReadInt();
    engine.frameCount = table.ReadFrameCount(name);
    engine.offset = table.ReadPair();
    engine.frameTime = table.ReadFrameTime(name);
    definition.engines.push_back(engine);
  }
}

void ReadCircles(TableReader& table, ShipDefinition& definition) {
  const std::int32_t count = table.ReadCount("circle count", kMaxParts);
  for (std::int32_t i = 0; i < count && !table.HasEnded(); ++i) {
    CollisionCircle circle;
    circle.offset = table.ReadPair();
    circle.radius = table.ReadFloat();
    definition.circles.push_back(circle);
  }
}

// Weapons are loaded before ships; a mount of a weapon type the table lacks never fires.
void WarnUnknownWeapons(TableReader& table, const ShipDefinition& definition) {
  for (const ShipWeaponDef& weapon : definition.weapons) {
    if (!WeaponTypes.contains(weapon.weaponType)) {
      table.Warn("ship %d names weapon %d, which weapons.txt lacks; it never fires\n", definition.type,
                 weapon.weaponType);
    }
  }
}
}  // namespace

void LoadShipDefinitions(const std::string& fileName) {
  // The ships and the store are emptied before the definitions they were made from.
  DeleteAllShips();
  ClearShipStore();
  ShipDefinitions.clear();
  TableReader table(fileName);
  if (!table.IsLoaded()) return;
  const std::int32_t count = table.ReadCount("ship count", kMaxShipTypes);
  for (std::int32_t i = 0; i < count && !table.HasEnded(); ++i) {
    ShipDefinition definition;
    definition.type = table.ReadInt();
    ReadWeapons(table, definition);
    definition.life = table.ReadFloat();
    definition.speed = table.ReadFloat();
    definition.radius = table.ReadFloat();
    definition.contactDamage = table.ReadFloat();
    definition.explosionType = table.ReadInt();
    definition.corpseType = table.ReadInt();
    ReadEngines(table, definition);
    ReadCircles(table, definition);
    // Tested before the insert, so a ship cut off by the end of the file is dropped while those
    // before it stay.
    if (table.HasEnded()) {
      table.WarnEndedInside("ship", definition.type);
      break;
    }
    WarnUnknownWeapons(table, definition);
    // A type listed twice keeps its last definition.
    ShipDefinitions[definition.type] = std::move(definition);
  }
}

bool IsBossShipType(std::int32_t type) {
  return type == ship_type::kWarden || (type >= ship_type::kFirstStagedBoss && type <= ship_type::kLastStagedBoss);
}

bool IsRocketShipType(std::int32_t type) {
  return type == ship_type::kRocket || type == ship_type::kFastRocket || type == ship_type::kHeavyRocket;
}

bool IsPlayerAnimationShipType(std::int32_t type) {
  using namespace ship_type;
  // The range tests rely on each player's three animation types being consecutive: 3 to 5 and 47
  // to 49.
  return (type >= kPlayer1Respawn && type <= kPlayer1Transformation) ||
         (type >= kPlayer2Respawn && type <= kPlayer2Transformation);
}
