// The battle's tables and layouts read back: "bonus.txt", "boom.txt", "corpse.txt", "layers.txt",
// the eleven level files and "ships.int", "backs.int", "stenka.int" and "interface.int" at every
// screen size. Every name one of them gives exists in the file or layout that must hold it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/core/NLoader.h"
#include "game/battle/Bonuses.h"
#include "game/battle/LevelFile.h"
#include "game/battle/NBackLayers.h"
#include "engine/ui/NButton.h"
#include "engine/ui/NFont.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NTextBox.h"
#include "engine/ui/NWindow.h"
#include "tests/data/TablesFixture.h"
#include "tests/data/TemplatePicture.h"
#include "tests/data/TgaImage.h"

namespace {
using datalint::ForEachTexelOf;
using datalint::Framed;
using datalint::kScreens;
using datalint::Screen;

std::string SizeName(const Screen& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

class DataBattle : public datalint::TablesFixture {};

// The drawn pixels of the picture a template shows.
int InkOf(CNWindow& window, const datalint::Tga& texture) {
  int ink = 0;
  ForEachTexelOf(window, texture, [&](int x, int y) { ink += texture.Drawn(x, y) ? 1 : 0; });
  return ink;
}

// Hue in degrees, saturation and brightness (the largest channel), each of 0 to 1 but the hue.
struct Hsv {
  float hue, saturation, value;
};

Hsv ToHsv(float r, float g, float b) {
  const float high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
  float hue = 0;
  if (range > 0) {
    if (high == r) hue = 60 * std::fmod((g - b) / range + 6, 6.0f);
    else if (high == g) hue = 60 * ((b - r) / range + 2);
    else hue = 60 * ((r - g) / range + 4);
  }
  return {hue, high > 0 ? range / high : 0, high};
}

// A background texel reads as a shot when it has a bullet core's hue, is clearly coloured and
// shines with a good part of the core's brightness.
bool LooksLikeTheCore(const Hsv& texel, const Hsv& core) {
  const float apart = std::abs(texel.hue - core.hue);
  return std::min(apart, 360 - apart) < 20 && texel.saturation > 0.35f && texel.value > 0.3f * core.value;
}

}  // namespace

TEST_F(DataBattle, TablesReadWholeAndEveryAnimationCanPlay) {
  EXPECT_EQ(tables_.duplicates, 0);
  EXPECT_EQ(tables_.leftoverLines, 0);
  for (int kind = 0; kind <= 4; ++kind) EXPECT_EQ(tables_.bonuses.count(kind), 1u) << "bonus kind " << kind;
  for (const auto& [kind, bonus] : tables_.bonuses) {
    EXPECT_GE(bonus.frames, 1) << "bonus " << kind;
    EXPECT_GT(bonus.frameTime, 0.0f) << "bonus " << kind;
    EXPECT_GT(bonus.radius, 0.0f) << "bonus " << kind;
  }
  for (const auto& [type, boom] : tables_.booms) {
    EXPECT_GE(boom.frames, 1) << "boom " << type;
    EXPECT_GT(boom.frameTime, 0.0f) << "boom " << type;
    EXPECT_GE(boom.pool, 1) << "boom " << type;
    EXPECT_TRUE(datalint::kSoundEvents.count(boom.sound) || boom.sound == "none")
        << "boom " << type << " " << boom.sound;
  }
  for (const auto& [type, corpse] : tables_.corpses) {
    EXPECT_GE(corpse.frames, 1) << "corpse " << type;
    EXPECT_GT(corpse.frameTime, 0.0f) << "corpse " << type;
    EXPECT_GE(corpse.pool, 1) << "corpse " << type;
    EXPECT_GT(corpse.radius, 0.0f) << "corpse " << type;
  }
}

// The game's own readers take the bonus and layer tables and every level file as they stand:
// nothing is bounded or defaulted (each of which they report).
TEST_F(DataBattle, TheGamesReadersTakeTheBattlesTablesWithoutAMessage) {
  testing::internal::CaptureStderr();
  LoadBonusTypes("bonus.txt");
  LoadBackLayers("layers.txt");
  std::vector<LevelFile> levels(datalint::kLevelCount);
  for (int level = 0; level < datalint::kLevelCount; ++level) EXPECT_TRUE(ReadLevelFile(level, levels[level]));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(BonusTypes.size(), tables_.bonuses.size());
  EXPECT_EQ(LayerSets.size(), tables_.layerSets.size());
  for (int level = 0; level < datalint::kLevelCount; ++level) {
    EXPECT_EQ(levels[level].events.size(), tables_.levels.at(level).events.size()) << "level " << level;
    EXPECT_EQ(levels[level].layerSets.size(), tables_.levels.at(level).sets.size()) << "level " << level;
  }
  BonusTypes.clear();
  LayerSets.clear();
}

// A shot coin must not give more coins: the coin row cannot be shot.
TEST_F(DataBattle, TheCoinIsWreckFiveAndCannotBeShot) {
  ASSERT_EQ(tables_.corpses.count(5), 1u);
  EXPECT_EQ(tables_.corpses.at(5).hitsToCoin, -1);
}

TEST_F(DataBattle, EveryExplosionAndWreckNamedExists) {
  auto boom = [&](int type) { return tables_.booms.count(type) == 1; };
  for (const auto& [type, ship] : tables_.ships) {
    EXPECT_TRUE(boom(ship.explosion)) << "ship " << type << " explosion " << ship.explosion;
    EXPECT_TRUE(ship.corpse == -1 || tables_.corpses.count(ship.corpse))
        << "ship " << type << " corpse " << ship.corpse;
  }
  for (const auto& [id, weapon] : tables_.weapons) EXPECT_TRUE(boom(weapon.hitEffect)) << "weapon " << id;
  for (const auto& [kind, bonus] : tables_.bonuses) EXPECT_TRUE(boom(bonus.pickupEffect)) << "bonus " << kind;
  for (const auto& [type, corpse] : tables_.corpses) EXPECT_TRUE(boom(corpse.explosion)) << "corpse " << type;
}

TEST_F(DataBattle, LevelsNameOnlyWhatTheTablesHold) {
  for (const auto& [number, level] : tables_.levels) {
    SCOPED_TRACE("level " + std::to_string(number));
    EXPECT_GT(level.length, 0.0f);
    ASSERT_FALSE(level.sets.empty());
    EXPECT_EQ(level.sets.front().point, 0.0f) << "the first set must show from the start";
    std::set<std::string> windows;
    for (const datalint::SetSwitch& s : level.sets) {
      ASSERT_EQ(tables_.layerSets.count(s.set), 1u) << "set " << s.set;
      for (const datalint::Layer& layer : tables_.layerSets.at(s.set)) {
        EXPECT_TRUE(windows.insert(layer.window).second) << layer.window << " is shared by two sets of the level";
      }
    }
    float weights = 0;
    for (const datalint::BonusWeight& b : level.bonuses) {
      EXPECT_EQ(tables_.bonuses.count(b.kind), 1u) << "bonus " << b.kind;
      weights += b.weight;
    }
    EXPECT_NEAR(weights, 1.0f, 0.01f);
    ASSERT_FALSE(level.events.empty());
    for (const datalint::WaveEvent& e : level.events) {
      EXPECT_EQ(tables_.waves.count(e.wave), 1u) << "wave " << e.wave;
      EXPECT_NE(FindShip(e.ship), nullptr) << "ship " << e.ship;
      EXPECT_GE(e.count, 1);
      EXPECT_GT(e.interval, 0.0f);
      EXPECT_FALSE(datalint::IsPlayerSide(e.ship)) << "ship " << e.ship;
    }
  }
}

// A level starts the waves due by its clock: one timed before the start would start at once, its
// ships later than the level means them.
TEST_F(DataBattle, NoWaveIsTimedBeforeItsLevelStarts) {
  for (const auto& [number, level] : tables_.levels) {
    for (const datalint::WaveEvent& e : level.events) {
      EXPECT_GE(e.time, 0.0f) << "level " << number << " wave " << e.wave << " ship " << e.ship;
    }
  }
}

// Each wave's ship spawns off every screen by two of its radii (or at the wave's fixed point).
TEST_F(DataBattle, LevelWavesSpawnOffEveryScreen) {
  for (const auto& [number, level] : tables_.levels) {
    for (const datalint::WaveEvent& e : level.events) {
      const auto wave = tables_.waves.find(e.wave);
      const datalint::Ship* ship = FindShip(e.ship);
      if (wave == tables_.waves.end() || !ship || wave->second.fixed) continue;
      const datalint::Wave& w = wave->second;
      for (const Screen& screen : kScreens) {
        const float r2 = 2 * ship->radius;
        const bool off = std::min(w.min.x, w.max.x) >= screen.width + r2 || std::max(w.min.y, w.max.y) <= -r2 ||
                         std::min(w.min.y, w.max.y) >= screen.height + r2;
        EXPECT_TRUE(off) << "level " << number << " wave " << e.wave << " ship " << e.ship << " at "
                         << SizeName(screen);
      }
    }
  }
}

// A two-player game doubles every wave's count and halves its gaps: a boss wave of one ship with a
// gap of a second would put the two bosses on top of each other, both from the same fixed point.
TEST_F(DataBattle, TheBossesOfATwoPlayerGameEnterSecondsApart) {
  int bosses = 0;
  for (const auto& [number, level] : tables_.levels) {
    for (const datalint::WaveEvent& e : level.events) {
      if (!datalint::IsBoss(e.ship)) continue;
      ++bosses;
      EXPECT_EQ(e.count, 1) << "level " << number;
      EXPECT_GE(e.interval / 2, 4.0f) << "level " << number << ": the twin boss enters too close behind";
    }
  }
  EXPECT_EQ(bosses, 5);
}

// Level 0 is the gentlest and the last levels are the hardest, counted in the enemies' life.
TEST_F(DataBattle, LevelsRiseInDifficulty) {
  std::vector<float> life;
  for (const auto& [number, level] : tables_.levels) {
    float sum = 0;
    for (const datalint::WaveEvent& e : level.events) {
      if (const datalint::Ship* ship = FindShip(e.ship)) sum += e.count * ship->life;
    }
    life.push_back(sum);
  }
  ASSERT_EQ(life.size(), std::size_t(datalint::kLevelCount));
  EXPECT_EQ(std::min_element(life.begin(), life.end()), life.begin());
  for (std::size_t i = 2; i < life.size(); i += 2) EXPECT_GT(life[i], life[i - 2]) << "level " << i;
  for (const datalint::WaveEvent& e : tables_.levels.at(0).events) {
    EXPECT_FALSE(datalint::IsBoss(e.ship)) << "level 0 stays gentle";
  }
}

// A set led in by the wall covers the screen once the wall has passed: its slowest layer moves
// at least half as fast as its fastest, which the wall follows.
TEST_F(DataBattle, LayerSetsScrollAndAreLedInByTheWallWithoutAGap) {
  for (const auto& [id, layers] : tables_.layerSets) {
    ASSERT_FALSE(layers.empty()) << "set " << id;
    float slowest = 1e9f, fastest = 0;
    for (const datalint::Layer& layer : layers) {
      EXPECT_GT(layer.speed, 0.0f) << layer.window;
      slowest = std::min(slowest, layer.speed);
      fastest = std::max(fastest, layer.speed);
    }
    EXPECT_GE(slowest * 2, fastest) << "set " << id;
  }
}

TEST_F(DataBattle, ShipsLayoutHoldsTheBattlesTemplates) {
  std::vector<std::string> names = {"grav", "grav_2"};
  for (const auto& [kind, bonus] : tables_.bonuses) {
    for (int f = 0; f < bonus.frames; ++f) names.push_back(Framed("bonus", kind, f));
  }
  for (const auto& [type, boom] : tables_.booms) {
    for (int f = 0; f < boom.frames; ++f) names.push_back(Framed("boom", type, f));
  }
  for (const auto& [type, corpse] : tables_.corpses) {
    for (int f = 0; f < corpse.frames; ++f) names.push_back(Framed("corpse", type, f));
  }
  for (const Screen& screen : kScreens) {
    const std::unique_ptr<CNInterface> layout = datalint::LoadLayout(screen, "ships.int");
    EXPECT_EQ(datalint::MissingWindows(*layout, names), std::vector<std::string>{}) << SizeName(screen);
  }
}

// A template without its art is a blank rectangle, and what it stands for is never seen: every ship
// but the rockets (drawn as their flame), every bonus and wreck frame and every explosion shows a
// picture.
TEST_F(DataBattle, EveryShipBonusExplosionAndWreckShowsAPictureAtEveryScreenSize) {
  std::set<int> rockets;
  for (const auto& [id, weapon] : tables_.weapons) {
    if (weapon.launched != -1) rockets.insert(weapon.launched);
  }
  std::vector<std::string> names;
  for (const auto& [type, ship] : tables_.ships) {
    if (rockets.count(type) == 0) names.push_back("ship" + std::to_string(type));
  }
  for (const auto& [kind, bonus] : tables_.bonuses) {
    for (int f = 0; f < bonus.frames; ++f) names.push_back(Framed("bonus", kind, f));
  }
  // An explosion may fade out to nothing by its last frame; it starts with a picture.
  for (const auto& [type, boom] : tables_.booms) names.push_back(Framed("boom", type, 0));
  for (const auto& [type, corpse] : tables_.corpses) {
    for (int f = 0; f < corpse.frames; ++f) names.push_back(Framed("corpse", type, f));
  }
  const datalint::Tga texture = datalint::ReadTga(GameFolder() / "Data/Textures/battle.tga");
  ASSERT_GT(texture.width, 0);
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(SizeName(screen));
    const std::unique_ptr<CNInterface> layout = datalint::LoadLayout(screen, "ships.int");
    for (const std::string& name : names) {
      CNWindow* window = layout->FindWindow(name);
      ASSERT_NE(window, nullptr) << name;
      EXPECT_GE(std::min(window->GetWidth(), window->GetHeight()), 8) << name;
      EXPECT_GE(InkOf(*window, texture), 40) << name;
    }
  }
}

TEST_F(DataBattle, EveryTextureTheBattlesLayoutsNameExists) {
  for (const Screen& screen : kScreens) {
    for (const char* file : {"ships.int", "backs.int", "stenka.int", "interface.int"}) {
      const std::unique_ptr<CNInterface> layout = datalint::LoadLayout(screen, file);
      EXPECT_FALSE(layout->GetWindows().empty()) << file;
      EXPECT_EQ(datalint::MissingTextures(*layout, GameFolder()), std::vector<std::string>{})
          << SizeName(screen) << " " << file;
    }
  }
}

// Every layer of "layers.txt" has its window and the window's copy in "backs.int", hidden (the
// level shows its own sets) and as wide as the strip the scrolling lays twice 1023 pixels apart.
TEST_F(DataBattle, BacksAndWallLayoutsHoldEveryLayerAndBothPanels) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(SizeName(screen));
    const std::unique_ptr<CNInterface> backs = datalint::LoadLayout(screen, "backs.int");
    for (const auto& [id, layers] : tables_.layerSets) {
      for (const datalint::Layer& layer : layers) {
        for (const std::string& name : {layer.window, layer.window + "_1"}) {
          const CNWindow* window = backs->FindWindow(name);
          ASSERT_NE(window, nullptr) << name;
          EXPECT_FALSE(window->IsVisible()) << name;
          EXPECT_EQ(window->GetWidth(), 1024) << name;
          EXPECT_GE(window->GetHeight(), screen.height) << name;
        }
      }
    }
    const std::unique_ptr<CNInterface> wall = datalint::LoadLayout(screen, "stenka.int");
    for (const char* name : {"back00", "back01"}) {
      const CNWindow* window = wall->FindWindow(name);
      ASSERT_NE(window, nullptr) << name;
      EXPECT_FALSE(window->IsVisible()) << name;
      EXPECT_EQ(window->GetWidth(), 1024) << name;
      EXPECT_GE(window->GetHeight(), screen.height) << name;
    }
  }
}

// The display's windows the battle screen and the help pop-up address, of the kind each must be.
TEST_F(DataBattle, TheDisplayHoldsEveryWindowTheBattleScreenSets) {
  std::vector<std::string> pictures = {"lifebar", "lifebar2", "lifebard", "lifebard2", "lifebar_boss", "lifebar_boss2",
                                       "guard",   "corpse",   "corpse_2", "drone_2",   "helpers"};
  for (int digit = 0; digit <= 9; ++digit) {
    for (int place = 0; place < 5; ++place) {
      pictures.push_back(std::to_string(digit) + "_" + std::to_string(place));
      pictures.push_back(std::to_string(digit) + "_" + std::to_string(place) + "_2");
    }
  }
  for (int i = 0; i <= 5; ++i) {
    pictures.push_back("heart" + std::to_string(i));
    pictures.push_back("heart" + std::to_string(i) + "_2");
  }
  ASSERT_EQ(CNLoader().LoadStrings(), S_OK);
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(SizeName(screen));
    const std::unique_ptr<CNInterface> hud = datalint::LoadLayout(screen, "interface.int");
    EXPECT_EQ(datalint::MissingWindows(*hud, pictures), std::vector<std::string>{});
    for (const char* name : {"corpse_count", "corpse_count_2", "drone_count", "drone_count_2", "text", "menu"}) {
      const auto* box = hud->FindWindowAs<CNTextBox>(name);
      ASSERT_NE(box, nullptr) << name;
      ASSERT_NE(box->GetCurrentFont(), nullptr) << name;
      // A text box prints only whole lines: a box lower than one line (the font's cell and the
      // layouts' spacing of 2) stays empty.
      EXPECT_GE(box->GetHeight(), box->GetCurrentFont()->GetCellHeight() + 2) << name;
    }
    for (const char* name : {"continue", "control", "control2"})
      EXPECT_NE(hud->FindWindowAs<CNButton>(name), nullptr) << name;
    for (const char* name : {"helpers", "menu", "text", "continue", "control", "control2"}) {
      ASSERT_NE(hud->FindWindow(name), nullptr) << name;
      EXPECT_FALSE(hud->FindWindow(name)->IsVisible()) << name << " shows before a page opens";
    }
    // The bars are cropped to trunc(fraction x 117) texels of a 117-texel fill.
    for (const char* name : {"lifebar2", "lifebard2", "lifebar_boss2"})
      EXPECT_EQ(hud->FindWindow(name)->GetWidth(), 117) << name;
    EXPECT_EQ(hud->GetCursors().count("normal"), 1u);
    const auto* title = hud->FindWindowAs<CNTextBox>("menu");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->GetLines().empty()) << "the pop-up's title has no text";
  }
}

// The scenery behind the battle (every layer of every theme and the hull walls) stays dark and
// low in contrast: no texel of it, as it shows over black, has the hue and brightness of any
// bullet's core colour (its most vivid texel).
TEST_F(DataBattle, NoBackgroundTexelLooksLikeABullet) {
  const datalint::Tga atlas = datalint::ReadTga(GameFolder() / "Data/Textures/battle.tga");
  ASSERT_GT(atlas.width, 0);
  const std::unique_ptr<CNInterface> layout = datalint::LoadLayout(kScreens[0], "ships.int");
  std::map<std::string, Hsv> cores;
  for (const auto& [id, weapon] : tables_.weapons) {
    CNWindow* window = layout->FindWindow("bullet" + std::to_string(id));
    if (window == nullptr) continue;
    Hsv vivid{0, 0, 0};
    ForEachTexelOf(*window, atlas, [&](int x, int y) {
      const Hsv texel = ToHsv(atlas.Red(x, y) / 255.0f, atlas.Green(x, y) / 255.0f, atlas.Blue(x, y) / 255.0f);
      if (texel.value * texel.saturation > vivid.value * vivid.saturation) vivid = texel;
    });
    cores["bullet" + std::to_string(id)] = vivid;
  }
  ASSERT_GE(cores.size(), 6u);
  int backgrounds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GameFolder() / "Data/Textures")) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("back_", 0) != 0 && file.rfind("wall", 0) != 0) continue;
    const datalint::Tga picture = datalint::ReadTga(entry.path());
    ASSERT_GT(picture.width, 0) << file;
    ++backgrounds;
    std::map<std::string, int> alike;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const float cover = picture.Alpha(x, y) / 255.0f / 255.0f;
        const Hsv texel = ToHsv(picture.Red(x, y) * cover, picture.Green(x, y) * cover, picture.Blue(x, y) * cover);
        for (const auto& [bullet, core] : cores) alike[bullet] += LooksLikeTheCore(texel, core) ? 1 : 0;
      }
    }
    for (const auto& [bullet, count] : alike) EXPECT_EQ(count, 0) << file << " against " << bullet;
  }
  EXPECT_GE(backgrounds, 18);
}

// The lives counter's hearts are drawn whole: no texel on the edge of their picture is drawn, so
// no part of the heart is cut off by it.
TEST_F(DataBattle, TheLivesCounterShowsWholeHearts) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(SizeName(screen));
    const std::unique_ptr<CNInterface> hud = datalint::LoadLayout(screen, "interface.int");
    for (const std::string& name : {std::string("heart0"), std::string("heart0_2")}) {
      CNWindow* heart = hud->FindWindow(name);
      ASSERT_NE(heart, nullptr) << name;
      const datalint::Tga texture = datalint::ReadTga(GameFolder() / "Data/Textures" / heart->GetTextureName(0));
      ASSERT_GT(texture.width, 0) << heart->GetTextureName(0);
      const ScreenVertex& topLeft = heart->GetVertices()[0];
      const int left = static_cast<int>(std::lround(topLeft.u * static_cast<float>(texture.width)));
      const int top = static_cast<int>(std::lround(topLeft.v * static_cast<float>(texture.height)));
      const int right = left + heart->GetWidth() - 1, bottom = top + heart->GetHeight() - 1;
      int drawn = 0, onTheEdge = 0;
      ForEachTexelOf(*heart, texture, [&](int x, int y) {
        if (!texture.Drawn(x, y)) return;
        ++drawn;
        onTheEdge += x == left || x == right || y == top || y == bottom ? 1 : 0;
      });
      EXPECT_GT(drawn, 100) << name;
      EXPECT_EQ(onTheEdge, 0) << name;
    }
  }
}
