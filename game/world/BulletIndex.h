#pragma once
// A grid over one bullet list, so that a ship tests only the bullets near it. The ship update
// builds one for each bullet list while the list's positions stand still, and the collision test
// uses it while it still covers the list; the bullets come out in list order, so the hits, their
// explosions and the damage sums are those of a walk over the whole list.
#include <cstdint>
#include <vector>

#include "game/world/Bullets.h"
#include "platform/math/Vector.h"

class BulletIndex {
 public:
  // Indexes the list as it stands; it covers the list until the list changes size or Clear.
  void Build(const std::vector<Bullet>& list);
  void Clear();
  // Room for a list of that many bullets, so that building and querying it allocate nothing.
  void Reserve(std::size_t bullets);
  bool Covers(const std::vector<Bullet>& list) const { return list_ == &list && size_ == list.size(); }
  // The positions of the bullets whose position or previous position may lie within radius of the
  // centre, ascending and each once.
  void Query(const Vector2& centre, float radius, std::vector<std::uint32_t>& out) const;

 private:
  struct CellRange {
    int x0, y0, x1, y1;
  };
  CellRange CellsOf(float minX, float minY, float maxX, float maxY) const;

  const std::vector<Bullet>* list_ = nullptr;
  std::size_t size_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  float originX_ = 0.0f;
  float originY_ = 0.0f;
  std::vector<std::uint32_t> cellStart_;  // per cell, where its entries begin; one more at the end
  std::vector<std::uint32_t> entries_;    // bullet positions by cell
  std::vector<std::uint32_t> spanning_;   // bullets too long for a few cells: always candidates
  std::vector<std::uint32_t> next_;       // the next free entry per cell while building
  std::vector<CellRange> ranges_;         // the cells of each bullet while building
};

// The index of PlayerBullets or EnemyBullets, or null for another list.
BulletIndex* IndexOfBulletList(const std::vector<Bullet>& list);
// Room in the indexes of PlayerBullets and EnemyBullets for lists of those sizes.
void ReserveBulletIndexes(std::size_t playerBullets, std::size_t enemyBullets);
// Both indexes stop covering their lists.
void ClearBulletIndexes();
