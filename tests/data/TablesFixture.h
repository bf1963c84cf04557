/*
 * Loads the tables into static members shared by every suite built on the fixture, and offers
 * helpers that sort ship types and build frame names. Suite setup moves the working directory to
 * the game folder, which the relative table paths need, and suite teardown moves it back. A failed
 * load is remembered in loaded_ and fails each test in SetUp, before its body runs.
 */
#pragma once
// A fixture holding every game table of the generated data set, read once per test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/data/GameTables.h"

namespace datalint {

// Levels are numbered from 0, so this covers 0 to 10.
constexpr int kLevelCount = 11;

class TablesFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(GameFolder());
    // This test comes after the directory change, so a later suite skips the reading but still
    // runs in the game folder.
    if (loaded_) return;
    loaded_ = ReadShips(tables_) && ReadWeapons(tables_) && ReadWaves(tables_) && ReadBonuses(tables_) &&
              ReadBooms(tables_) && ReadCorpses(tables_) && ReadLayers(tables_);
    // ReadLevel stands left of && so that each level is read even after a failure; the chain above
    // stops at its first one.
    for (int level = 0; level < kLevelCount; ++level) loaded_ = ReadLevel(tables_, level) && loaded_;
  }
  static void TearDownTestSuite() { std::filesystem::current_path(previous_); }
  void SetUp() override { ASSERT_TRUE(loaded_) << "a game table is missing: run datagen"; }

  static std::filesystem::path GameFolder() { return SKYVARRE_GAME_DATA_DIR; }
  // Returns null for an unknown type. The pointer refers to the record inside tables_, not to a
  // copy.
  static const Ship* FindShip(int type) {
    const auto found = tables_.ships.find(type);
    return found == tables_.ships.end() ? nullptr : &found->second;
  }

  static inline Tables tables_;
  static inline bool loaded_ = false;
  static inline std::filesystem::path previous_;
};

// The sound events of the sound-event player, compared exactly.
inline const std::set<std::string> kSoundEvents = {
    "laser",        "laser_exp",  "enemy_laser_exp", "meteor_exp", "laser2", "enemy_laser",
    "enemy_rocket", "laser_exp2", "grav_hit",        "bonus",      "coin",   "get_coin",
    "enemy_exp",    "enemy_exp2", "enemy_exp3",      "player_exp"};

// Types 20 and 21 lie between the bosses but are not among them.
inline bool IsBoss(int type) { return type == 19 || (type >= 22 && type <= 32); }

// The player forms, the fly-in and animation ships of both players, and the drones.
inline std::vector<int> PlayerSideTypes() {
  // Gives 29 types: 0, then 3 to 18 and 46 to 57, both ends included.
  std::vector<int> types = {0};
  for (int t = 3; t <= 18; ++t) types.push_back(t);
  for (int t = 46; t <= 57; ++t) types.push_back(t);
  return types;
}

inline bool IsPlayerSide(int type) {
  const std::vector<int> types = PlayerSideTypes();
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Numbers are not padded: "ship", 3 and 0 give "ship3_0".
inline std::string Framed(const char* stem, int number, int frame) {
  return stem + std::to_string(number) + "_" + std::to_string(frame);
}

}  // namespace datalint
