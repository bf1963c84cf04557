// The weapon, ship and wave tables (the input cut in three at zero bytes), loaded as a level start
// loads them, then a few seconds of a world with a ship of every type and a wave of every kind.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "fuzz/FuzzFolder.h"
#include "game/world/Bullets.h"
#include "game/world/NEnemyWave.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/WaveTypes.h"
#include "game/world/WeaponTypes.h"
#include "game/world/WorldState.h"
#include "platform/random/Random.h"

namespace {
constexpr std::size_t kMostShips = 40;
constexpr std::size_t kMostWaves = 8;

std::string_view NextPart(std::string_view& rest) {
  // The zero byte at the cut belongs to neither part. Without one, find gives npos, so the part is
  // the whole remainder and rest ends empty: "a", zero, "b" gives "a", then "b", then an empty
  // third table.
  const std::size_t end = rest.find('\0');
  const std::string_view part = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return part;
}

void Write(const char* name, std::string_view text) {
  WriteFuzzFile(std::string("Data/") + name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  Write("weapons.txt", NextPart(rest));
  Write("ships.txt", NextPart(rest));
  Write("waves.txt", NextPart(rest));
  ResetWorldState();
  Config.TwoPlayers = 1;
  // The seed comes from the input's size alone, so a repeated input starts from the same random
  // state.
  platform::SeedRand(static_cast<std::uint32_t>(size));
  LoadWeaponTypes("weapons.txt");
  LoadShipDefinitions("ships.txt");
  LoadWaveTypes("waves.txt");

  std::vector<std::int32_t> types;
  for (const auto& [type, definition] : ShipDefinitions) {
    if (types.size() < kMostShips) types.push_back(type);
  }
  for (std::size_t i = 0; i < types.size(); ++i) {
    // The index varies the arguments: i % 4 of 0, 1, 2 and 3 passes 0, 1, 2 and 0 as the second
    // one, and only a remainder of 3 sets the first flag.
    CNShip* ship = CreateShip(types[i], static_cast<std::int32_t>(i % 4 == 1 ? 1 : i % 4 == 2 ? 2 : 0), i % 4 == 3, false);
    if (ship == nullptr) continue;
    ship->movementMode = static_cast<std::int32_t>(i % 19);
    ship->position = {300.0f + static_cast<float>(i) * 10.0f, 240.0f};
    ship->fire = true;
  }
  std::vector<CNEnemyWave> waves;
  for (const auto& [id, wave] : WaveTypes) {
    if (waves.size() == kMostWaves) break;
    waves.emplace_back(id);
    waves.back().count = 3;
    waves.back().interval = 0.2f;
    // The new wave is already counted, so size() starts at 1: with three types the waves take
    // types[1], types[2], types[0]. The empty test guards the modulo against a division by zero.
    waves.back().shipType = types.empty() ? 0 : types[waves.size() % types.size()];
  }
  for (int frame = 0; frame < 30; ++frame) {
    for (CNEnemyWave& wave : waves) wave.Update(0.1f);
    UpdateShips(0.1f);
    UpdateBullets(0.1f);
    CommandManager.Update();
  }
  // These lists are global, so ships and bullets left in them would carry over into the next
  // input.
  DeleteShipList(PendingShips);
  DeleteAllShips();
  ClearBulletList(PlayerBullets);
  ClearBulletList(EnemyBullets);
  ClearWaveTypes();
  return 0;
}
