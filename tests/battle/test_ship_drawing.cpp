/*
 * Sprites get their pictures here by cloning a named template window: EnsureSpriteWindow builds
 * the template name, fills the sprite's current slot and lists the clone on the screen, and
 * Release takes it off again for reuse. DrawShip is checked on top of that for a ship's body,
 * engines and shield, which are placed by their centres. The sprites are released at the end of
 * the tests that cloned windows directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/NWindow.h"
#include "game/world/NSprite2D.h"
#include "tests/battle/BattleFixture.h"

namespace {
using battletest::BattleTest;

// Clone names are the template name plus a suffix, so tests compare only the start. Searching
// backwards from position 0 can match nowhere but at the beginning.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST_F(BattleTest, ASpriteGetsOneVisibleWhiteCloneOfItsTemplatePerSlotOnce) {
  CNSprite2D animated;
  animated.SetFrameCount(2);
  animated.SetFrameTime(0.1f);
  animated.frame = 1;
  const std::size_t before = screen->GetWindows().size();
  // The last argument equals the number of %d places in the pattern: 2 here, 1 for "ship%d" and 0
  // for "grav".
  screen->EnsureSpriteWindow(animated, "bonus%d_%d", 0, animated.frame, 2);
  CNWindow* clone = animated.GetCurrentWindow();
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(StartsWith(clone->GetName(), "bonus0_1_"));
  EXPECT_TRUE(clone->IsVisible());
  EXPECT_EQ(clone->colour, 0xFFFFFFFFu);
  EXPECT_EQ(screen->GetWindows().back().get(), clone);
  // The slot for this frame is already filled, so a second call adds no window. Drawing can
  // therefore ask for the window every frame.
  screen->EnsureSpriteWindow(animated, "bonus%d_%d", 0, animated.frame, 2);
  EXPECT_EQ(screen->GetWindows().size(), before + 1);

  CNSprite2D single;
  screen->EnsureSpriteWindow(single, "engine%d_%d", 3, -1, 2);
  ASSERT_NE(single.GetCurrentWindow(), nullptr);
  // A frame of -1 goes into the name as it is, so the template has to be called "engine3_-1".
  EXPECT_TRUE(StartsWith(single.GetCurrentWindow()->GetName(), "engine3_-1_"));
  single.Release();
  animated.Release();
}

TEST_F(BattleTest, TheTemplateWinsOverACloneThatCameToBearItsName) {
  CNSprite2D beams[3];
  for (CNSprite2D& beam : beams) screen->EnsureSpriteWindow(beam, "grav", 0, 0, 0);
  EXPECT_EQ(beams[2].GetCurrentWindow()->GetName(), "grav_2");  // the third clone of "grav"
  CNSprite2D second;
  screen->EnsureSpriteWindow(second, "grav_2", 0, 0, 0);
  // Suffixes count from 0, so the third clone of "grav" has the same name as a real template. The
  // width of 41 tells that template from the clone.
  EXPECT_EQ(second.GetCurrentWindow()->GetWidth(), 41);
  for (CNSprite2D& beam : beams) beam.Release();
  second.Release();
}

TEST_F(BattleTest, AMissingTemplateLeavesTheSpriteWithoutAWindow) {
  CNSprite2D sprite;
  const std::size_t before = screen->GetWindows().size();
  screen->EnsureSpriteWindow(sprite, "ship%d", 999, 0, 1);
  EXPECT_EQ(sprite.GetCurrentWindow(), nullptr);
  EXPECT_EQ(screen->GetWindows().size(), before);
  // A sprite without a window must still accept updates and positions; these two calls only have
  // to return.
  sprite.Update(0.1f);
  sprite.SetPosition(Vector2{10, 10});
}

TEST_F(BattleTest, AGivenBackCloneServesTheNextSpriteOfItsTemplate) {
  CNSprite2D first;
  screen->EnsureSpriteWindow(first, "bullet%d", 1, 0, 1);
  CNWindow* window = first.GetCurrentWindow();
  // The clone is given another effect and colour so that the reuse below has something to reset.
  window->PushEffect("interface_.fx");
  window->colour = 0xFF000000u;
  const std::size_t listed = screen->GetWindows().size();
  first.Release();
  // Release takes the window off the screen's list but keeps it alive and hidden, which is why the
  // pointer can still be read and compared afterwards.
  EXPECT_EQ(screen->GetWindows().size(), listed - 1);
  EXPECT_FALSE(window->IsVisible());
  CNSprite2D next;
  screen->EnsureSpriteWindow(next, "bullet%d", 1, 0, 1);
  EXPECT_EQ(next.GetCurrentWindow(), window);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_EQ(window->colour, 0xFFFFFFFFu);
  EXPECT_EQ(window->GetEffect(), "window.fx");
  EXPECT_EQ(screen->GetWindows().back().get(), window);
  next.Release();
}

TEST_F(BattleTest, AShipIsDrawnCentredWithItsEnginesAndTintedWhileItBlinks) {
  CNShip* ship = MakeShip(0, 1, Vector2{100, 50});
  EffectSprite engine;
  engine.type = 1;
  engine.x = -20.0f;
  engine.sprite.SetFrameCount(2);
  engine.sprite.SetFrameTime(0.1f);
  // The vector holds a copy, so the window created by drawing belongs to ship->engines[0] and not
  // to the local engine.
  ship->engines.push_back(engine);
  screen->DrawShip(ship, 0.0f);
  CNWindow* body = ship->GetCurrentWindow();
  ASSERT_NE(body, nullptr);
  // The centre is the ship's position: 100 - 30 / 2 = 85 and 50 - 20 / 2 = 40. The engine's offset
  // of -20 puts its centre at 80, and its left edge at 80 - 10 = 70.
  EXPECT_EQ(body->GetX(), 85);  // 30 x 20 pixels
  EXPECT_EQ(body->GetY(), 40);
  CNWindow* flame = ship->engines[0].sprite.GetCurrentWindow();
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(flame->GetX(), 70);  // 20 x 10 pixels at 80, 50
  ship->blinkOn = true;
  screen->DrawShip(ship, 0.0f);
  EXPECT_EQ(body->colour, 0xFFFF8080u);
  EXPECT_EQ(body->GetEffect(), "interface_.fx");
  ship->blinkOn = false;
  screen->DrawShip(ship, 0.0f);
  EXPECT_EQ(body->colour, 0xFFFFFFFFu);
  EXPECT_EQ(body->GetEffect(), "window.fx");
}

TEST_F(BattleTest, AShieldShowsThePictureOfItsKindAndFrameCentredOnItsShip) {
  CNShip* ship = MakeShip(0, 1, Vector2{100, 50});
  ship->SetShield(2, 5.0f);
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    ship->shieldSprite.frame = frame;
    // Drawing with 0 s keeps the frame set by hand, so each picture can be checked by name.
    screen->DrawShip(ship, 0.0f);
    CNWindow* shield = ship->shieldSprite.GetCurrentWindow();
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(StartsWith(shield->GetName(), "shield2_" + std::to_string(frame) + "_")) << shield->GetName();
    EXPECT_EQ(shield->GetX(), 90);  // 20 x 10 pixels
    EXPECT_EQ(shield->GetY(), 45);
  }
}

}  // namespace
