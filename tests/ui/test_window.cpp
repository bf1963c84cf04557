/*
 * Checks the base window: its quad, hit test, mouse posts, cloning, textures, effects and
 * rotation. SetPosition builds the vertices, and Update then changes them in place, so effects and
 * rotation add up until the position is set again. Mouse handlers both post a command and call a
 * hook, and HookedWindow records which came first. The shake offset, the window count and the
 * command queue are global, so tests reset the ones they depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/NCommandManager.h"
#include "engine/render/NGraphics.h"
#include "engine/render/NVertexEffect.h"
#include "engine/ui/NWindow.h"
#include "tests/ui/WindowPosts.h"

namespace {
struct Corner {
  float x, y, u, v;
};

// Copies the corners in vertex order: top-left, top-right, bottom-right, bottom-left.
std::vector<Corner> Corners(CNWindow& window) {
  std::vector<Corner> corners;
  for (int i = 0; i < window.GetVertexCount(); ++i) {
    const ScreenVertex& v = window.GetVertices()[i];
    corners.push_back({v.x, v.y, v.u, v.v});
  }
  return corners;
}

// Records the order of hooks and posts.
class HookedWindow : public CNWindow {
 public:
  using CNWindow::CNWindow;
  // The number is how many posts exist when the hook runs, which shows whether the post came
  // before or after it.
  void OnOver(int, int) override { log.push_back("over after " + std::to_string(WindowPosts().size())); }
  void OnOut(int, int) override { log.push_back("out after " + std::to_string(WindowPosts().size())); }
  void OnDown(int) override { log.push_back("down after " + std::to_string(WindowPosts().size())); }
  void OnUp(int) override { log.push_back("up after " + std::to_string(WindowPosts().size())); }
  std::vector<std::string> log;
};
}  // namespace

TEST(Window, QuadCoversItsPixelsWithDirect3DCentres) {
  struct Case { int x, y, w, h, tx, ty, tw, th; float shake; std::vector<Corner> expected; };
  // The right edge is x + width - 1 - 0.5, so 10 + 4 gives 12.5, while the texture spans the full
  // width: 4 of 8 texels is 0.5. Shake moves x only. A window of one pixel collapses to a point on
  // screen but still covers one texel, from 4/8 to 5/8.
  const Case cases[] = {
      {10, 20, 4, 2, 0, 0, 8, 8, 0.0f,
       {{9.5f, 19.5f, 0, 0}, {12.5f, 19.5f, 0.5f, 0}, {12.5f, 20.5f, 0.5f, 0.25f}, {9.5f, 20.5f, 0, 0.25f}}},
      {10, 20, 4, 2, 0, 0, 8, 8, 3.0f,
       {{12.5f, 19.5f, 0, 0}, {15.5f, 19.5f, 0.5f, 0}, {15.5f, 20.5f, 0.5f, 0.25f}, {12.5f, 20.5f, 0, 0.25f}}},
      {0, 0, 1, 1, 4, 2, 8, 4, 0.0f,
       {{-0.5f, -0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.625f, 0.5f}, {-0.5f, -0.5f, 0.625f, 0.75f},
        {-0.5f, -0.5f, 0.5f, 0.75f}}},
      // No texture size (a layout without twidth/theight): texel units.
      {0, 0, 2, 2, 1, 1, 0, 0, 0.0f,
       {{-0.5f, -0.5f, 1, 1}, {0.5f, -0.5f, 3, 1}, {0.5f, 0.5f, 3, 3}, {-0.5f, 0.5f, 1, 3}}},
  };
  for (const Case& c : cases) {
    // Must be set before SetPosition, which adds the offset while building the vertices.
    ScreenShakeOffset = c.shake;
    CNWindow window("w", c.w, c.h, c.tx, c.ty, c.tw, c.th);
    EXPECT_EQ(window.GetVertexCount(), 0);
    window.SetPosition(c.x, c.y);
    const std::vector<Corner> corners = Corners(window);
    ASSERT_EQ(corners.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(corners[i].x, c.expected[i].x) << i;
      EXPECT_FLOAT_EQ(corners[i].y, c.expected[i].y) << i;
      EXPECT_FLOAT_EQ(corners[i].u, c.expected[i].u) << i;
      EXPECT_FLOAT_EQ(corners[i].v, c.expected[i].v) << i;
    }
    ASSERT_EQ(window.GetIndexCount(), 6);
    EXPECT_EQ(std::vector<std::uint16_t>(window.GetIndices(), window.GetIndices() + 6),
              (std::vector<std::uint16_t>{0, 2, 1, 0, 3, 2}));
  }
  // Reset so that windows placed by later tests are not shifted.
  ScreenShakeOffset = 0.0f;
}

TEST(Window, HitTestCoversWidthByHeightIgnoringRotation) {
  CNWindow window("w", 4, 2, 0, 0, 8, 8);
  window.SetPosition(10, 20);
  // A turned quad would cover other pixels, but the test still uses the upright rectangle: x from
  // 10 to 13 and y from 20 to 21.
  window.rotation = 1.0f;
  struct Case { int x, y; bool hit; };
  const Case cases[] = {{10, 20, true}, {13, 21, true}, {14, 20, false}, {10, 22, false}, {9, 20, false},
                        {10, 19, false}};
  for (const Case& c : cases) EXPECT_EQ(window.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(Window, MouseEventsPostWithTheNameAroundTheirHooks) {
  // The exact list and the counts in the log hold only if no window posts remain from earlier
  // tests.
  CommandManager.Update();
  HookedWindow window("start", 10, 10, 0, 0, 16, 16);
  window.SetPosition(0, 0);
  CNWindow* hit = nullptr;
  // A miss leaves the caller's pointer as it was, so it must be initialised beforehand.
  EXPECT_FALSE(window.OnMouseOver(20, 20, &hit));
  EXPECT_EQ(hit, nullptr);
  EXPECT_TRUE(window.OnMouseOver(5, 5, &hit));
  EXPECT_EQ(hit, &window);
  window.OnMouseOut(5, 5);  // still over it: nothing
  window.OnMouseOut(-1000, -1000);
  // Down and up take no position and post even though the pointer has just left.
  window.OnMouseDown(2);
  window.OnMouseUp(2);
  EXPECT_EQ(WindowPosts(), (std::vector<std::string>{"mouse_over start", "mouse_out start", "mouse_down start",
                                                      "mouse_up start"}));
  // Over and out post before their hooks, down and up after them.
  EXPECT_EQ(window.log, (std::vector<std::string>{"over after 1", "out after 2", "down after 2", "up after 3"}));
}

TEST(Window, ClonesAreNumberedBySource) {
  CNWindow window("x", 5, 6, 1, 2, 32, 16);
  window.SetTexture("a.tga", 0);
  window.SetEffect("gui.fx");
  window.SetPosition(7, 8);
  window.colour = 0x80FF0000u;
  std::vector<std::unique_ptr<CNWindow>> clones;
  // Clone hands over a raw pointer that the caller owns, hence the immediate wrapping.
  for (int i = 0; i < 3; ++i) clones.emplace_back(window.Clone());
  EXPECT_EQ(clones[0]->GetName(), "x_0");
  EXPECT_EQ(clones[2]->GetName(), "x_2");
  EXPECT_EQ(window.GetCloneCount(), 3);
  // Each window numbers its own clones from 0, so the first clone of "x_0" is "x_0_0" and the
  // source's count stays at 3.
  std::unique_ptr<CNWindow> second(clones[0]->Clone());
  EXPECT_EQ(second->GetName(), "x_0_0");
  const CNWindow& clone = *clones[1];
  EXPECT_EQ(clone.GetTextureName(0), "a.tga");
  EXPECT_EQ(clone.GetEffect(), "gui.fx");
  // Position, vertices, colour and clone count start afresh; only the textures, effect and
  // rectangles carry over.
  EXPECT_EQ(clone.GetX(), 0);
  EXPECT_EQ(clones[1]->GetVertexCount(), 0);
  EXPECT_EQ(clone.colour, 0xFFFFFFFFu);
  EXPECT_EQ(clone.GetCloneCount(), 0);
  clones[1]->SetPosition(0, 0);
  // The top-right corner is at texel 1 + 5 of 32.
  EXPECT_FLOAT_EQ(clones[1]->GetVertices()[1].u, 6.0f / 32.0f);  // texture rectangle copied
}

TEST(Window, SetTextureReplacesInRangeAndAppendsOtherwise) {
  CNWindow window("w", 1, 1, 0, 0, 1, 1);
  window.SetTexture("a.tga", 0);
  // Index 5 is past the end, so the texture goes to the next free slot, 1. Index -1 appends in the
  // same way, and reading an unused slot gives an empty name.
  window.SetTexture("b.tga", 5);
  window.SetTexture("c.tga", 0);
  window.SetTexture("d.tga", -1);
  EXPECT_EQ(window.GetTextureName(0), "c.tga");
  EXPECT_EQ(window.GetTextureName(1), "b.tga");
  EXPECT_EQ(window.GetTextureName(2), "d.tga");
  EXPECT_EQ(window.GetTextureName(3), "");
}

TEST(Window, EffectPushesSaveOneLevel) {
  struct Case { const char* initial; std::vector<const char*> pushes; int pops; const char* expected; };
  // Only the first push saves the effect, so one pop after two pushes goes back to "a.fx", and a
  // further pop changes nothing. An empty effect counts as nothing saved, which is why "b.fx"
  // stays in that case.
  const Case cases[] = {{"a.fx", {"b.fx", "c.fx"}, 1, "a.fx"}, {"a.fx", {"b.fx"}, 2, "a.fx"},
                        {"", {"b.fx"}, 1, "b.fx"}, {"a.fx", {}, 1, "a.fx"}};
  for (const Case& c : cases) {
    CNWindow window("w", 1, 1, 0, 0, 1, 1);
    window.SetEffect(c.initial);
    for (const char* push : c.pushes) window.PushEffect(push);
    for (int i = 0; i < c.pops; ++i) window.PopEffect();
    EXPECT_EQ(window.GetEffect(), c.expected) << c.initial;
  }
}

TEST(Window, TheNameOnlyWindowIsVisibleDisabledAndEmpty) {
  // A window made from just a name takes no mouse input until enabled, unlike one made with a
  // size.
  CNWindow window("n");
  EXPECT_TRUE(window.IsVisible());
  EXPECT_FALSE(window.IsEnabled());
  EXPECT_EQ(window.GetIndexCount(), 0);
  EXPECT_EQ(window.GetVertexCount(), 0);
  CNWindow full("f", 1, 1, 0, 0, 1, 1);
  EXPECT_TRUE(full.IsEnabled());
}

namespace {
// Shifts u by its step on every application and remembers the time it was given.
class StepEffect : public CNVertexEffect {
 public:
  explicit StepEffect(float step) : CNVertexEffect("step", {}), step_(step) {}
  void Update(float dt) override { time += dt; }
  // Source and destination may be the same array: each vertex is copied before its u is changed,
  // so working in place is harmless.
  void ApplyGui(const ScreenVertex* source, ScreenVertex* destination, int count) override {
    for (int i = 0; i < count; ++i) {
      destination[i] = source[i];
      destination[i].u += step_;
    }
    applied = count;
  }
  // Has to be overridden, but the windows here use only the GUI version.
  void Apply(const ObjectVertex*, ObjectVertex*, int) override {}
  float time = 0.0f;
  int applied = 0;

 private:
  float step_;
};
}  // namespace

TEST(Window, UpdateRunsTheVertexEffectInPlaceAndCountsTheWindow) {
  CNWindow window("w", 4, 4, 0, 0, 8, 8);
  window.SetPosition(0, 0);
  auto stepping = std::make_unique<StepEffect>(0.25f);
  // The window takes ownership below, so this pointer is valid only until the effect is replaced
  // at the end of the test.
  StepEffect* effect = stepping.get();
  window.SetVertexEffect(std::move(stepping));
  AllWindowsCount = 0;
  EXPECT_EQ(window.Update(0.5f), S_OK);
  EXPECT_EQ(window.Update(0.25f), S_OK);
  EXPECT_EQ(Graphics.Render(), S_OK);
  EXPECT_FLOAT_EQ(effect->time, 0.75f);
  EXPECT_EQ(effect->applied, 4);
  // Two updates add 0.25 each to the stored vertices, which are not rebuilt in between.
  EXPECT_FLOAT_EQ(window.GetVertices()[0].u, 0.5f);  // applied to its own output again
  // The count rises with each update, so one window updated twice counts as 2.
  EXPECT_EQ(AllWindowsCount, 2);
  window.SetVertexEffect(nullptr);
  EXPECT_EQ(window.GetVertexEffect(), nullptr);
}

TEST(Window, RotationTurnsAboutTheCentreAgainEveryUpdate) {
  CNWindow window("w", 4, 2, 0, 0, 8, 8);
  window.SetPosition(10, 20);
  EXPECT_EQ(window.Update(0.0f), S_OK);
  EXPECT_FLOAT_EQ(window.GetVertices()[0].x, 9.5f);  // no rotation: untouched
  EXPECT_FLOAT_EQ(window.GetVertices()[0].y, 19.5f);
  window.rotation = static_cast<float>(M_PI / 2);
  EXPECT_EQ(window.Update(0.0f), S_OK);
  // About (12, 21): the top-left corner (9.5, 19.5) goes to (13.5, 18.5).
  EXPECT_NEAR(window.GetVertices()[0].x, 13.5f, 1e-4f);
  EXPECT_NEAR(window.GetVertices()[0].y, 18.5f, 1e-4f);
  EXPECT_EQ(window.Update(0.0f), S_OK);
  // The corner is now turned again from where the last update left it: (2.5, 1.5) from the centre
  // instead of (-2.5, -1.5).
  EXPECT_NEAR(window.GetVertices()[0].x, 14.5f, 1e-4f);  // half a turn by now
  EXPECT_NEAR(window.GetVertices()[0].y, 22.5f, 1e-4f);
  // Rebuilds the upright quad and so discards the turns gathered so far.
  window.SetPosition(10, 20);
  EXPECT_FLOAT_EQ(window.GetVertices()[0].x, 9.5f);
  window.rotation = std::nanf("");
  EXPECT_EQ(window.Update(0.0f), S_OK);
  EXPECT_TRUE(std::isnan(window.GetVertices()[0].x));
  // Drawing must still succeed with corners that are not numbers.
  EXPECT_EQ(Graphics.Render(), S_OK);
}
