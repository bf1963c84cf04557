/*
 * Drives buttons and text boxes through their pointer hooks and checks the look or state, the
 * texture shown and the sound started. Send calls the hooks directly, so no hit test decides
 * whether an event arrives. Each step depends on the state left by the one before, and sounds are
 * finished between steps so that only a new one counts as playing.
 */
#include <gtest/gtest.h>

#include "engine/ui/NButton.h"
#include "engine/ui/NFont.h"
#include "engine/ui/NTextBox.h"
#include "tests/ui/FontFixture.h"
#include "tests/ui/WidgetAudio.h"

namespace {
enum class Event { Over, Out, Down, Up };

// The coordinates and button numbers only fill the parameters; the expected results depend on the
// order of events alone.
void Send(CNWindow& window, Event event) {
  switch (event) {
    case Event::Over: window.OnOver(1, 1); break;
    case Event::Out: window.OnOut(-1000, -1000); break;
    case Event::Down: window.OnDown(1); break;
    case Event::Up: window.OnUp(0); break;
  }
}
}  // namespace

TEST(Button, LooksAndSoundsFollowThePointer) {
  WidgetAudio sounds;
  // Looks at rows 0, 10 and 20 of a 40-texel-high texture.
  CNButton button("b", 8, 10, 0, 0, 0, 10, 0, 20, 8, 40);
  button.SetPosition(3, 4);
  struct Step { Event event; int look; const char* sound; };
  // The hover sound plays only on entering the lit look, so a repeated Over is silent, as is an
  // Over after Up. Up lights the button and clicks even when the pointer has already left.
  const Step steps[] = {{Event::Over, 1, "mouse_over.wav"}, {Event::Over, 1, nullptr},
                        {Event::Down, 2, nullptr},          {Event::Up, 1, "mouse_click.wav"},
                        {Event::Out, 0, nullptr},           {Event::Up, 1, "mouse_click.wav"},
                        {Event::Over, 1, nullptr},          {Event::Out, 0, nullptr},
                        {Event::Over, 1, "mouse_over.wav"}};
  int index = 0;
  for (const Step& step : steps) {
    // Without this, a sound from an earlier step could still be playing and be taken for this
    // step's.
    sounds.Finish();
    Send(button, step.event);
    EXPECT_EQ(button.GetLook(), step.look) << "step " << index;
    // Each look is 10 texels further down the 40-texel texture, a quarter in v. The x stays at 3 -
    // 0.5 whatever the look.
    EXPECT_FLOAT_EQ(button.GetVertices()[0].v, step.look * 0.25f) << "step " << index;
    EXPECT_FLOAT_EQ(button.GetVertices()[0].x, 2.5f) << "step " << index;
    for (const char* file : {"mouse_over.wav", "mouse_click.wav"}) {
      const bool expected = step.sound != nullptr && std::string(step.sound) == file;
      EXPECT_EQ(WidgetAudio::Playing(file), expected) << "step " << index << " " << file;
    }
    ++index;
  }
  button.SetPosition(20, 30);
  EXPECT_FLOAT_EQ(button.GetVertices()[0].v, 0.25f);  // moved while lit: still lit
  EXPECT_FLOAT_EQ(button.GetVertices()[0].x, 19.5f);
}

TEST(TextBox, HooksChooseTheStateByTheFontsNamed) {
  WidgetAudio sounds;
  for (const char* name : {"n", "l", "p"}) sounds.folder.Write(std::string("Data/Interface/Fonts/") + name + ".fnt", FontFile(8));
  struct Case {
    const char* lit;
    const char* pressed;
    int over, down, up, out;
    bool sounds;
  };
  // A state is entered only if its font is named; otherwise the box keeps the state it has or
  // falls back to normal. Both sounds depend on the lit font, so a box with just a pressed font
  // changes state silently.
  const Case cases[] = {{"", "", 0, 0, 0, 0, false},
                        {"l", "", 1, 1, 1, 0, true},
                        {"", "p", 0, 2, 0, 0, false},
                        {"l", "p", 1, 2, 1, 0, true}};
  const char* textures[] = {"n.tga", "l.tga", "p.tga"};
  for (const Case& c : cases) {
    // The constructor takes the pressed font before the lit one, the reverse of the order in Case.
    CNTextBox box("t", 100, 20, "n", c.pressed, c.lit, 0, false, false, 0.0f);
    EXPECT_EQ(box.Init(), S_OK);
    struct Step { Event event; int state; const char* sound; };
    const Step steps[] = {{Event::Over, c.over, c.sounds ? "mouse_over.wav" : nullptr},
                          {Event::Down, c.down, nullptr},
                          {Event::Up, c.up, c.sounds ? "mouse_click.wav" : nullptr},
                          {Event::Over, c.over, nullptr},
                          {Event::Out, c.out, nullptr}};
    for (const Step& step : steps) {
      sounds.Finish();
      Send(box, step.event);
      EXPECT_EQ(box.GetState(), step.state) << c.lit << "/" << c.pressed;
      ASSERT_NE(box.GetCurrentFont(), nullptr);
      // The three font files have the same content, so the texture name shows which font the
      // current state selected.
      EXPECT_EQ(box.GetCurrentFont()->GetTextureName(0), textures[step.state]) << c.lit << "/" << c.pressed;
      for (const char* file : {"mouse_over.wav", "mouse_click.wav"}) {
        const bool expected = step.sound != nullptr && std::string(step.sound) == file;
        EXPECT_EQ(WidgetAudio::Playing(file), expected) << c.lit << "/" << c.pressed << " " << file;
      }
    }
  }
}
