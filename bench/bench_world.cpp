// The game world: one frame of a crowded level (500 enemies, 100 drones, about 2,000 bullets),
// and loading the level's tables and paths.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "game/world/Bullets.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/WaveTypes.h"
#include "game/world/WeaponTypes.h"
#include "game/world/WorldState.h"
#include "platform/random/Random.h"
#include "tests/support/FreshWorld.h"
#include "tools/harness/AllocationCounter.h"

namespace {

// Times two costs of the game world: stepping a crowded level and loading its tables. CrowdedFrame
// has BuildCrowd fill the global ship, weapon and drone tables, runs StepWorld for a while
// unmeasured, then times StepWorld alone. LoadLevelTables fills the same kind of global tables
// from files found through the current directory. Because this state outlives a benchmark
// function, both end with a clean-up step.
constexpr int kEnemies = 500;
constexpr int kDrones = 100;
constexpr float kFrame = 1.0f / 60.0f;

void DefineCrowd() {
  WeaponType enemyGun;
  // With one shot per period the two groups weigh the same: 500 enemies at 0.4 s and 100 drones at
  // 0.08 s each come to 1,250 shots a second.
  enemyGun.firePeriod = 0.4f;
  enemyGun.bulletSpeed = 600.0f;
  enemyGun.damage = 1.0f;
  enemyGun.sound = "enemy_laser";
  WeaponTypes[1] = enemyGun;
  WeaponType droneGun = enemyGun;
  droneGun.firePeriod = 0.08f;
  droneGun.sound = "laser";
  WeaponTypes[2] = droneGun;

  ShipDefinition& enemy = ShipDefinitions[1];
  enemy.type = 1;
  enemy.life = 1e9f;  // hit all the time, never destroyed
  enemy.speed = 80.0f;
  enemy.radius = 14.0f;
  enemy.contactDamage = 1.0f;
  enemy.weapons.push_back({1, {-10, 0}, {-1, 0}});
  enemy.engines.push_back({0, {12, 0}, 0.05f, 4});
  ShipDefinition& drone = ShipDefinitions[14];
  // The copy brings the enemy's life, contact damage and engines along; the weapon list is
  // replaced below, so the drone does not keep the enemy's gun.
  drone = enemy;
  drone.type = 14;
  drone.speed = 1.5f;
  drone.radius = 8.0f;
  drone.weapons = {{2, {8, 0}, {1, 0}}};
  ShipDefinitions[0] = drone;
  ShipDefinitions[0].type = 0;
}

// The drones orbit their players in rings spread over the left half of the screen.
void BuildCrowd() {
  // A fixed seed repeats the same random sequence each time the benchmark library calls
  // CrowdedFrame, which keeps its runs comparable.
  platform::SeedRand(11);
  Config.ScreenWidth = 1024;
  Config.ScreenHeight = 768;
  Config.TwoPlayers = 1;
  DefineCrowd();
  for (int i = 0; i < kEnemies; ++i) {
    CNShip* ship = CreateShip(1, 0, false, false);
    ship->movementMode = 17;
    ship->screenFraction = 0.45f;
    // Scatters the ships without random numbers: x stays within 480 to 999 and y within 20 to 747.
    // Ship 20 gets 740 % 520 = 220, so its x is 700.
    ship->position = {480.0f + static_cast<float>((i * 37) % 520), 20.0f + static_cast<float>((i * 53) % 728)};
    // The added 0.5 keeps y off zero (it runs from -1.5 to 2.5), so the vector to normalise never
    // has zero length, even when x is 0.
    ship->direction = Vec2Normalize({static_cast<float>(i % 7) - 3.0f, static_cast<float>(i % 5) - 2.0f + 0.5f});
  }
  // Both players come before the drones, because the loop below reads Player1Ship and Player2Ship
  // for the orbit centres.
  CreateShip(0, 1, false, false)->position = {200, 250};
  CreateShip(0, 2, false, false)->position = {200, 520};
  for (int i = 0; i < kDrones; ++i) {
    auto drone = std::make_unique<CNShip>(14, true);
    // Halving i gives both players the same rings, from 30 to 174 in steps of 6: drones 52 and 53
    // both get 26 % 25 = 1, a radius of 36.
    drone->SetOrbit(true, 30.0f + static_cast<float>(i / 2 % 25) * 6.0f, static_cast<float>(i) * 0.7f);
    drone->orbitCentre = i % 2 == 0 ? Player1Ship->position : Player2Ship->position;
    drone->fire = true;
    (i % 2 == 0 ? Player1Drones : Player2Drones).push_back(std::move(drone));
  }
}

void StepWorld() {
  UpdateShips(kFrame);
  UpdateBullets(kFrame);
  CommandManager.Update();
}

// Goal: under 0.3 ms of CPU per frame, and no allocation once the level runs.
void CrowdedFrame(benchmark::State& state) {
  BuildCrowd();
  // Ten simulated seconds let the bullet count settle and the containers grow before allocations
  // are counted.
  for (int frame = 0; frame < 600; ++frame) StepWorld();
  std::size_t bullets = 0;
  std::size_t frames = 0;
  allocations::StartCounting();
  for (auto _ : state) {
    StepWorld();
    bullets += PlayerBullets.size() + EnemyBullets.size();
    ++frames;
  }
  // Counting stops before the counters are written, so their own allocations stay out of the
  // figure.
  const std::size_t allocated = allocations::StopCounting();
  state.counters["bullets"] = static_cast<double>(bullets) / static_cast<double>(frames);
  state.counters["allocations_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
  ResetWorld();
}
BENCHMARK(CrowdedFrame)->Unit(benchmark::kMillisecond);

// Goal: under 5 ms for the three tables and the waves' paths of the generated data set.
void LoadLevelTables(benchmark::State& state) {
  const std::filesystem::path previous = std::filesystem::current_path();
  // The loaders get bare file names, so the directory is switched for the run and put back at the
  // end.
  std::filesystem::current_path(SKYVARRE_GAME_DATA_DIR);
  for (auto _ : state) {
    LoadWeaponTypes("weapons.txt");
    LoadShipDefinitions("ships.txt");
    LoadWaveTypes("waves.txt");
    benchmark::DoNotOptimize(WaveSplines.size());
  }
  // Read before the tables are cleared, or the count would be 0.
  state.counters["ship_types"] = static_cast<double>(ShipDefinitions.size());
  state.counters["splines"] = static_cast<double>(WaveSplines.size());
  ClearWaveTypes();
  ShipDefinitions.clear();
  WeaponTypes.clear();
  std::filesystem::current_path(previous);
}
BENCHMARK(LoadLevelTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
