// The bosses as the player meets them: each level with a boss brings a ship type no other level's
// boss is, drawn with an outline of its own, and the display names it over the boss bar with a
// caption of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/NInterface.h"
#include "engine/ui/NWindow.h"
#include "game/battle/BattleDisplay.h"
#include "game/world/Bullets.h"
#include "tests/data/PictureOutline.h"
#include "tests/data/TablesFixture.h"
#include "tests/data/TgaImage.h"
#include "tests/data/TemplatePicture.h"

namespace {
constexpr float kLeastOutlineDifference = 0.6f;
using datalint::ForEachTexelOf;
using datalint::Tga;

class DataBosses : public datalint::TablesFixture {
 protected:
  // The boss type each level brings, by level; a level with two bosses fails here.
  static std::map<int, int> BossOfEachLevel() {
    std::map<int, int> bosses;
    for (const auto& [number, level] : tables_.levels) {
      for (const datalint::WaveEvent& e : level.events) {
        if (!datalint::IsBoss(e.ship)) continue;
        const auto [at, added] = bosses.emplace(number, e.ship);
        EXPECT_TRUE(added || at->second == e.ship) << "level " << number << " brings two bosses";
      }
    }
    return bosses;
  }
};

// The texels of a window's picture, row by row, each as its four bytes.
using Texels = std::vector<std::uint32_t>;
Texels TexelsOf(CNWindow& window, const Tga& texture) {
  Texels texels;
  ForEachTexelOf(window, texture, [&](int x, int y) {
    texels.push_back(texture.Blue(x, y) | texture.Green(x, y) << 8 | texture.Red(x, y) << 16 |
                     static_cast<std::uint32_t>(texture.Alpha(x, y)) << 24);
  });
  return texels;
}

// The display's captions of bosses that are shown.
std::vector<std::string> ShownCaptions(const CNInterface& hud) {
  std::vector<std::string> shown;
  for (const auto& window : hud.GetWindows()) {
    if (window->GetName().rfind("guard", 0) == 0 && window->IsVisible()) shown.push_back(window->GetName());
  }
  return shown;
}

}  // namespace

// Bosses of different levels are different ships: their types differ, and the ship each level
// brings has an outline of its own, against every other level's boss and every enemy the levels
// send, however large each is drawn. Bosses that shared one hull at two sizes differed here by
// 0.49 to 0.56; a boss and any other ship a player tells apart at a glance by 0.63 and more.
TEST_F(DataBosses, EachLevelsBossIsAShipOfItsOwnWithAnOutlineOfItsOwn) {
  const std::map<int, int> bosses = BossOfEachLevel();
  ASSERT_EQ(bosses.size(), 5u);
  std::set<int> enemies;
  for (const auto& [number, level] : tables_.levels) {
    for (const datalint::WaveEvent& e : level.events) {
      if (!datalint::IsBoss(e.ship)) enemies.insert(e.ship);
    }
  }
  const Tga texture = datalint::ReadTga(GameFolder() / "Data/Textures/battle.tga");
  ASSERT_GT(texture.width, 0);
  const std::unique_ptr<CNInterface> ships = datalint::LoadLayout(datalint::kScreens[0], "ships.int");
  std::set<int> types = enemies;
  for (const auto& [level, boss] : bosses) types.insert(boss);
  std::map<int, std::vector<bool>> outlines;  // by ship type
  for (int type : types) {
    CNWindow* window = ships->FindWindow("ship" + std::to_string(type));
    ASSERT_NE(window, nullptr) << type;
    outlines[type] = datalint::OutlineBand(*window, texture);
  }
  for (auto a = bosses.begin(); a != bosses.end(); ++a) {
    SCOPED_TRACE("the boss of level " + std::to_string(a->first));
    for (auto b = std::next(a); b != bosses.end(); ++b) {
      EXPECT_NE(a->second, b->second) << "is the boss of level " << b->first;
      EXPECT_GE(datalint::OutlineDifference(outlines[a->second], outlines[b->second]), kLeastOutlineDifference)
          << "has the outline of the boss of level " << b->first;
    }
    for (int enemy : enemies) {
      EXPECT_GE(datalint::OutlineDifference(outlines[a->second], outlines[enemy]), kLeastOutlineDifference)
          << "has the outline of ship" << enemy;
    }
  }
}

// Over the boss bar of each level stands the name of that level's boss: the battle screen's own
// choice of caption for the level shows one caption only, a picture no other level shows, whole
// within its window and on the screen, at every screen size.
TEST_F(DataBosses, EachBossLevelShowsACaptionOfItsOwnOverTheBossBar) {
  const std::map<int, int> bosses = BossOfEachLevel();
  ASSERT_FALSE(bosses.empty());
  for (const datalint::Screen& screen : datalint::kScreens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const std::unique_ptr<CNInterface> hud = datalint::LoadLayout(screen, "interface.int");
    CNWindow* common = hud->FindWindow("guard");
    ASSERT_NE(common, nullptr);
    const Tga texture = datalint::ReadTga(GameFolder() / "Data/Textures" / common->GetTextureName(0));
    ASSERT_GT(texture.width, 0);
    std::map<Texels, int> pictures = {{TexelsOf(*common, texture), -1}};
    for (const auto& [level, boss] : bosses) {
      BattleDisplay display;
      display.CacheWindows(*hud);
      display.ChooseBossLabel(*hud, level);
      display.ShowBossBar(1.0f);
      const std::vector<std::string> shown = ShownCaptions(*hud);
      display.ShowBossBar(0.0f);
      ASSERT_EQ(shown, std::vector<std::string>{"guard" + std::to_string(level)}) << "level " << level;
      CNWindow* caption = hud->FindWindow(shown.front());
      const auto [same, added] = pictures.emplace(TexelsOf(*caption, texture), level);
      EXPECT_TRUE(added) << "level " << level << " shows the caption of level " << same->second;
      const int left = static_cast<int>(std::lround(caption->GetVertices()[0].u * static_cast<float>(texture.width)));
      int ink = 0, inkOnTheSides = 0;
      ForEachTexelOf(*caption, texture, [&](int x, int y) {
        if (!texture.Drawn(x, y)) return;
        ++ink;
        inkOnTheSides += x == left || x == left + caption->GetWidth() - 1 ? 1 : 0;
      });
      EXPECT_GE(ink, 100) << shown.front();
      EXPECT_EQ(inkOnTheSides, 0) << shown.front() << " is cut off";
      EXPECT_GE(caption->GetX(), 0) << shown.front();
      EXPECT_LE(caption->GetX() + caption->GetWidth(), screen.width) << shown.front();
    }
  }
}

// A boss comes in from the right at its wave's fixed point. It must start out of the reach of the
// players' bullets, which fly on past the right edge, at every screen size: one that starts within
// it takes hits from its first frame, before a player has seen it come.
TEST_F(DataBosses, BossesStartOutOfTheBulletsReachAtEverySize) {
  std::set<std::pair<int, int>> entries;  // wave, boss type
  for (const auto& [number, level] : tables_.levels) {
    for (const datalint::WaveEvent& e : level.events) {
      if (datalint::IsBoss(e.ship)) entries.emplace(e.wave, e.ship);
    }
  }
  ASSERT_FALSE(entries.empty());
  for (const datalint::Screen& screen : datalint::kScreens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const float reach = static_cast<float>(screen.width) + kBulletOffScreenMargin;
    for (const auto& [waveId, type] : entries) {
      const auto wave = tables_.waves.find(waveId);
      ASSERT_NE(wave, tables_.waves.end()) << "wave " << waveId;
      ASSERT_TRUE(wave->second.fixed) << "wave " << waveId;
      const datalint::Ship* boss = FindShip(type);
      ASSERT_NE(boss, nullptr) << type;
      EXPECT_GT(wave->second.min.x - boss->radius, reach) << "ship" << type << " from wave " << waveId;
    }
  }
}
