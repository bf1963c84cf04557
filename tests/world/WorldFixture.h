#pragma once
// The world's tests start from the initial world state, the built-in settings, a seeded generator,
// empty tables and lists and a recording battle screen; whatever a test leaves is deleted after it.
#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "game/world/Bullets.h"
#include "game/world/NShip.h"
#include "game/world/ShipDefinitions.h"
#include "game/world/ShipLists.h"
#include "game/world/WaveTypes.h"
#include "game/world/WeaponTypes.h"
#include "game/world/WorldState.h"
#include "platform/random/Random.h"
#include "tests/support/FakeBattle.h"
#include "tests/support/FreshWorld.h"

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    platform::SeedRand(1);
  }
  void TearDown() override { ResetWorld(); }

  // A ship type of the given values, without weapons, engines or circles.
  static ShipDefinition& DefineShip(std::int32_t type, float life = 10.0f, float speed = 100.0f, float radius = 10.0f,
                                    float contactDamage = 5.0f) {
    ShipDefinition& definition = ShipDefinitions[type];
    definition = ShipDefinition{};
    definition.type = type;
    definition.life = life;
    definition.speed = speed;
    definition.radius = radius;
    definition.contactDamage = contactDamage;
    return definition;
  }

  static CNShip* Enemy(std::int32_t type, Vector2 position) {
    CNShip* ship = CreateShip(type, 0, false, false);
    ship->position = position;
    return ship;
  }

  static Bullet& AddBullet(std::vector<Bullet>& list, Vector2 position, float damage = 1.0f, int hitEffect = 7) {
    Bullet bullet;
    bullet.position = bullet.previousPosition = position;
    bullet.damage = damage;
    bullet.hitEffect = hitEffect;
    bullet.sprite = NewBulletSprite();
    list.push_back(bullet);
    return list.back();
  }

  FakeBattle battle;
};
