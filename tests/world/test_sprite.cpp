// The 2D sprite: animation, centring, windows given by the battle screen and their release.
#include <gtest/gtest.h>

#include "engine/ui/NWindow.h"
#include "game/world/NSprite2D.h"
#include "platform/random/Random.h"
#include "tests/support/FakeBattle.h"

namespace {

struct AnimationCase {
  const char* name;
  float step;
  // One entry per update, each listing the accepted frame advances; two values appear where
  // rounding may tip the sum either way.
  std::vector<std::vector<int>> advances;  // the frames each update may move (float sums)
};

// With 0.35 s steps and 0.1 s frames, the first update only fills the timer to 0.35. The second
// takes three frames and leaves 0.05, which grows to 0.40, so the third may take three or four.
TEST(Sprite, AnimationCatchesUpAndWraps) {
  const AnimationCase cases[] = {
      // The first update never advances: the timer grows after the frame test.
      {"0.35 s steps", 0.35f, {{0}, {3}, {3, 4}, {3, 4}}},
      {"one frame per step", 0.1f, {{0}, {1}, {1}, {1}, {1}, {1}, {1}}},
      {"one long step", 1.0f, {{0}, {9, 10}}},
  };
  for (const AnimationCase& c : cases) {
    platform::SeedRand(7);
    CNSprite2D sprite;
    sprite.SetFrameCount(6);
    sprite.SetFrameTime(0.1f);
    ASSERT_GE(sprite.frame, 0) << c.name;
    ASSERT_LT(sprite.frame, 6) << c.name;
    for (std::size_t i = 0; i < c.advances.size(); ++i) {
      // The starting frame is only known to lie in 0 to 5, so each step is checked relative to the
      // frame before it.
      const int before = sprite.frame;
      sprite.Update(c.step);
      bool allowed = false;
      for (int advance : c.advances[i]) allowed = allowed || sprite.frame == (before + advance) % 6;
      EXPECT_TRUE(allowed) << c.name << " step " << i << ": " << before << " -> " << sprite.frame;
    }
  }
}

// The end takes two updates: the one that runs past frame 2 clears playing but leaves the last
// window visible, and the next one hides it.
TEST(Sprite, ThePlayOnceRunStopsOnItsLastFrameAndThenHides) {
  FakeBattle battle;
  CNSprite2D sprite;
  battle.AnimateWithWindows(sprite, "boom", 1, 3);
  sprite.Restart();
  sprite.Update(0.25f);
  sprite.Update(0.25f);
  EXPECT_TRUE(sprite.playing);
  EXPECT_EQ(sprite.frame, 2);
  sprite.Update(0.25f);  // past the last frame
  EXPECT_FALSE(sprite.playing);
  EXPECT_EQ(sprite.frame, 2);
  ASSERT_NE(sprite.GetCurrentWindow(), nullptr);
  EXPECT_TRUE(sprite.GetCurrentWindow()->IsVisible());
  // Once the run is over the timer must stand still, which the comparison after the next update
  // checks.
  const float timer = sprite.timer;
  sprite.Update(0.25f);
  EXPECT_FALSE(sprite.GetCurrentWindow()->IsVisible());
  EXPECT_EQ(sprite.timer, timer);
  sprite.Release();
}

// The window is 33 by 20, so its half size is 16.5 by 10. For x, 100.7 - 16.5 = 84.2 gives 84, and
// -0.7 - 16.5 = -17.2 gives -17, where rounding down would give -18.
TEST(Sprite, CentringTruncatesTowardZero) {
  struct Case {
    Vector2 centre;
    int x, y;
  };
  const Case cases[] = {{{100.7f, 50.0f}, 84, 40}, {{-0.7f, -0.5f}, -17, -10}, {{16.5f, 10.0f}, 0, 0}};
  FakeBattle battle;
  battle.AddTemplate("ship1", 33, 20);
  CNSprite2D sprite;
  battle.EnsureSpriteWindow(sprite, "ship%d", 1, 0, 1);
  ASSERT_NE(sprite.GetCurrentWindow(), nullptr);
  for (const Case& c : cases) {
    sprite.SetPosition(c.centre);
    EXPECT_EQ(sprite.GetCurrentWindow()->GetX(), c.x) << c.centre.x;
    EXPECT_EQ(sprite.GetCurrentWindow()->GetY(), c.y) << c.centre.y;
  }
  sprite.Release();
}

// One sprite has no animation set up and the other has four frames with no window behind them;
// both must accept every call.
TEST(Sprite, WithoutWindowsEveryOperationIsHarmless) {
  CNSprite2D single;
  CNSprite2D animated;
  animated.SetFrameCount(4);
  animated.SetFrameTime(0.1f);
  for (CNSprite2D* sprite : {&single, &animated}) {
    sprite->Update(0.5f);
    sprite->SetPosition({10, 10});
    sprite->SetColor(0x80FFFFFFu);
    sprite->PushEffect("interface_.fx");
    sprite->PopEffect();
    sprite->Release();
    EXPECT_EQ(sprite->GetCurrentWindow(), nullptr);
  }
}

// A frame count of 0 would make the wrap a division by zero, and a frame time of 0 would never use
// up the timer in a catch-up loop.
TEST(Sprite, BadAnimationValuesNeitherHangNorDivide) {
  CNSprite2D noSlots;
  noSlots.SetFrameCount(0);
  noSlots.SetFrameTime(0.1f);
  noSlots.Update(1.0f);
  EXPECT_EQ(noSlots.frame, 0);
  CNSprite2D zeroTime;
  zeroTime.SetFrameCount(3);
  zeroTime.SetFrameTime(0.0f);
  zeroTime.Update(1.0f);
  // The second update matters, because the first never advances a frame.
  zeroTime.Update(1.0f);
  EXPECT_LT(zeroTime.frame, 3);
}

TEST(Sprite, ReleaseDeletesTheWindowsOnceAndKeepsTheSlots) {
  FakeBattle battle;
  CNSprite2D sprite;
  battle.AnimateWithWindows(sprite, "engine", 2, 4);
  // Four of the eight windows belong to the sprite's frames; the other four stay on the screen
  // after Release.
  ASSERT_EQ(battle.screen.GetWindows().size(), 8u);
  // A copy shares the windows: releasing the original removes them for both.
  CNSprite2D copy = sprite;
  EXPECT_EQ(copy.frameSlots, sprite.frameSlots);
  sprite.Release();
  EXPECT_EQ(battle.screen.GetWindows().size(), 4u);
  ASSERT_EQ(sprite.frameSlots.size(), 4u);
  for (CNWindow* slot : sprite.frameSlots) EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(sprite.GetCurrentWindow(), nullptr);
  // The slots are null by now, so a second Release finds nothing to delete. The copy must not be
  // used after the first one, as its windows are gone.
  sprite.Release();
  EXPECT_EQ(battle.screen.GetWindows().size(), 4u);
}

}  // namespace
