/*
 * Writes small layer files into a temporary Data folder, has LoadBackLayers parse them into the
 * global LayerSets, and builds CNBackLayers objects from single ids to see how they show and
 * scroll their windows. A set finds its windows by name in the interface it is given, so the
 * fixture creates them before any set exists. A file is loaded before the set that uses it is
 * constructed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/NInterface.h"
#include "engine/ui/NWindow.h"
#include "game/battle/NBackLayers.h"
#include "tests/support/TempFolder.h"

namespace {

class BackLayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A layer is drawn with two windows, the named one and a partner with "_1" added, so both must
    // exist under these names.
    for (const char* name : {"stars", "stars_1", "dust", "dust_1", "far", "far_1"}) {
      CNWindow* window = owner.AddWindow(std::make_unique<CNWindow>(name, 1024, 64, 0, 0, 1024, 64));
      // Hidden at first, so a window found visible later was shown by a set.
      window->SetVisible(false);
      window->SetPosition(0, 100);
    }
  }
  // LayerSets is global and would otherwise carry its sets into the next test.
  void TearDown() override { LayerSets.clear(); }
  void Load(const std::string& text) {
    folder.Write("Data/layers.txt", text);
    LoadBackLayers("layers.txt");
  }
  CNWindow* W(const char* name) { return owner.FindWindow(name); }

  TempFolder folder;
  CNInterface owner;
};

constexpr const char* kTwoSets =
    "sets: 2\n"
    "id: 4\nlayers: 2\nname: stars\nspeed: 100\nname: dust\nspeed: 250.5\n"
    "id: 7\nlayers: 1\nname: far\nspeed: 20\n";

TEST_F(BackLayersTest, LoadsSetsInFileOrderAndALaterIdReplacesAnEarlierOne) {
  Load(kTwoSets);
  ASSERT_EQ(LayerSets.size(), 2u);
  ASSERT_EQ(LayerSets[4].size(), 2u);
  EXPECT_EQ(LayerSets[4][1].windowName, "dust");
  EXPECT_FLOAT_EQ(LayerSets[4][1].speed, 250.5f);
  // Both blocks use id 3, so the second overwrites the first. Ids 4 and 7 from the earlier load
  // are gone too, which leaves a size of 1.
  Load("sets: 2\nid: 3\nlayers: 1\nname: stars\nspeed: 1\nid: 3\nlayers: 1\nname: far\nspeed: 2\n");
  ASSERT_EQ(LayerSets.size(), 1u);
  EXPECT_EQ(LayerSets[3][0].windowName, "far");
}

TEST_F(BackLayersTest, AMissingFileLeavesNoSetsAndHostileValuesAreBounded) {
  Load(kTwoSets);
  LoadBackLayers("nothing.txt");
  EXPECT_TRUE(LayerSets.empty());

  Load("sets: -5\n");
  EXPECT_TRUE(LayerSets.empty());
  // The count promises two billion sets but the text holds one, so reading has to stop with the
  // text. A speed that is not a number becomes 0.
  Load("sets: 2000000000\nid: 1\nlayers: 1\nname: stars\nspeed: nan\n");
  EXPECT_LE(LayerSets.size(), 2u);
  EXPECT_EQ(LayerSets[1][0].speed, 0.0f);
  // Speeds are held between 0 and 10000: -40 becomes 0 and 1e30 becomes 10000.
  Load("sets: 1\nid: 1\nlayers: 2\nname: stars\nspeed: -40\nname: dust\nspeed: 1e30\n");
  EXPECT_EQ(LayerSets[1][0].speed, 0.0f);
  EXPECT_EQ(LayerSets[1][1].speed, 10000.0f);
}

TEST_F(BackLayersTest, ASetShowsItsWindowsAndKnowsItsFastestLayer) {
  Load(kTwoSets);
  CNBackLayers set(4, &owner);
  ASSERT_EQ(set.GetLayers().size(), 2u);
  EXPECT_EQ(set.GetLayers()[0].first, W("stars"));
  EXPECT_EQ(set.GetLayers()[0].second, W("stars_1"));
  EXPECT_TRUE(W("dust_1")->IsVisible());
  EXPECT_FALSE(W("far")->IsVisible());
  // The windows are already shown by the constructor while the set's own flag is still false; the
  // two states are separate.
  EXPECT_FALSE(set.IsVisible());
  EXPECT_FLOAT_EQ(set.GetFastestSpeed(), 250.5f);

  CNBackLayers unknown(99, &owner);
  EXPECT_TRUE(unknown.GetLayers().empty());
  EXPECT_EQ(unknown.GetFastestSpeed(), 0.0f);
}

TEST_F(BackLayersTest, StripsScrollLeftAndWrapWithoutAGap) {
  struct Case {
    const char* what;
    int startOffset;
    float dt;
    int first;
    int second;
  };
  Load("sets: 1\nid: 1\nlayers: 1\nname: stars\nspeed: 100\n");
  // The partner stays 1023 px from the first window, one less than the width of 1024, so the
  // strips overlap by a pixel. In row two, -1020 - 4.5 = -1024.5 has passed the left limit; adding
  // two widths, 2048, gives 1023.5, shown as 1023, with the partner at 0.
  for (const Case& c : {Case{"half a second at 100", 0, 0.5f, -50, 973},
                        Case{"just past the wrap", -1020, 0.045f, 1023, 0},
                        Case{"entering from the right", 2560, 0.0f, 2560, 1537},
                        Case{"exactly at the wrap", -1000, 0.24f, 1024, 1}}) {
    SCOPED_TRACE(c.what);
    CNBackLayers set(1, &owner);
    set.SetVisible(true);
    set.SetOffset(c.startOffset);
    set.Update(c.dt);
    EXPECT_EQ(W("stars")->GetX(), c.first);
    EXPECT_EQ(W("stars_1")->GetX(), c.second);
    EXPECT_EQ(W("stars")->GetY(), 100);
  }
}

TEST_F(BackLayersTest, AnInvisibleSetDoesNotMoveAndHidingHidesBothWindows) {
  Load(kTwoSets);
  CNBackLayers set(7, &owner);
  set.SetVisible(false);
  set.Update(1.0f);
  // A visible set would have moved to -20 in this second at speed 20.
  EXPECT_EQ(set.GetLayers()[0].offset, 0.0f);
  EXPECT_FALSE(W("far")->IsVisible());
  EXPECT_FALSE(W("far_1")->IsVisible());
}

TEST_F(BackLayersTest, ALayerNamingAMissingWindowIsSkipped) {
  Load("sets: 1\nid: 1\nlayers: 2\nname: nebula\nspeed: 30\nname: stars\nspeed: 10\n");
  CNBackLayers set(1, &owner);
  ASSERT_EQ(set.GetLayers().size(), 2u);
  // The layer keeps its place in the list with a null window, so indices still match the file, and
  // Update has to pass over it.
  EXPECT_EQ(set.GetLayers()[0].first, nullptr);
  set.SetVisible(true);
  set.Update(0.1f);
  EXPECT_EQ(W("stars")->GetX(), -1);
  // The fastest speed still counts the layer without a window: 30 against 10.
  EXPECT_FLOAT_EQ(set.GetFastestSpeed(), 30.0f);
}

}  // namespace
