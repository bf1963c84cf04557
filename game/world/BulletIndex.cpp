/*
 * Sorts bullets into a grid of square cells by the box around their last move, so that a query
 * reads only the cells around a circle. Build counts the entries of each cell, turns the counts
 * into offsets and fills one flat array; Query collects from it, adds the spanning bullets and
 * removes repeats. The entries are positions in the list, not copies, so they mean something only
 * while the list keeps its order.
 */
#include "game/world/BulletIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Config.h"
#include "game/world/Bullets.h"

namespace {
constexpr float kCellSize = 64.0f;
constexpr float kBorder = 128.0f;  // beyond the screen; farther bullets share the edge cells
constexpr int kMaxSpan = 4;        // cells a bullet's path may cross in each direction

BulletIndex playerIndex;
BulletIndex enemyIndex;

int CellOf(float value, float origin, int cells) {
  const float cell = std::floor((value - origin) * (1.0f / kCellSize));
  // The negated test also catches NaN, and both limits are checked as floats because casting NaN
  // or a huge value to int is undefined. With origin -128, the value 100 gives 228 / 64 = 3.56,
  // cell 3.
  if (!(cell >= 0.0f)) return 0;  // also NaN
  return cell >= static_cast<float>(cells - 1) ? cells - 1 : static_cast<int>(cell);
}
}  // namespace

BulletIndex::CellRange BulletIndex::CellsOf(float minX, float minY, float maxX, float maxY) const {
  return {CellOf(minX, originX_, columns_), CellOf(minY, originY_, rows_), CellOf(maxX, originX_, columns_),
          CellOf(maxY, originY_, rows_)};
}

void BulletIndex::Build(const std::vector<Bullet>& list) {
  originX_ = -kBorder;
  originY_ = -kBorder;
  // A screen 800 wide gives (800 + 256) / 64 = 16.5, rounded up to 17 columns.
  columns_ = static_cast<int>(std::ceil((static_cast<float>(Config.ScreenWidth) + 2.0f * kBorder) / kCellSize));
  rows_ = static_cast<int>(std::ceil((static_cast<float>(Config.ScreenHeight) + 2.0f * kBorder) / kCellSize));
  const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  cellStart_.assign(cells + 1, 0);
  spanning_.clear();
  // Count per cell, then place: each cell's entries stay in list order.
  ranges_.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Bullet& b = list[i];
    CellRange& r = ranges_[i];
    r = CellsOf(std::min(b.position.x, b.previousPosition.x), std::min(b.position.y, b.previousPosition.y),
                std::max(b.position.x, b.previousPosition.x), std::max(b.position.y, b.previousPosition.y));
    if (b.dead) {
      // An end before the start makes the x loops of both passes run zero times.
      r.x1 = r.x0 - 1;  // in no cell
    } else if (r.x1 - r.x0 >= kMaxSpan || r.y1 - r.y0 >= kMaxSpan) {
      spanning_.push_back(static_cast<std::uint32_t>(i));
      r.x1 = r.x0 - 1;
    }
    for (int y = r.y0; y <= r.y1; ++y) {
      // Counted one slot ahead, so that the running sum leaves each cell's start in its own slot:
      // counts 2, 0, 3 become 0, 2, 2, 5.
      for (int x = r.x0; x <= r.x1; ++x) ++cellStart_[static_cast<std::size_t>(y * columns_ + x) + 1];
    }
  }
  for (std::size_t cell = 0; cell < cells; ++cell) cellStart_[cell + 1] += cellStart_[cell];
  entries_.resize(cellStart_[cells]);
  // Placing advances these copies; cellStart_ must stay as it is for Query.
  next_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const CellRange& r = ranges_[i];
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int x = r.x0; x <= r.x1; ++x) {
        entries_[next_[static_cast<std::size_t>(y * columns_ + x)]++] = static_cast<std::uint32_t>(i);
      }
    }
  }
  list_ = &list;
  // Covers compares only the list's address and this size, so bullets that move without a change
  // in number need a new Build.
  size_ = list.size();
}

void BulletIndex::Clear() { list_ = nullptr; }

void BulletIndex::Reserve(std::size_t bullets) {
  // A bullet outside the spanning list lies in up to kMaxSpan cells each way.
  entries_.reserve(bullets * kMaxSpan * kMaxSpan);
  spanning_.reserve(bullets);
  ranges_.reserve(bullets);
}

void BulletIndex::Query(const Vector2& centre, float radius, std::vector<std::uint32_t>& out) const {
  out.clear();
  // Never more than every entry and spanning bullet; room for that as far as the index has room.
  out.reserve(entries_.capacity() + spanning_.capacity());
  // A negative radius would swap the box's corners and leave the loops empty.
  const float reach = std::fabs(radius);
  const CellRange r = CellsOf(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach);
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      const auto cell = static_cast<std::size_t>(y * columns_ + x);
      out.insert(out.end(), entries_.begin() + cellStart_[cell], entries_.begin() + cellStart_[cell + 1]);
    }
  }
  out.insert(out.end(), spanning_.begin(), spanning_.end());
  // A bullet lying in several cells comes up once for each. Sorting brings the repeats together,
  // which unique needs, and restores list order.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

BulletIndex* IndexOfBulletList(const std::vector<Bullet>& list) {
  // Matched by address, so a copy of the list has no index.
  if (&list == &PlayerBullets) return &playerIndex;
  if (&list == &EnemyBullets) return &enemyIndex;
  return nullptr;
}

void ReserveBulletIndexes(std::size_t playerBullets, std::size_t enemyBullets) {
  playerIndex.Reserve(playerBullets);
  enemyIndex.Reserve(enemyBullets);
}

void ClearBulletIndexes() {
  playerIndex.Clear();
  enemyIndex.Clear();
}
