// A level loads the background pictures of the layer sets its file names, and none of the others.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/NGraphics.h"
#include "engine/render/NTextureManager.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NWindow.h"
#include "game/battle/BattleBackdrop.h"
#include "game/battle/LevelFile.h"
#include "game/battle/NBackLayers.h"
#include "game/battle/NShipRenderer.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"
#include "tools/harness/LevelPlay.h"

namespace {

class LevelTextures : public ::testing::TestWithParam<int> {};

TEST_P(LevelTextures, OnlyTheLevelsOwnLayerSetsAreLoaded) {
  const int level = GetParam();
  harness::GameFolder folder(SKYVARRE_GAME_DATA_DIR);
  harness::RunOptions options;
  options.frames = 3;
  options.keepFrames = false;
  options.beforeFrame = [&](int frame) {
    if (frame == 0) harness::StartLevel({level, 0, false});
  };
  std::set<std::string> named, unnamed;
  std::set<std::string> loaded;
  options.afterFrame = [&](const harness::FrameView& view) {
    // The sets are filled once, after frame 1. Should that frame not complete, they stay empty and
    // the check on named after the run fails, rather than passing on nothing.
    if (!view.completed || view.frame != 1) return;
    LevelFile file;
    // A fatal assertion here leaves just the callback, not the test: the run goes on, named stays
    // empty, and the check after the run ends the test.
    ASSERT_TRUE(ReadLevelFile(level, file));
    std::set<std::int32_t> ids;
    for (const LayerSetRow& row : file.layerSets) ids.insert(row.setId);
    const CNInterface* windows = CNShipRenderer::GetInstance()->GetBackdrop().GetLayerWindows();
    for (const auto& [id, layers] : LayerSets) {
      for (const LayerDesc& layer : layers) {
        const CNWindow* window = windows->FindWindow(layer.windowName);
        ASSERT_NE(window, nullptr) << layer.windowName;
        (ids.contains(id) ? named : unnamed).insert(window->GetTextureName(0));
      }
    }
    for (const std::set<std::string>* names : {&named, &unnamed}) {
      for (const std::string& name : *names) {
        // A width above 0 is taken as the sign that the picture is loaded. Both sets are asked, so
        // a picture from a foreign layer set shows up as well.
        if (Graphics.GetTextureManager()->GetImageInfo(name).width > 0) loaded.insert(name);
      }
    }
  };
  harness::RunGame(folder.Path(), options);
  ASSERT_FALSE(named.empty());
  for (const std::string& name : named) EXPECT_TRUE(loaded.contains(name)) << name;
  // Layer sets may share a picture: one that stands in both sets is rightly loaded and is skipped.
  // The count makes sure that at least one picture belongs to other sets alone, or the loop would
  // prove nothing.
  std::size_t onlyElsewhere = 0;
  for (const std::string& name : unnamed) {
    if (named.contains(name)) continue;
    ++onlyElsewhere;
    EXPECT_FALSE(loaded.contains(name)) << name;
  }
  EXPECT_GT(onlyElsewhere, 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTextures, ::testing::Values(1, 6, 10));

}  // namespace
