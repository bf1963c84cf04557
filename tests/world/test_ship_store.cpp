// Ships out of play wait in the store: a ship taken from it is what a new ship of its type would
// be, takes the random numbers a new one takes, and costs no allocation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/NWindow.h"
#include "game/world/NWeapon.h"
#include "game/world/ShipStore.h"
#include "tests/world/WorldFixture.h"
#include "tools/harness/AllocationCounter.h"

namespace {

constexpr std::int32_t kType = 1;
constexpr std::int32_t kGun = 5;

// Gives the ship type a gun, two engines and a hit circle, so that a part left over from a ship's
// earlier life shows up in the comparison with a new one.
class ShipStoreTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    WeaponType gun;
    gun.firePeriod = 0.25f;
    gun.muzzleType = 2;
    gun.muzzleFrameCount = 3;
    // Too long for the buffer inside a short std::string, so copying it into a string without
    // enough capacity would allocate and spoil the count of zero below.
    gun.sound = "a_sound_name_longer_than_a_short_string";
    WeaponTypes[kGun] = gun;
    ShipDefinition& definition = DefineShip(kType);
    definition.weapons.push_back({kGun, Vector2{4, 0}, Vector2{-1, 0}});
    // The two engines differ in height and in number of pictures (4 and 5), so mixing them up
    // would be noticed.
    definition.engines.push_back({7, Vector2{-10, 0}, 0.05f, 4});
    definition.engines.push_back({7, Vector2{-10, 5}, 0.05f, 5});
    definition.circles.push_back({Vector2{1, 2}, 3.0f});
    battle.AddTemplate("ship1", 10, 10);
  }

  // A ship of the type that has been in play: moved, hit, shielded, firing and drawn.
  static std::unique_ptr<CNShip> PlayedShip(bool player) {
    std::unique_ptr<CNShip> ship = MakeShip(kType, player);
    ship->position = Vector2{300, 200};
    ship->life = 1.0f;
    ship->dead = true;
    ship->fire = true;
    ship->movementMode = 3;
    ship->launched = true;
    ship->SetShield(2, 4.0f);
    ship->SetBlink(1.0f);
    ship->SetOrbit(true, 30.0f, 1.0f);
    ship->weapons[0].weapon->SetFiring(true);
    ship->weapons[0].weapon->Update(1.0f);
    for (EffectSprite& engine : ship->engines) engine.sprite.Update(0.3f);
    ship->circles.clear();
    return ship;
  }
};

TEST_F(ShipStoreTest, ARenewedShipIsANewShipOfItsTypeAndDrawsTheSameRandomNumbers) {
  for (const bool player : {false, true}) {
    SCOPED_TRACE(player ? "a player's ship" : "an enemy");
    std::unique_ptr<CNShip> played = PlayedShip(player);
    battle.EnsureSpriteWindow(*played, "ship%d", kType, 0, 1);
    const std::size_t windows = battle.screen.GetWindows().size();
    // Just the address is kept, for comparing: RetireShip takes the ship over and leaves the
    // caller's pointer null.
    const CNShip* kept = played.get();
    RetireShip(played);
    EXPECT_EQ(played, nullptr);
    EXPECT_EQ(battle.screen.GetWindows().size(), windows - 1) << "the retired ship's window went back";

    platform::SeedRand(42);
    // Built directly and not through MakeShip, which would take the waiting ship and leave none to
    // compare with.
    const CNShip fresh(kType, player);
    const int nextAfterFresh = platform::Rand();
    platform::SeedRand(42);
    const std::unique_ptr<CNShip> renewed = MakeShip(kType, player);
    // Both ships start from seed 42. If the next number after each is the same, the renewed ship
    // drew as many numbers as the new one, and reusing ships does not shift the random sequence of
    // the game.
    EXPECT_EQ(platform::Rand(), nextAfterFresh);
    // This must hold before the rest means anything: a ship made from scratch would pass the
    // checks below without any renewal.
    ASSERT_EQ(renewed.get(), kept) << "the waiting ship is taken";

    EXPECT_EQ(renewed->life, fresh.life);
    EXPECT_EQ(renewed->position.x, fresh.position.x);
    EXPECT_EQ(renewed->direction.x, fresh.direction.x);
    EXPECT_EQ(renewed->player, player);
    EXPECT_FALSE(renewed->dead);
    EXPECT_FALSE(renewed->fire);
    EXPECT_FALSE(renewed->launched);
    EXPECT_FALSE(renewed->orbiting);
    EXPECT_FALSE(renewed->blinkOn);
    EXPECT_EQ(renewed->blinkTime, 0.0f);
    EXPECT_EQ(renewed->shieldKind, kNoShield);
    EXPECT_EQ(renewed->movementMode, fresh.movementMode);
    EXPECT_EQ(renewed->GetCurrentWindow(), nullptr);
    EXPECT_EQ(renewed->circles.size(), 1u);
    EXPECT_EQ(renewed->shieldSprite.frameSlots.size(), fresh.shieldSprite.frameSlots.size());
    EXPECT_EQ(renewed->shieldSprite.frame, fresh.shieldSprite.frame);
    ASSERT_EQ(renewed->engines.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(renewed->engines[i].sprite.frame, fresh.engines[i].sprite.frame);
      EXPECT_EQ(renewed->engines[i].sprite.timer, 0.0f);
      EXPECT_EQ(renewed->engines[i].y, fresh.engines[i].y);
    }
    const CNWeapon& gun = *renewed->weapons[0].weapon;
    EXPECT_EQ(gun.timer, 0.0f);
    EXPECT_FALSE(gun.firing);
    EXPECT_EQ(gun.playerOwned, player);
    EXPECT_EQ(gun.sound, fresh.weapons[0].weapon->sound);
    EXPECT_FALSE(gun.muzzle.sprite.playing);
    EXPECT_EQ(gun.muzzle.sprite.frame, 0);
  }
}

// The reserve is filled between seeding and drawing, and the next number is still the first of
// seed 9. The three ships are then taken, returned and taken again, so both directions are covered
// by the count.
TEST_F(ShipStoreTest, ReservedShipsLeaveTheRandomSequenceAndAreTakenWithoutAllocating) {
  platform::SeedRand(9);
  const int first = platform::Rand();
  platform::SeedRand(9);
  ReserveShips(kType, false, 3);
  EXPECT_EQ(platform::Rand(), first);

  std::unique_ptr<CNShip> ships[3];
  allocations::StartCounting(allocations::Threads::Calling);
  for (auto& ship : ships) ship = MakeShip(kType, false);
  for (auto& ship : ships) RetireShip(ship);
  for (auto& ship : ships) ship = MakeShip(kType, false);
  // The count ends before the first EXPECT and before the extra ship, as both may allocate. At
  // that point all three reserved ships are held by the array, so the next MakeShip finds none
  // waiting.
  const std::size_t allocated = allocations::StopCounting();
  EXPECT_EQ(allocated, 0u);
  // Past the reserve, a new ship is made.
  EXPECT_NE(MakeShip(kType, false), nullptr);
}

}  // namespace
