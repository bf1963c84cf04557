// The enemies' pictures in "battle.tga" as a player meets them: every kind the levels send has an
// outline of its own, and every enemy's hit circle lies on what is drawn of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/NInterface.h"
#include "engine/ui/NWindow.h"
#include "tests/data/TablesFixture.h"
#include "tests/data/PictureOutline.h"
#include "tests/data/TemplatePicture.h"
#include "tests/data/TgaImage.h"

namespace {

class DataEnemyLooks : public datalint::TablesFixture {
 protected:
  void SetUp() override {
    TablesFixture::SetUp();
    texture_ = datalint::ReadTga(GameFolder() / "Data/Textures/battle.tga");
    ASSERT_GT(texture_.width, 0);
    layout_ = datalint::LoadLayout(datalint::kScreens[0], "ships.int");
  }
  CNWindow& PictureOf(int type) {
    CNWindow* window = layout_->FindWindow("ship" + std::to_string(type));
    EXPECT_NE(window, nullptr) << "ship " << type;
    return window ? *window : *layout_->GetWindows().front();
  }

  datalint::Tga texture_;
  std::unique_ptr<CNInterface> layout_;
};

// Kinds a player mistakes for one another (fighters that differ only in size and prongs, a scout
// and its stretched twin, heavies that are one wedge at three sizes) score 0.36 to 0.70 here;
// kinds told apart at a glance (a forward-swept wing from a delta, a spiked ball from a
// jellyfish) 0.78 and more.
constexpr float kLeastOutlineDifference = 0.75f;

TEST_F(DataEnemyLooks, EveryKindTheLevelsSendHasAnOutlineOfItsOwn) {
  std::set<int> kinds;
  for (const auto& [number, level] : tables_.levels) {
    for (const datalint::WaveEvent& e : level.events) {
      if (!datalint::IsBoss(e.ship)) kinds.insert(e.ship);
    }
  }
  EXPECT_GE(kinds.size(), 15u);
  std::vector<std::pair<int, std::vector<bool>>> bands;
  for (int type : kinds) bands.emplace_back(type, datalint::OutlineBand(PictureOf(type), texture_));
  for (std::size_t a = 0; a < bands.size(); ++a) {
    for (std::size_t b = a + 1; b < bands.size(); ++b) {
      EXPECT_GE(datalint::OutlineDifference(bands[a].second, bands[b].second), kLeastOutlineDifference)
          << "ships " << bands[a].first << " and " << bands[b].first << " look alike";
    }
  }
}

// A shot that meets the hull hits, and one that misses it misses: most of an enemy's hull lies in
// its hit circle about the picture's centre, and most of that circle is hull.
TEST_F(DataEnemyLooks, EveryEnemysHitCircleLiesOnItsHull) {
  std::set<int> rockets;
  for (const auto& [id, weapon] : tables_.weapons) {
    if (weapon.launched != -1) rockets.insert(weapon.launched);
  }
  int enemies = 0;
  for (const auto& [type, ship] : tables_.ships) {
    if (datalint::IsPlayerSide(type) || datalint::IsBoss(type) || rockets.count(type)) continue;
    ++enemies;
    CNWindow& window = PictureOf(type);
    const ScreenVertex& topLeft = window.GetVertices()[0];
    const float cx = topLeft.u * float(texture_.width) + window.GetWidth() / 2.0f;
    const float cy = topLeft.v * float(texture_.height) + window.GetHeight() / 2.0f;
    int hull = 0, both = 0;
    datalint::ForEachTexelOf(window, texture_, [&](int x, int y) {
      if (!datalint::Covered(texture_, x, y)) return;
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      ++hull;
      both += dx * dx + dy * dy <= ship.radius * ship.radius;
    });
    const float circle = std::numbers::pi_v<float> * ship.radius * ship.radius;
    ASSERT_GT(hull, 0) << "ship " << type;
    EXPECT_GE(float(both) / float(hull), 0.65f) << "ship " << type << ": its hull reaches far out of its hit circle";
    EXPECT_GE(float(both) / circle, 0.4f) << "ship " << type << ": its hit circle is mostly empty space";
  }
  EXPECT_GE(enemies, 15);
}

}  // namespace
