/*
 * Loads small layout texts through the real loader and checks the elements, attributes and
 * messages that come out. Block builds the text of an element, and LoadLayout writes it beside a
 * font file, loads it and returns the screen with what went to stderr. The tests share
 * process-wide state: the string table, the screen size in Config, the armed Init failures and the
 * count of updated windows. A test that changes Config or arms failures therefore puts it back,
 * and counts are compared with a value taken beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Config.h"
#include "engine/core/NLoader.h"
#include "engine/core/StringTable.h"
#include "engine/ui/InitFailures.h"
#include "engine/ui/NButton.h"
#include "engine/ui/NInterface.h"
#include "engine/ui/NTextBox.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/FontFixture.h"

namespace {
struct Loaded {
  std::unique_ptr<CNInterface> screen;
  std::string messages;
  // Names come in the order of the screen's window list, so comparing them also checks that file
  // order is kept.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& w : screen->GetWindows()) names.push_back(w->GetName());
    return names;
  }
};

// The size only chooses the folder the file is written to. The loader picks its own folder from
// Config, so a size that differs from Config gives an empty screen.
Loaded LoadLayout(const std::string& text, const std::string& size = "640x480") {
  TempFolder folder;
  folder.Write("Data/Interface/" + size + "/test.int", text);
  folder.Write("Data/Interface/Fonts/f.fnt", FontFile(8));
  testing::internal::CaptureStderr();
  CNLoader loader;
  Loaded loaded{loader.LoadInterface("test.int"), {}};
  // Capture has to end after the load and before returning, so the messages hold only what this
  // one load wrote.
  loaded.messages = testing::internal::GetCapturedStderr();
  return loaded;
}

// The body must end in a newline, or the closing tag would share a line with the last attribute.
// With one attribute the block takes three lines, which the line numbers in the expected messages
// rely on.
std::string Block(const std::string& tag, const std::string& body) {
  return "[" + tag + "]\n" + body + "[/" + tag + "]\n";
}
}  // namespace

TEST(Layout, BlocksBecomeElementsWithTheirMessages) {
  using Names = std::vector<std::string>;
  struct Case {
    std::string file;
    Names windows;
    const char* message;  // part of the expected message, "" for none
  };
  const Case cases[] = {
      {"[Window]\nName = Start\n[/WINDOW]\n", {"start"}, ""},
      {Block("window", "name = a\n") + Block("button", "name = b\n") + Block("textbox", "name = c\nnormal = f\n"),
       {"a", "b", "c"}, ""},
      {"[window]\nname = a\n[/button]\n" + Block("window", "name = b\n"), {"b"},
       "закрывающий тэг не соответствует открывающему - /button на строке - 3\n"},
      {"name = a\n" + Block("window", "name = b\n"), {}, "test.int: данные без отркывающего тега, строка - 1\n"},
      {Block("window", "name = a\n") + "[/window]\n" + Block("window", "name = b\n"), {"a"},
       "test.int: закрывающий тэг без открывающего % /window, строка - 4\n"},
      {Block("window", "name = a\n") + "[window]\nname = b\n", {"a"}, ""},
      {Block("window", "name = a\nbroken\nwidth =\n"), {"a"}, "невозможно разобрать параметры на строке - 3\n"},
      {Block("thing", "name = a\n") + Block("window", "name = b\n"), {"b"}, ""},
      {"[window]\n[inner]\nname = n\n[/window]\n", {"n"}, ""},
      {Block("window", "name = a\n") + "[]\n" + Block("window", "name = b\n"), {"a"}, ""},
      {Block("window", "name = a // comment\n"), {""}, ""},
      {"[ window ]\nname = a\n[/window]\n", {}, "не соответствует"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    const Loaded loaded = LoadLayout(c.file);
    EXPECT_EQ(loaded.Names(), c.windows) << c.file;
    // An empty expectation demands complete silence, whereas any other text only has to occur
    // somewhere in the output.
    if (*c.message == '\0') {
      EXPECT_EQ(loaded.messages, "") << c.file;
    } else {
      EXPECT_NE(loaded.messages.find(c.message), std::string::npos) << c.file << "\n" << loaded.messages;
    }
  }
}

TEST(Layout, AttributesSetTheElement) {
  // The key is lower case while the layout says GREETING, so the lookup works only if the
  // attribute value is lowered first.
  StringTable["greeting"] = "hello there";
  const Loaded loaded = LoadLayout(
      Block("window", "name = back\nwidth = 10, 20\nheight = 8\ntx = 2\nty = 4\ntwidth = 16\ntheight = 32\n"
                      "x = 5\ny = 6\neffect = Window.FX\ntexture1 = a.tga\ntexture1 = B.tga\ntexture2 = c.tga\n"
                      "active = false\nvisible = false\n") +
      Block("textbox", "name = t\nwidth = 200\nheight = 40\nnormal = f\ntext = GREETING\n") +
      Block("button", "name = ok\nwidth = 8\nheight = 4\nlx = 8\nly = 4\npx = 0\npy = 8\ntwidth = 16\ntheight = 16\n"));
  ASSERT_EQ(loaded.screen->GetWindows().size(), 3u);
  CNWindow* back = loaded.screen->FindWindow("back");
  // Only the first number of "10, 20" counts.
  EXPECT_EQ(back->GetWidth(), 10);
  EXPECT_EQ(back->GetX(), 5);
  EXPECT_EQ(back->GetY(), 6);
  // Texture coordinates are the texel position over the texture size: tx 2 of 16 and ty 4 of 32
  // both give 0.125.
  EXPECT_FLOAT_EQ(back->GetVertices()[0].u, 2.0f / 16.0f);
  EXPECT_FLOAT_EQ(back->GetVertices()[0].v, 4.0f / 32.0f);
  EXPECT_EQ(back->GetEffect(), "window.fx");
  // A repeated texture1 replaces the first one instead of adding a layer, which leaves index 1 for
  // texture2.
  EXPECT_EQ(back->GetTextureName(0), "b.tga");
  EXPECT_EQ(back->GetTextureName(1), "c.tga");
  EXPECT_FALSE(back->IsEnabled());
  EXPECT_FALSE(back->IsVisible());

  auto* text = dynamic_cast<CNTextBox*>(loaded.screen->FindWindow("t"));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->IsEnabled());  // a text box without "active" takes the mouse
  EXPECT_EQ(text->GetLines(), std::vector<std::string>{"hello there"});

  auto* ok = dynamic_cast<CNButton*>(loaded.screen->FindWindow("ok"));
  ASSERT_NE(ok, nullptr);
  // Hovering moves the quad to the lit rectangle: lx 8 of 16 is 0.5 and ly 4 of 16 is 0.25.
  ok->OnOver(0, 0);
  EXPECT_FLOAT_EQ(ok->GetVertices()[0].u, 0.5f);
  EXPECT_FLOAT_EQ(ok->GetVertices()[0].v, 0.25f);
}

// The single armed failure hits text box "b" although window "a" is loaded before it. The windows
// around it stay in order.
TEST(Layout, AWindowWhoseInitFailsIsLeftOutAndNamed) {
  const std::string file = Block("window", "name = a\n") + Block("textbox", "name = b\n") + Block("window", "name = c\n");
  FailNextWidgetInits(1);
  const Loaded failed = LoadLayout(file);
  // Disarmed straight after the load, so that a failure left over cannot spill into the next one.
  FailNextWidgetInits(0);
  EXPECT_EQ(failed.Names(), (std::vector<std::string>{"a", "c"}));
  EXPECT_NE(failed.messages.find("b - can't init window, not added\n"), std::string::npos) << failed.messages;
  EXPECT_EQ(LoadLayout(file).Names(), (std::vector<std::string>{"a", "b", "c"})) << "only the failed Init leaves it out";
}

TEST(Layout, AFontWhoseInitFailsLeavesItsTextBoxPrintingNothing) {
  StringTable["greeting"] = "hello there";
  const std::string file = Block("textbox", "name = t\nwidth = 200\nheight = 40\nnormal = f\ntext = greeting\n");
  // This box names a font, and the one failure lands on that font instead of on the box.
  FailNextWidgetInits(1);
  const Loaded failed = LoadLayout(file);
  FailNextWidgetInits(0);
  EXPECT_NE(failed.messages.find("f.fnt - can't init font\n"), std::string::npos) << failed.messages;
  auto* text = failed.screen->FindWindowAs<CNTextBox>("t");
  ASSERT_NE(text, nullptr) << "the box itself is kept";
  EXPECT_EQ(text->GetCurrentFont(), nullptr);
  // The text is kept and split into lines even though there is no font to measure or print it
  // with.
  EXPECT_EQ(text->GetLines(), std::vector<std::string>{"hello there"});
  // The counter is global and other tests raise it, so only differences from this value mean
  // anything.
  const std::int32_t updatedBefore = AllWindowsCount;
  EXPECT_EQ(text->Update(0.1f), S_OK);
  EXPECT_EQ(AllWindowsCount, updatedBefore) << "no font was printed or submitted";

  const Loaded loaded = LoadLayout(file);
  auto* shown = loaded.screen->FindWindowAs<CNTextBox>("t");
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->GetCurrentFont(), nullptr);
  EXPECT_EQ(shown->Update(0.1f), S_OK);
  // The starting value still holds because the box without a font added nothing.
  EXPECT_EQ(AllWindowsCount, updatedBefore + 1);
}

TEST(Layout, CursorsAndVertexEffects) {
  const Loaded loaded = LoadLayout(Block("cursor", "name = normal\nwidth = 32\n") +
                                   Block("cursor", "name = normal\nwidth = 16\n") +
                                   Block("window", "name = fade\nvertexeffect = movingtex 0.5\n") +
                                   Block("window", "name = anim\nvertexeffect = anim 4 4 10\n"));
  // The second cursor of the same name is discarded: one remains, with the first one's width of
  // 32.
  ASSERT_EQ(loaded.screen->GetCursors().size(), 1u);
  EXPECT_EQ(loaded.screen->GetCursors().at("normal")->GetWidth(), 32);
  EXPECT_NE(loaded.screen->FindWindow("fade")->GetVertexEffect(), nullptr);
  EXPECT_EQ(loaded.screen->FindWindow("anim")->GetVertexEffect(), nullptr);  // too few parameters
}

TEST(Layout, TheFileComesFromTheFolderOfTheScreenSize) {
  Config.ScreenWidth = 800;
  Config.ScreenHeight = 600;
  EXPECT_EQ(LoadLayout(Block("window", "name = a\n"), "800x600").Names(), std::vector<std::string>{"a"});
  // The file is now in the 640x480 folder while Config still asks for 800x600, so nothing is
  // found.
  EXPECT_TRUE(LoadLayout(Block("window", "name = a\n"), "640x480").Names().empty());
  // The other tests load from the default folder, which needs the default screen size.
  Config = ConfigRecord{};
}

TEST(Layout, AbsurdNumbersBuildUsableWindows) {
  const Loaded loaded = LoadLayout(
      Block("window", "name = wide\nwidth = 99999999999\nheight = 99999999999\nx = 0\ny = 0\ntwidth = 1\ntheight = 1\n") +
      Block("window", "name = huge\nwidth = 99999999999\nheight = -99999999999\nx = 2147483647\ny = -2147483648\n"
                      "twidth = 0\ntheight = nan\n"));
  CNWindow* huge = loaded.screen->FindWindow("huge");
  CNWindow* wide = loaded.screen->FindWindow("wide");
  ASSERT_NE(huge, nullptr);
  ASSERT_NE(wide, nullptr);
  // Far beyond any screen, but small enough that a position plus a size cannot overflow.
  constexpr int kFar = 1 << 20;
  // Values are clamped to plus or minus 1048576, so the largest position plus the largest size is
  // 2097152, well inside an int.
  EXPECT_EQ(huge->GetWidth(), kFar);
  EXPECT_EQ(huge->GetHeight(), -kFar);
  EXPECT_EQ(huge->GetX(), kFar);
  EXPECT_EQ(huge->GetY(), -kFar);
  // A texture width of 0 and a height that is not a number must not reach the vertices as
  // infinities or NaN.
  for (CNWindow* w : {huge, wide}) {
    for (int i = 0; i < w->GetVertexCount(); ++i) {
      const ScreenVertex& v = w->GetVertices()[i];
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v))
          << w->GetName() << " vertex " << i;
    }
  }
  EXPECT_FALSE(huge->HitTest(kFar, -kFar + 1)) << "a negative height covers nothing";
  loaded.screen->SetActive(true);
  loaded.screen->SetState("normal");
  // The second point is the last pixel covered: "wide" spans 0 up to but not including kFar, which
  // is why the move to x = kFar below hovers nothing.
  for (auto [x, y] : {std::pair{5, 5}, {kFar - 1, kFar - 1}}) {
    loaded.screen->OnMouseMove(x, y);
    EXPECT_EQ(loaded.screen->GetHoveredWindow(), wide) << x << "," << y;
  }
  loaded.screen->OnMouseMove(kFar, 5);
  EXPECT_EQ(loaded.screen->GetHoveredWindow(), nullptr);
}
