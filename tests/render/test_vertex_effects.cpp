/*
 * Tests the effects that change texture coordinates and colours over time: their creation from a
 * name and text parameters, animation cells chosen by elapsed time, scrolling offsets and an alpha
 * fade. Update adds time to an effect, then Apply or ApplyGui writes the result into vertices,
 * here with one array as both source and target. Plain vertex structs are enough, so no graphics
 * device is set up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/render/NAnimatedTexture.h"
#include "engine/render/NMovingTexture.h"

namespace {

// Gives null when creation is refused. Stderr is captured and dropped, so the refused cases don't
// clutter the test output.
std::unique_ptr<CNVertexEffect> Make(const std::string& name, std::vector<std::string> parameters) {
  testing::internal::CaptureStderr();
  std::unique_ptr<CNVertexEffect> effect(CreateVertexEffect(name, parameters));
  testing::internal::GetCapturedStderr();
  return effect;
}

TEST(CreateVertexEffect, MatchesWholeNamesWithoutRegardToCaseAndNeedsItsParameters) {
  struct Case {
    const char* name;
    std::vector<std::string> parameters;
    const char* kind;  // "moving", "anim" or "" for none
  };
  // "movingtex" needs two parameters and accepts a third, while "anim" is refused with two.
  // Columns and rows must be at least 1, and their product is bounded: 70000 x 70000 is
  // 4,900,000,000 cells, more than a 32-bit int holds.
  const Case cases[] = {
      {"movingtex", {"0", "0"}, "moving"},  {"MovingTex", {"1", "2", "3"}, "moving"},
      {"movingtexx", {"0", "0"}, ""},       {"", {"0", "0"}, ""},
      {"movingtex", {"0"}, ""},             {"anim", {"4", "2", "8"}, "anim"},
      {"ANIM", {"1", "1", "0"}, "anim"},    {"anim", {"0", "0"}, ""},
      {"anim", {"0", "2", "8"}, ""},        {"anim", {"4", "-1", "8"}, ""},
      {"anim", {"70000", "70000", "8"}, ""}, {"anim", {"x", "y", "z"}, ""},
  };
  for (const Case& c : cases) {
    auto effect = Make(c.name, c.parameters);
    const std::string kind = dynamic_cast<CNMovingTexture*>(effect.get())      ? "moving"
                             : dynamic_cast<CNAnimatedTexture*>(effect.get()) ? "anim"
                                                                               : "";
    EXPECT_EQ(kind, c.kind) << c.name << " with " << c.parameters.size();
    if (effect) {
      // The name is kept as it was passed, "MovingTex" included, although matching ignores case.
      EXPECT_EQ(effect->GetName(), c.name);
      EXPECT_EQ(effect->GetParameters(), c.parameters);
    }
  }
}

TEST(AnimatedTexture, ShowsTheCellOfItsTime) {
  struct Case {
    int columns, rows;
    float fps;
    std::vector<float> steps;
    int cell;
    float u, v;  // where texture coordinate (0, 0) lands
  };
  // The cell is time times rate, cut to a whole number and wrapped at the cell count, counted row
  // by row. 2.5 s at 10 per second is 25, and 25 mod 8 is cell 1, at u 0.25; cell 4 starts the
  // second row, at v 0.5. Negative time, a rate that isn't finite and a time that overflows show
  // cell 0.
  const Case cases[] = {
      {4, 2, 8, {0.5f}, 4, 0.0f, 0.5f},
      {4, 2, 10, {2.5f}, 1, 0.25f, 0.0f},
      {4, 2, 8, {-3.0f}, 0, 0.0f, 0.0f},
      {4, 2, std::numeric_limits<float>::quiet_NaN(), {1.0f}, 0, 0.0f, 0.0f},
      {4, 2, std::numeric_limits<float>::infinity(), {1.0f}, 0, 0.0f, 0.0f},
      {4, 2, 8, {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, 0, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    CNAnimatedTexture anim("anim", {}, c.columns, c.rows, c.fps);
    for (float dt : c.steps) anim.Update(dt);
    EXPECT_EQ(anim.GetFrame(), c.cell) << c.fps;
    // The two vertices are opposite corners of the texture, so the second must land one cell width
    // and height after the first.
    ScreenVertex v[2] = {{0, 0, 1, 1, 0, 0, 0}, {0, 0, 1, 1, 0, 1, 1}};
    anim.ApplyGui(v, v, 2);
    EXPECT_FLOAT_EQ(v[0].u, c.u);
    EXPECT_FLOAT_EQ(v[0].v, c.v);
    EXPECT_FLOAT_EQ(v[1].u, c.u + 1.0f / c.columns);
    EXPECT_FLOAT_EQ(v[1].v, c.v + 1.0f / c.rows);
  }
}

TEST(AnimatedTexture, PlayedOnceItStopsOnTheLastCell) {
  CNAnimatedTexture anim("anim", {}, 4, 1, 1);
  anim.SetPlayOnce(true);
  // Five half-second steps reach 2.5 s, still in cell 2. The sixth reaches 3.0 s, where cell 3
  // begins, and the animation counts as finished at once, not after that cell's own second.
  for (int i = 0; i < 5; ++i) {
    anim.Update(0.5f);
    EXPECT_FALSE(anim.IsFinished()) << i;
  }
  anim.Update(0.5f);
  EXPECT_TRUE(anim.IsFinished());
  anim.Update(100.0f);
  ObjectVertex v{};
  // A marker in the second coordinate set: Apply must move u0 and leave u1 alone.
  v.u1 = 7.0f;
  anim.Apply(&v, &v, 1);
  EXPECT_EQ(anim.GetFrame(), 3);
  EXPECT_FLOAT_EQ(v.u0, 0.75f);
  EXPECT_FLOAT_EQ(v.u1, 7.0f);
}

TEST(MovingTexture, OffsetsWrapIntoZeroToOneByWholeSteps) {
  struct Case {
    float uSpeed, vSpeed;
    std::vector<float> steps;
    float u, v;
  };
  // Three steps of 0.5 make 1.5, which wraps to 0.5, and -0.25 wraps to 0.75. Exactly 1.0 stays
  // 1.0, so the upper bound belongs to the range. Huge or infinite offsets fall back to 0.
  const Case cases[] = {
      {0.5f, 0, {1, 1, 1}, 0.5f, 0},
      {-0.25f, 0, {1}, 0.75f, 0},
      {0.5f, 1.0f, {2}, 1.0f, 1.0f},
      {0, -1.0f, {1}, 0, 0},
      {3e9f, -3e9f, {1e20f}, 0, 0},
      {std::numeric_limits<float>::infinity(), 0, {1}, 0, 0},
  };
  for (const Case& c : cases) {
    CNMovingTexture moving("movingtex", {}, c.uSpeed, c.vSpeed);
    for (float dt : c.steps) moving.Update(dt);
    EXPECT_FLOAT_EQ(moving.GetUOffset(), c.u) << c.uSpeed;
    EXPECT_FLOAT_EQ(moving.GetVOffset(), c.v) << c.vSpeed;
    EXPECT_GE(moving.GetUOffset(), 0.0f);
    EXPECT_LE(moving.GetUOffset(), 1.0f);
  }
}

TEST(MovingTexture, FadeWritesWhiteWithItsAlphaAndHoldsAtTheBounds) {
  CNMovingTexture moving("movingtex", {}, 0, 0);
  ScreenVertex v[4] = {};
  for (auto& vertex : v) vertex.diffuse = 0x12345678u;
  moving.Update(1.0f);
  moving.ApplyGui(v, v, 4);
  EXPECT_EQ(v[0].diffuse, 0x12345678u) << "no fade, no colour";
  moving.Fading = true;
  moving.Alpha = 0;
  // 700 per second for 0.1 s gives alpha 70, which is 0x46, the top byte of the colour expected
  // below.
  moving.FadeSpeed = 700;
  moving.Update(0.1f);
  EXPECT_FLOAT_EQ(moving.Alpha, 70.0f);
  moving.ApplyGui(v, v, 4);
  for (const auto& vertex : v) EXPECT_EQ(vertex.diffuse, 0x46FFFFFFu);
  // Four more steps of 70 would make 350; the fade holds at 255.
  for (int i = 0; i < 4; ++i) moving.Update(0.1f);
  EXPECT_FLOAT_EQ(moving.Alpha, 255.0f);
  moving.FadeSpeed = -700;
  for (int i = 0; i < 5; ++i) moving.Update(0.1f);
  EXPECT_FLOAT_EQ(moving.Alpha, 0.0f);
  // Alpha is 0 by now, so a write would show as 0x00FFFFFF instead of the earlier colour.
  moving.ApplyGui(v, v, 0);
  EXPECT_EQ(v[0].diffuse, 0x46FFFFFFu) << "a count of 0 changes nothing";
}

}  // namespace
