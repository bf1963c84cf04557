// The flames and muzzle flashes ("engine<id>_<frame>") and the weapons of "weapons.txt".
// Engines use ids below 50, muzzle flashes 50 and up, so the two never share a template.
#include "tools/datagen/world/WorldTables.h"

namespace datagen {
namespace {

constexpr FlameKind kFlames[] = {
    {0, 4, 0.05f, FlameLook::PlayerFlame},
    {1, 4, 0.05f, FlameLook::PlayerBigFlame},
    {2, 4, 0.04f, FlameLook::Afterburner},
    // The arrival and transformation ships' second engine: its frames make the animation's length.
    {3, 8, 0.06f, FlameLook::ArrivalFlash},
    {4, 10, 0.07f, FlameLook::Transformation},
    {5, 3, 0.05f, FlameLook::DroneFlame},
    {20, 3, 0.06f, FlameLook::EnemyFlame},
    {21, 4, 0.07f, FlameLook::EnemyBigFlame},
    {22, 6, 0.1f, FlameLook::OrganicGlow},
    {23, 4, 0.06f, FlameLook::BossFlame},
    // The rockets' first engine is the rocket itself, turned with its direction.
    {30, 3, 0.05f, FlameLook::HomingRocket},
    {31, 3, 0.05f, FlameLook::Rocket},
    {32, 3, 0.05f, FlameLook::BossMissile},
    {50, 3, 0.03f, FlameLook::PlayerMuzzle},
    {51, 3, 0.035f, FlameLook::PlayerHeavyMuzzle},
    {52, 3, 0.04f, FlameLook::EnemyMuzzle},
    {53, 4, 0.05f, FlameLook::LauncherMuzzle},
    {54, 3, 0.05f, FlameLook::OrganicMuzzle},
};

// Hit effects: 1 and 2 are the players' hits, 10 an enemy shot's.
const WeaponRecord kWeapons[] = {
    // Player 1.
    {0, 10, 0.16f, 720, 1, 50, {4, 0}, -1, 0, "laser", BulletLook::PlayerLaser},
    {1, 18, 0.24f, 760, 2, 51, {5, 0}, -1, 0, "laser2", BulletLook::PlayerHeavy},
    {2, 7, 0.28f, 640, 1, 50, {3, 0}, -1, 0, "laser", BulletLook::PlayerSide},
    // Drones (both players).
    {3, 6, 0.3f, 640, 1, 50, {3, 0}, -1, 0, "laser", BulletLook::DroneShot},
    {4, 9, 0.26f, 680, 2, 51, {3, 0}, -1, 0, "laser2", BulletLook::DroneShot},
    // Player 2: the same guns in player 2's colour.
    {5, 10, 0.16f, 720, 1, 50, {4, 0}, -1, 0, "laser", BulletLook::PlayerTwoLaser},
    {6, 18, 0.24f, 760, 2, 51, {5, 0}, -1, 0, "laser2", BulletLook::PlayerTwoHeavy},
    {7, 7, 0.28f, 640, 1, 50, {3, 0}, -1, 0, "laser", BulletLook::PlayerTwoSide},
    // Enemies.
    {20, 8, 1.5f, 250, 10, 52, {-4, 0}, -1, 0, "enemy_laser", BulletLook::EnemyPulse},
    {21, 5, 0.9f, 380, 10, 52, {-4, 0}, -1, 0, "enemy_laser", BulletLook::EnemyNeedle},
    {22, 14, 2.2f, 190, 10, 52, {-5, 0}, -1, 0, "enemy_laser", BulletLook::EnemyPlasma},
    {23, 0, 3.2f, 0, 10, 53, {-4, 0}, 21, 1, "enemy_rocket", BulletLook::None},
    {24, 0, 2.8f, 0, 10, 53, {-4, 0}, 35, 0, "enemy_rocket", BulletLook::None},
    {25, 7, 1.0f, 280, 10, 52, {-4, 0}, -1, 0, "enemy_laser", BulletLook::EnemySpread},
    {26, 0, 2.4f, 0, 10, 53, {-5, 0}, 38, 1, "enemy_rocket", BulletLook::None},
    {27, 6, 0.8f, 320, 10, 52, {-4, 0}, -1, 0, "enemy_laser", BulletLook::EnemyNeedle},
    {28, 9, 1.7f, 210, 10, 54, {-4, 0}, -1, 0, "enemy_laser", BulletLook::Spore},
    {29, 8, 0.6f, 300, 10, 52, {-5, 0}, -1, 0, "enemy_laser", BulletLook::EnemyPulse},
    // The flagship's heavy launcher: slower than the citadel's, as two flagships share the sky
    // of a two-player game and their rockets cannot be shot down.
    {30, 0, 4.0f, 0, 10, 53, {-5, 0}, 38, 1, "enemy_rocket", BulletLook::None},
};

}  // namespace

std::span<const FlameKind> FlameKinds() { return kFlames; }
const FlameKind* FindFlame(int id) { return FindRecord(FlameKinds(), &FlameKind::id, id); }
std::span<const WeaponRecord> Weapons() { return kWeapons; }

}  // namespace datagen
