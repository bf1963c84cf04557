#include "game/world/ShipLists.h"

#include <iterator>

#include "engine/core/Config.h"
#include "engine/core/Trace.h"
#include "game/world/BattleSeam.h"
#include "game/world/BulletIndex.h"
#include "game/world/Bullets.h"
#include "game/world/NShip.h"
#include "game/world/PlayerShips.h"
#include "game/world/RamTargets.h"
#include "game/world/ShipStore.h"
#include "game/world/ShipTypes.h"
#include "game/world/WorldState.h"

namespace {
constexpr float kLeftScreenX = -200.0f;  // ships past it are gone
constexpr float kBonusDropLimitX = 1024.0f;
constexpr float kOffScreenLife = -100.0f;

// The replacement of a destroyed stage, built in place of the old ship; null when none.
std::unique_ptr<CNShip> NextStage(const CNShip& ship) {
  const std::int32_t next = GetNextStageShipType(ship);
  if (next == -1) return nullptr;
  if (!ShipDefinitions.contains(next)) {
    TraceSink("ships.txt: stage %d of a multi-stage ship is not defined; the ship ends with stage %d\n", next, ship.type);
    return nullptr;
  }
  std::unique_ptr<CNShip> stage = MakeShip(next, false);
  stage->direction = ship.direction;
  stage->movementMode = ship.movementMode;
  stage->position = ship.position;
  stage->screenFraction = ship.screenFraction;
  return stage;
}

void ExplodeDeadShip(const CNShip& ship, bool noScore) {
  if (!ship.player) ShowHelpOnce(0);
  Battle().SpawnBoom(ship.explosionType, ship.position);
  Battle().SpawnCorpse(ship.corpseType, ship.position);
  if (noScore) return;
  // The fraction is cut off: a maxLife of 12.6 scores 50.
  Battle().SetScore(Score + static_cast<std::int32_t>(4.0f * ship.maxLife));
  if (!ship.launched && ship.position.x < kBonusDropLimitX) Battle().DropBonus(ship.position);
}
}  // namespace

CNShip* CreateShip(std::int32_t type, std::int32_t owner, bool drone, bool pending) {
  if (!ShipDefinitions.contains(type)) {
    TraceSink("ships.txt defines no ship of type %d; none is made\n", type);
    return nullptr;
  }
  // A player's ship leaves before the next is made, so that a ship of the same type renews it.
  if ((owner == 1 || owner == 2) && !drone) RetireShip(owner == 1 ? Player1Ship : Player2Ship);
  std::unique_ptr<CNShip> ship = MakeShip(type, owner != 0);
  CNShip* made = ship.get();
  if (owner == 1 || owner == 2) {
    ShipList& drones = owner == 1 ? Player1Drones : Player2Drones;
    if (drone) {
      if (drones.size() >= kMaxDrones) {
        RetireShip(ship);
        return nullptr;
      }
      drones.push_back(std::move(ship));
    } else {
      (owner == 1 ? Player1Ship : Player2Ship) = std::move(ship);
    }
    return made;
  }
  (pending ? PendingShips : EnemyShips).push_back(std::move(ship));
  return made;
}

void UpdateShipList(ShipList& list, bool noScore, float dt) {
  // Erased entries close up in one pass; the walk sees the ships in the order erasing would leave.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    CNShip* ship = list[i].get();
    if (!ship->dead) {
      ship->Update(dt);
      if (ship->position.x < kLeftScreenX) ship->life = kOffScreenLife;
      if (ship->shieldKind != kNoShield) ship->shieldSprite.Update(dt);
      list[kept++] = std::move(list[i]);
      continue;
    }
    if (ship->position.x > kLeftScreenX) ExplodeDeadShip(*ship, noScore);
    std::unique_ptr<CNShip> stage = NextStage(*ship);
    RetireShip(list[i]);
    if (stage != nullptr) list[kept++] = std::move(stage);
  }
  list.resize(kept);
}

void FlushPendingShips() {
  EnemyShips.insert(EnemyShips.end(), std::make_move_iterator(PendingShips.begin()),
                    std::make_move_iterator(PendingShips.end()));
  // The moved entries are now null pointers and must not stay in the list.
  PendingShips.clear();
}

std::int32_t GetNextStageShipType(const CNShip& ship) {
  for (const ship_type::Stages& stages : ship_type::kMultiStageShips) {
    if (ship.type >= stages.first && ship.type < stages.last) return ship.type + 1;
  }
  return -1;
}

void DeleteShipList(ShipList& list) { list.clear(); }

void DeleteAllShips() {
  DeleteShipList(EnemyShips);
  DeleteShipList(Player1Drones);
  Player1Ship.reset();
  DeleteShipList(Player2Drones);
  Player2Ship.reset();
}

void UpdateShips(float dt) {
  // The enemies fire only into EnemyBullets and the players only into PlayerBullets, so each list
  // the ships test keeps its bullets while it is tested.
  IndexOfBulletList(PlayerBullets)->Build(PlayerBullets);
  // The snapshot has to be cleared before the players move, as its positions are copies.
  // EnemyBullets is indexed later than PlayerBullets because the enemies add to it during their
  // own update.
  BuildRamTargets();
  UpdateShipList(EnemyShips, false, dt);
  ClearRamTargets();
  FlushPendingShips();
  IndexOfBulletList(EnemyBullets)->Build(EnemyBullets);
  UpdatePlayerShips(Player1Seat(), dt);
  if (Config.TwoPlayers != 0) UpdatePlayerShips(Player2Seat(), dt);
  ClearBulletIndexes();
}
