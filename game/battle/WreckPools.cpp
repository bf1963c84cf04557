/*
 * Moves the pooled wrecks and coins between free, flying and held, one step per Update. Thrown
 * stacks go first, because they settle the centre and membership that the held wrecks then follow.
 * A flying wreck burns or falls, and may be caught by a beam, shot for a coin or, as a coin,
 * collected. The pools belong to the class, while ships, beams and stack totals are the world's
 * variables, reached through Seat.
 */
#include "game/battle/WreckPools.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/TextHelpers.h"
#include "engine/ui/NWindow.h"
#include "game/battle/ExplosionPools.h"
#include "game/battle/TemplateFrame.h"
#include "game/battle/TemplateNames.h"
#include "game/world/BattleSeam.h"
#include "game/world/Bullets.h"
#include "game/world/GameBusNames.h"
#include "game/world/NShip.h"
#include "game/world/ShipLists.h"
#include "game/world/TableReader.h"
#include "game/world/WorldRandom.h"
#include "game/world/WorldState.h"

namespace {
constexpr std::int32_t kLargestPool = 512;
constexpr std::int32_t kMostTypes = 256;
// Until then a new, shot or burst wreck can be neither caught nor shot.
constexpr float kSettleSeconds = 0.2f;

// One player's beam and stack of held wrecks.
struct BeamSeat {
  // References, so that a change made through a seat lands in the world's own variables.
  std::unique_ptr<CNShip>& ship;
  ShipList& drones;
  std::uint8_t& fireHeld;
  std::uint8_t& fireReleased;
  std::int32_t& held;
  float& weight;
  float& radius;
  Vector2& position;
  std::unique_ptr<CNSprite2D>& beam;
  std::int32_t heldState;  // kCorpseHeldByOne or kCorpseHeldByTwo
  bool isPlayerOne;        // help pages and the catch sound are player 1's
};

// Both seats are bound once, on the first call; any number but 1 means player 2.
BeamSeat& Seat(int player) {
  static BeamSeat one{Player1Ship,        Player1Drones,       Player1FireHeld,    Player1FireReleased,
                      Player1HeldCorpses, Player1StackWeight,  Player1StackRadius, Player1StackPosition,
                      Player1BeamSprite,  kCorpseHeldByOne,    true};
  static BeamSeat two{Player2Ship,        Player2Drones,       Player2FireHeld,    Player2FireReleased,
                      Player2HeldCorpses, Player2StackWeight,  Player2StackRadius, Player2StackPosition,
                      Player2BeamSprite,  kCorpseHeldByTwo,    false};
  return player == 1 ? one : two;
}

// Passes 0 where a thrown stack passes its weight, and takes a result above 0 as contact. A
// missing ship touches nothing.
bool Touches(CNShip* ship, const Corpse& corpse) {
  return ship != nullptr && HitShipInRadius(ship, Vector2{corpse.x, corpse.y}, corpse.radius, 0.0f) > 0.0f;
}

bool TouchesAny(const ShipList& ships, const Corpse& corpse) {
  return std::any_of(ships.begin(), ships.end(), [&](const auto& s) { return Touches(s.get(), corpse); });
}
}  // namespace

// The lower on the screen a wreck starts, the harder it is thrown up and to the left. At y 600
// with r 0 the velocity is (-300, -800), with r 1 it is (-300, -720); type 1 gets half of that.
Vector2 CorpseLaunchVelocity(const Corpse& corpse) {
  const float k = corpse.type == 1 ? 2.0f : 1.0f;
  const float r = RandomFraction(1.0f);
  return Vector2{-0.5f * corpse.y / k, -(1.0f - 0.1f * r) * (0.5f * corpse.y + 500.0f) / k};
}

bool IsWreckCorpseType(std::int32_t type) { return type == 3 || (type >= 6 && type <= 16) || type == 19; }

void WreckPools::Load(const std::string& file) {
  TableReader table(file);
  if (!table.IsLoaded()) return;
  const std::int32_t rows = table.ReadCount("wreck types", kMostTypes);
  for (std::int32_t row = 0; row < rows && !table.HasEnded(); ++row) {
    Corpse entry;
    entry.type = table.ReadInt();
    const std::string what = "wreck " + std::to_string(entry.type);
    entry.sprite.SetFrameCount(table.ReadFrameCount(what));
    entry.sprite.SetFrameTime(table.ReadFrameTime(what));
    entry.radius = table.ReadFloat();
    entry.hitsToCoin = table.ReadInt();
    entry.explosionType = table.ReadInt();
    entry.stackWeight = table.ReadFloat();
    const std::int32_t size = table.ReadCount("pool size", kLargestPool);
    // A row cut short by the end of the table is dropped whole, before its pool is touched.
    if (table.HasEnded()) {
      table.WarnEndedInside("wreck", entry.type);
      break;
    }
    // One unit beyond the lower bound in UpdateLooseCorpse: on a screen 600 high, 901 against 900.
    entry.y = static_cast<float>(Config.ScreenHeight) + 301.0f;
    std::vector<Corpse>& pool = CorpsePools[entry.type];
    // A second row of the same type enlarges its pool.
    pool.insert(pool.end(), static_cast<std::size_t>(size), entry);
  }
}

void WreckPools::Clear() {
  CorpsePools.clear();
  for (int player : {1, 2}) {
    Seat(player).held = 0;
    Seat(player).weight = 0.0f;
  }
}

// Reuses the first free entry. An unknown type or a pool with no free entry spawns nothing, so the
// pool size caps how many are out at once.
void WreckPools::Spawn(int type, const Vector2& position) {
  const auto found = CorpsePools.find(type);
  if (found == CorpsePools.end()) return;
  for (Corpse& corpse : found->second) {
    if (corpse.state != kCorpseFree) continue;
    corpse.sprite.angle = 0.0f;
    corpse.state = kCorpseFlying;
    corpse.timer = 0.0f;
    corpse.hitsTaken = 0;
    corpse.x = position.x;
    corpse.y = position.y;
    // The launch velocity depends on corpse.y, so the position must be set before this. Type 2
    // needs none, as its motion is worked out from its height each frame.
    corpse.velocity = type == 2 ? Vector2{} : CorpseLaunchVelocity(corpse);
    return;
  }
}

// Any state but kCorpseHeldByOne means player 2. The wrecks fly on with the velocity they had when
// caught, since holding them leaves it unchanged.
void WreckPools::ReleaseHeld(int state) {
  BeamSeat& seat = Seat(state == kCorpseHeldByOne ? 1 : 2);
  seat.held = 0;
  seat.weight = 0.0f;
  for (auto& [type, pool] : CorpsePools) {
    for (Corpse& corpse : pool) {
      if (corpse.state == seat.heldState) corpse.state = kCorpseFlying;
    }
  }
}

void WreckPools::Update(float dt) {
  // Tells the held wrecks that their stack ended in this very update; by then fireReleased is
  // already 0 and no longer shows it.
  bool ended[2] = {false, false};
  if (Player1FireReleased != 0) UpdateThrownStack(1, ended[0], dt);
  if (Config.TwoPlayers != 0 && Player2FireReleased != 0) UpdateThrownStack(2, ended[1], dt);
  for (auto& [type, pool] : CorpsePools) {
    for (Corpse& corpse : pool) {
      if (corpse.state == kCorpseHeldByOne || corpse.state == kCorpseHeldByTwo) {
        const int player = corpse.state == kCorpseHeldByOne ? 1 : 2;
        UpdateHeldCorpse(corpse, player, ended[player - 1], dt);
      } else {
        UpdateLooseCorpse(corpse, dt);
      }
    }
  }
}

void WreckPools::UpdateThrownStack(int player, bool& ended, float dt) {
  BeamSeat& seat = Seat(player);
  seat.position.x += 800.0f * dt;
  // The stack ends once it is wholly past the right edge: with width 800 and radius 50, at x 850.
  // Its wrecks are let go afterwards, in UpdateHeldCorpse.
  if (seat.position.x >= static_cast<float>(Config.ScreenWidth) + seat.radius) {
    seat.weight = 0.0f;
    if (seat.beam != nullptr) seat.beam->SetPosition(Vector2{-100.0f, 0.0f});
    seat.fireReleased = 0;
    seat.held = 0;
    ended = true;
  }
  for (const auto& enemy : EnemyShips) {
    if (HitShipInRadius(enemy.get(), seat.position, seat.radius, seat.weight) <= 0.0f) continue;
    // Every hit costs the stack one wreck.
    float radius = 0.0f;
    // The first held wreck found falls out, and the others give the new radius, the farthest reach
    // from the centre: orbit 40 with wreck radius 15 reaches 55. After the last wreck it is 0.
    bool dropped = false;
    for (auto& [type, pool] : CorpsePools) {
      for (Corpse& corpse : pool) {
        if (corpse.state != seat.heldState) continue;
        if (!dropped) {
          corpse.state = kCorpseFlying;
          seat.held = std::max(0, seat.held - 1);
          seat.weight -= corpse.stackWeight;
          dropped = true;
        } else {
          radius = std::max(radius, corpse.orbitRadius + corpse.radius);
        }
      }
    }
    seat.radius = radius;
  }
}

void WreckPools::UpdateHeldCorpse(Corpse& corpse, int player, bool ended, float dt) {
  BeamSeat& seat = Seat(player);
  const bool thrown = seat.fireReleased != 0;
  const float s = thrown ? 2.0f : 1.0f;
  // The stack follows the ship, 10 above it, until thrown. The test of ended matters because a
  // stack that has just ended no longer counts as thrown and would jump back to the ship.
  if (seat.ship != nullptr && !thrown && !ended) seat.position = Vector2{seat.ship->position.x, seat.ship->position.y - 10.0f};
  corpse.orbitAngle += 5.0f * dt * s * corpse.orbitSpeed;
  // A thrown stack pulses through its centre.
  const float p = thrown ? std::sin(5.0f * corpse.timer) : 1.0f;
  // Angle 0 is straight above the centre and a quarter turn is to its right; a negative p puts the
  // wreck on the opposite side.
  corpse.x = seat.position.x + p * corpse.orbitRadius * std::sin(corpse.orbitAngle);
  corpse.y = seat.position.y - p * corpse.orbitRadius * std::cos(corpse.orbitAngle);
  corpse.sprite.angle += s * 5.0f * dt * corpse.orbitSpeed;
  corpse.timer += dt;
  // No time is passed, so the animation does not advance while the wreck is held.
  ShowCorpse(corpse, 0.0f);
  // A stack still held falls apart when its ship is gone, but a thrown one flies on without it.
  if (ended || (!thrown && seat.ship == nullptr)) {
    corpse.state = kCorpseFlying;
    // The count may already be 0 from the end of the throw, hence the floor.
    seat.held = std::max(0, seat.held - 1);
  }
}

void WreckPools::UpdateLooseCorpse(Corpse& corpse, float dt) {
  // Free entries come through here every frame too and just stay hidden.
  if (corpse.y > static_cast<float>(Config.ScreenHeight) + 300.0f ||
      corpse.x > static_cast<float>(Config.ScreenWidth) + 300.0f || corpse.state != kCorpseFlying) {
    if (CNWindow* window = corpse.sprite.GetCurrentWindow()) window->SetVisible(false);
    corpse.state = kCorpseFree;
    return;
  }
  corpse.timer += dt;
  if (corpse.type == 2) {
    // Speeds grow with the height value: at y 300 it moves 150 right and 300 down per second.
    corpse.x += 0.5f * corpse.y * dt;
    corpse.y += (0.5f * corpse.y + 150.0f) * dt;
  } else if (IsWreckCorpseType(corpse.type)) {
    if (corpse.type == 16) {
      corpse.x += 300.0f * dt;
    } else {
      corpse.x += -0.5f * corpse.y * dt;
      corpse.y += (corpse.y / 3.0f + 100.0f) * dt;
    }
    // For burning wrecks the timer spaces the bursts, a little over 0.05 seconds apart. Each adds
    // 0.1 to the shake, up to 1, and lands at a random point in the square around the wreck:
    // radius 40 and fraction 0.75 give an offset of 20.
    if (corpse.timer > 0.05f) {
      ScreenShake = std::min(ScreenShake + 0.1f, 1.0f);
      const float r = corpse.radius;
      const float bx = RandomFraction(1.0f) * 2.0f * r - r;
      const float by = RandomFraction(1.0f) * 2.0f * r - r;
      Explosions.Spawn(corpse.explosionType, Vector2{corpse.x + bx, corpse.y + by});
      corpse.timer = 0.0f;
    }
  } else {
    // The first that succeeds stops the rest: player 1's beam, player 2's beam, then bullets.
    // Gravity is added only when none did.
    if (!CatchCorpse(corpse, 1) && !(Player2Ship != nullptr && CatchCorpse(corpse, 2)) && !ShootCorpse(corpse)) {
      corpse.velocity.y += (corpse.type == kCoinCorpseType ? 700.0f : 900.8f) * dt;
    }
    corpse.x += corpse.velocity.x * dt;
    corpse.y += corpse.velocity.y * dt;
    if (corpse.type == kCoinCorpseType) CollectCoin(corpse);
  }
  ShowCorpse(corpse, dt);
}

bool WreckPools::CatchCorpse(Corpse& corpse, int player) {
  BeamSeat& seat = Seat(player);
  // Touches is tested last and is false for a missing ship, so the code below can use the ship
  // pointer.
  if (seat.held >= MaxHeldCorpses || seat.fireHeld == 0 || seat.fireReleased != 0 || corpse.timer <= kSettleSeconds ||
      corpse.type == kCoinCorpseType || !Touches(seat.ship.get(), corpse)) {
    return false;
  }
  ++seat.held;
  seat.weight += corpse.stackWeight;
  if (seat.isPlayerOne) ShowHelpOnce(14);
  corpse.state = seat.heldState;
  const Vector2 d = seat.ship->position - Vector2{corpse.x, corpse.y};
  corpse.orbitRadius = Vec2Length(d);
  // A wreck 40 straight above the ship gives d (0, 40) and angle 0, which UpdateHeldCorpse again
  // draws above the centre.
  corpse.orbitAngle = SafeAcos(Vec2Normalize(d).y);
  seat.radius = std::max(seat.radius, corpse.radius + corpse.orbitRadius);
  // A pace of its own for each wreck keeps the stack from turning as one rigid ring.
  corpse.orbitSpeed = 1.0f + RandomFraction(1.0f);
  if (seat.isPlayerOne) CommandManager.Post(bus::kSoundChannel, "grav_hit", "", 1);
  return true;
}

// A hitsToCoin of -1 makes a wreck immune to bullets. Otherwise each hit yields a coin and
// launches the wreck anew, and the hit beyond hitsToCoin bursts it: with 2, the third. Resetting
// the timer makes it untouchable for the settle time again.
bool WreckPools::ShootCorpse(Corpse& corpse) {
  if (corpse.hitsToCoin == -1 || corpse.timer <= kSettleSeconds) return false;
  const Vector2 centre{corpse.x, corpse.y};
  if (CollideBulletList(PlayerBullets, centre, corpse.radius, nullptr, centre) <= 0.0f) return false;
  corpse.timer = 0.0f;
  corpse.velocity = CorpseLaunchVelocity(corpse);
  ++corpse.hitsTaken;
  // Spawn only reuses entries and never grows a pool, so corpse and the loops in Update stay
  // valid.
  Spawn(kCoinCorpseType, centre);
  if (corpse.hitsTaken > corpse.hitsToCoin) {
    Explosions.Spawn(corpse.explosionType, centre);
    corpse.y = 10000.0f;  // freed by the bounds test of the next update
  }
  ShowHelpOnce(5);
  CommandManager.Post(bus::kSoundChannel, "coin", "", 1);
  return true;
}

// Drones collect as well as ships. When both players touch a coin it counts once, as player 1's.
void WreckPools::CollectCoin(Corpse& corpse) {
  const bool byOne = TouchesAny(Player1Drones, corpse) || Touches(Player1Ship.get(), corpse);
  const bool byTwo = !byOne && Config.TwoPlayers != 0 && (TouchesAny(Player2Drones, corpse) || Touches(Player2Ship.get(), corpse));
  if (!byOne && !byTwo) return;
  Explosions.Spawn(corpse.explosionType, Vector2{corpse.x, corpse.y});
  corpse.y = 10000.0f;
  ++CollectedCoins;
  if (byOne) ShowHelpOnce(6);
}

// Reading empties the counter, so each coin is handed out once.
int WreckPools::TakeCollectedCoins() {
  const int coins = CollectedCoins;
  CollectedCoins = 0;
  return coins;
}

void WreckPools::ShowCorpse(Corpse& corpse, float dt) {
  corpse.sprite.Update(dt);
  Screen.EnsureSpriteWindow(corpse.sprite, kCorpseTemplate, corpse.type, TemplateFrame(corpse.sprite), 2);
  corpse.sprite.SetPosition(Vector2{corpse.x, corpse.y});
  // The window may have been hidden when this entry was last freed; it is null when the template
  // is missing.
  if (CNWindow* window = corpse.sprite.GetCurrentWindow()) window->SetVisible(true);
}
