/*
 * Builds the text of each data file from small string helpers and brings the battle screen up on
 * it before every test. The layout builders string single blocks together, and the tables below
 * them name the same windows, so the two have to agree. SetUp clears the world, writes the files,
 * connects the screen to the world and starts it; a test then adds its own level files, ships and
 * bullets. TearDown clears the world before the screen lets its windows go. The world and the
 * screen are shared by the whole process, which is why both ends reset them.
 */
#pragma once
// A small battle data set in a temporary game folder: every layout, table and level file the
// battle screen reads, with a few templates of each kind, and the world state reset around it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/ui/NWindow.h"
#include "game/battle/Bonuses.h"
#include "game/battle/NBackLayers.h"
#include "game/battle/NGameInt.h"
#include "game/battle/NShipRenderer.h"
#include "game/world/BattleSeam.h"
#include "game/world/Bullets.h"
#include "game/world/NShip.h"
#include "game/world/ShipDefinitions.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/TempFolder.h"

namespace battletest {

// A layout block; extra holds further "name = value" lines.
inline std::string Block(const char* tag, const std::string& name, int width, int height,
                         const std::string& extra = "") {
  // The closing tag follows extra directly, so each line in extra must end with its own newline.
  return std::string("[") + tag + "]\nname = " + name + "\nwidth = " + std::to_string(width) +
         "\nheight = " + std::to_string(height) + "\ntwidth = 64\ntheight = 64\neffect = window.fx\n"
         "texture1 = atlas.tga\n" + extra + "[/" + tag + "]\n";
}

inline std::string Template(const std::string& name, int width = 20, int height = 10) {
  return Block("window", name, width, height, "visible = false\n");
}

// Frames count from 0: three frames of boom1 are boom1_0, boom1_1 and boom1_2. For booms, corpses
// and bonuses the count matches the frames value in the tables below; change both together.
inline std::string Frames(const std::string& stem, int frames) {
  std::string text;
  for (int f = 0; f < frames; ++f) text += Template(stem + "_" + std::to_string(f));
  return text;
}

inline std::string ShipsLayout() {
  std::string text;
  for (int type : {0, 3, 4, 5, 6, 7, 14, 15, 16, 17, 18, 20, 46}) text += Template("ship" + std::to_string(type), 30, 20);
  // The two grav windows differ by a pixel in size, so a test can tell by the width which one was
  // taken.
  text += Frames("engine1", 2) + Template("bullet1", 6, 2) + Template("grav", 40, 40) + Template("grav_2", 41, 41) + Template("engine3_-1", 8, 8);
  for (int kind = 0; kind < 4; ++kind) text += Frames("shield" + std::to_string(kind), 6);
  for (int kind = 0; kind < 5; ++kind) text += Frames("bonus" + std::to_string(kind), 2);
  text += Frames("boom1", 3) + Frames("corpse1", 1) + Frames("corpse3", 1) + Frames("corpse5", 2) + Frames("corpse16", 1);
  return text;
}

inline std::string InterfaceLayout() {
  std::string text;
  // Names are digit, then position, so 7_2 is the digit 7 in place 2, and 7_2_2 is its twin in the
  // second set: 100 windows in all.
  for (int digit = 0; digit < 10; ++digit) {
    for (int position = 0; position < 5; ++position) {
      const std::string name = std::to_string(digit) + "_" + std::to_string(position);
      text += Block("window", name, 10, 14) + Block("window", name + "_2", 10, 14);
    }
  }
  for (int i = 0; i < 6; ++i) {
    text += Block("window", "heart" + std::to_string(i), 12, 12) + Block("window", "heart" + std::to_string(i) + "_2", 12, 12);
  }
  // Level 4 has a boss caption of its own; every other level shows "guard".
  for (const char* name : {"lifebar", "lifebard", "lifebar_boss", "guard", "guard4", "corpse", "corpse_2", "drone_2"}) {
    text += Block("window", name, 120, 10);
  }
  for (const char* name : {"helpers", "menu"}) text += Block("window", name, 300, 200, "visible = false\n");
  for (const char* name : {"lifebar2", "lifebard2", "lifebar_boss2"}) text += Block("window", name, 117, 8, "x = 10\ny = 20\n");
  for (const char* name : {"corpse_count", "corpse_count_2", "drone_count", "drone_count_2"}) {
    text += Block("textbox", name, 200, 40, "normal = none\n");
  }
  text += Block("textbox", "text", 200, 40, "normal = none\nvisible = false\n");
  for (const char* name : {"continue", "control", "control2"}) text += Block("button", name, 60, 20, "visible = false\n");
  return text + Block("cursor", "normal", 16, 16);
}

constexpr const char* kBooms =
    "count: 1\ntype: 1\nframes: 3\nframe time: 0.1\nsound: enemy_exp\npool: 2\n";
// The count must equal the number of blocks that follow, and each type has its corpse windows in
// the ships layout.
constexpr const char* kCorpses =
    "count: 4\n"
    "type: 1\nframes: 1\nframe time: 0.1\nradius: 10\nhits: 2\nexplosion: 1\nweight: 5\npool: 3\n"
    "type: 3\nframes: 1\nframe time: 0.1\nradius: 12\nhits: -1\nexplosion: 1\nweight: 0\npool: 2\n"
    "type: 5\nframes: 2\nframe time: 0.1\nradius: 8\nhits: -1\nexplosion: 1\nweight: 0\npool: 8\n"
    "type: 16\nframes: 1\nframe time: 0.1\nradius: 12\nhits: -1\nexplosion: 1\nweight: 0\npool: 1\n";
constexpr const char* kBonuses =
    "count: 5\n"
    "kind: 0\nframes: 2\nframe time: 0.1\ndrift: 60\nradius: 16\neffect: 1\n"
    "kind: 1\nframes: 2\nframe time: 0.1\ndrift: 60\nradius: 16\neffect: 1\n"
    "kind: 2\nframes: 2\nframe time: 0.1\ndrift: 60\nradius: 16\neffect: 1\n"
    "kind: 3\nframes: 2\nframe time: 0.1\ndrift: 60\nradius: 16\neffect: 1\n"
    "kind: 4\nframes: 2\nframe time: 0.1\ndrift: 60\nradius: 16\neffect: 1\n";
// Each name here needs two windows in backs.int, the name itself and the name with _1, which SetUp
// writes from a list of its own.
constexpr const char* kLayers =
    "sets: 3\n"
    "id: 1\nlayers: 1\nname: stars\nspeed: 100\n"
    "id: 2\nlayers: 1\nname: far\nspeed: 200\n"
    "id: 3\nlayers: 1\nname: dust\nspeed: 50\n";

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    // Set after the reset, so that the reset cannot overwrite it.
    Player2Lives = 0;  // a one-player game, as the difficulty screen leaves it
    const std::string folder = "Data/Interface/640x480/";
    files.Write(folder + "ships.int", ShipsLayout());
    files.Write(folder + "interface.int", InterfaceLayout());
    files.Write(folder + "fade2.int", Block("window", "fade", 660, 480));
    std::string backs;
    for (const char* name : {"stars", "stars_1", "far", "far_1", "dust", "dust_1"}) {
      backs += Block("window", name, 1024, 100, "visible = false\n");
    }
    files.Write(folder + "backs.int", backs);
    files.Write(folder + "stenka.int", Block("window", "back00", 1024, 480, "visible = false\n") +
                                           Block("window", "back01", 1024, 480, "visible = false\n"));
    files.Write("Data/boom.txt", kBooms);
    files.Write("Data/corpse.txt", kCorpses);
    files.Write("Data/bonus.txt", kBonuses);
    files.Write("Data/layers.txt", kLayers);
    screen = CNShipRenderer::GetInstance();
    InstallBattleSeam(screen);
    LoadBackLayers("layers.txt");
    // Last of all, when the files are on disk and the seam and the layers are in place.
    screen->Init();
  }
  void TearDown() override {
    // Sprites give their windows back before the screen deletes them all.
    ResetWorld();
    screen->ReleaseAll();
    // World code that runs after this test must not reach a screen whose windows are gone.
    InstallBattleSeam(nullptr);
  }


 public:
  // SetUp writes no level file, so a test that plays a level calls this before the level is
  // loaded.
  void WriteLevel(int level, const std::string& text) {
    files.Write("Data/levels/level" + std::to_string(level) + ".txt", text);
  }
  // A ship of a type defined on the spot, at a place: owner 0 an enemy, 1 or 2 a player's ship.
  static CNShip* MakeShip(std::int32_t type, std::int32_t owner, Vector2 position, float radius = 15.0f,
                          float contactDamage = 5.0f, bool drone = false) {
    // The definition belongs to the type and not to the ship: a second call for the same type with
    // another radius rewrites the entry that the first ship was made from. It is filled in before
    // CreateShip, so that the new ship finds its values there.
    ShipDefinition& definition = ShipDefinitions[type];
    definition.type = type;
    definition.life = 50.0f;
    definition.speed = 100.0f;
    definition.radius = radius;
    definition.contactDamage = contactDamage;
    CNShip* ship = CreateShip(type, owner, drone, false);
    ship->position = position;
    return ship;
  }
  // A player bullet at a place, drawn from the bullet template.
  static void AddBullet(Vector2 position) {
    Bullet bullet;
    // Both positions are equal, so the bullet starts with no path behind it.
    bullet.position = bullet.previousPosition = position;
    bullet.damage = 1.0f;
    bullet.weaponType = 1;
    bullet.sprite = NewBulletSprite();
    PlayerBullets.push_back(bullet);
  }
  CNWindow* Hud(const std::string& name) { return screen->GetHud()->FindWindow(name); }
  // A window that does not exist counts as not shown, so false alone does not tell a hidden window
  // from a misspelt name.
  bool Shown(const std::string& name) { return Hud(name) != nullptr && Hud(name)->IsVisible(); }

  // The test framework makes a new fixture object for each test, so no test sees files another has
  // written.
  TempFolder files;
  CNShipRenderer* screen = nullptr;
};

}  // namespace battletest
